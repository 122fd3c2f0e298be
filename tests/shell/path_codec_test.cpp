// Names are bytes: every name decodes to a text that encodes back to the
// very same bytes, valid UTF-8 decodes to its characters, and the bytes
// that are not UTF-8 are shown as \xHH.

#include "shell/qt/path_codec.h"

#include <gtest/gtest.h>

namespace path_codec_test
{

TEST(PathCodec, EveryNameEncodesBackToItsBytes)
{
    const struct {
        QByteArray bytes;
        QString text;  // decoded
        QString shown; // displayPath of it
    } cases[] = {
        {"plain.dxf", u"plain.dxf"_qs, u"plain.dxf"_qs},
        {"caf\xC3\xA9.dxf", u"caf\u00E9.dxf"_qs, u"caf\u00E9.dxf"_qs},
        {"\xF0\x9F\x92\x80.dxf", u"\U0001F480.dxf"_qs, u"\U0001F480.dxf"_qs},
        {"caf\xE9.dxf", u"caf\xDCE9.dxf"_qs, u"caf\\xE9.dxf"_qs},
        {"caf\xEF\xBF\xBD.dxf", u"caf\uFFFD.dxf"_qs, u"caf\uFFFD.dxf"_qs},
        // A lead byte without its continuation, at the end and before ASCII.
        {"a\xC3", u"a\xDCC3"_qs, u"a\\xC3"_qs},
        {"\xC3x", u"\xDCC3x"_qs, u"\\xC3x"_qs},
        // Overlong forms, an encoded surrogate, beyond U+10FFFF, stray
        // continuation bytes: not UTF-8, byte by byte.
        {"\xC0\xAF", u"\xDCC0\xDCAF"_qs, u"\\xC0\\xAF"_qs},
        {"\xE0\x80\xAF", u"\xDCE0\xDC80\xDCAF"_qs, u"\\xE0\\x80\\xAF"_qs},
        {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"_qs, u"\\xED\\xA0\\x80"_qs},
        {"\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"_qs, u"\\xF4\\x90\\x80\\x80"_qs},
        {"\x80\xBF\xFF", u"\xDC80\xDCBF\xDCFF"_qs, u"\\x80\\xBF\\xFF"_qs},
        {"\xF0\x9F\x92", u"\xDCF0\xDC9F\xDC92"_qs, u"\\xF0\\x9F\\x92"_qs},
        {"", QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        const QString text = platform::decodePath(c.bytes);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(platform::encodePath(text), c.bytes);
        EXPECT_EQ(platform::displayPath(text), c.shown);
        EXPECT_EQ(platform::holdsUndecodableBytes(text), c.text != c.shown);
    }
}

TEST(PathCodec, EveryByteValueRoundTrips)
{
    QByteArray all;
    for (int byte = 1; byte < 256; ++byte)
        all.append(char(byte));
    EXPECT_EQ(platform::encodePath(platform::decodePath(all)), all);
}

TEST(PathCodec, TextsThatNoNameDecodesToStillEncode)
{
    // A lone surrogate outside the escapes, from text typed or stored,
    // becomes U+FFFD rather than a byte no name had.
    EXPECT_EQ(platform::encodePath(u"a\xD800"
                                   "b"_qs),
              QByteArray("a\xEF\xBF\xBD"
                         "b"));
    EXPECT_EQ(platform::encodePath(u"a\xDC41"_qs), QByteArray("a\xEF\xBF\xBD"));
}

} // namespace path_codec_test
