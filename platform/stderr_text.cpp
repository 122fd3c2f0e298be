/*
 * Turns a message into prefixed UTF-8 lines: the text is split at line breaks first, then each
 * line is escaped by itself, so the breaks added here stay unescaped.
 */
#include "platform/stderr_text.h"

#include "platform/app_identity.h"
#include "platform/path_codec.h"

#include <QList>
#include <QString>

namespace platform
{
namespace
{

void appendEscapedByte(QString* out, unsigned char byte)
{
    out->append(QStringLiteral("\\x"));
    // Padded to two digits: 7 gives \x07, 27 gives \x1B.
    out->append(QString::number(byte, 16).rightJustified(2, QLatin1Char('0')).toUpper());
}

// One line of the message, its control characters and odd bytes escaped.
QByteArray escapedLine(QStringView line)
{
    QString out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t c = line[i].unicode();
        // A valid pair is copied whole and its second half skipped, so neither half reaches the
        // single-unit checks below.
        if (QChar::isHighSurrogate(c) && i + 1 < line.size() &&
            QChar::isLowSurrogate(line[i + 1].unicode())) {
            out.append(line.sliced(i, 2));
            ++i;
        } else if (holdsUndecodableBytes(line.sliced(i, 1))) {
            appendEscapedByte(&out,
                              static_cast<unsigned char>(encodePath(line.sliced(i, 1)).at(0)));
        } else if (c < 0x20 || c == 0x7f) {
            appendEscapedByte(&out, static_cast<unsigned char>(c));
        } else {
            out.append(line[i]);
        }
    }
    return out.toUtf8();
}

} // namespace

QByteArray standardErrorText(QStringView message)
{
    const QByteArray prefix = QByteArray(kAppTitle) + ": ";
    QByteArray text;
    // Empty parts are kept, so "a\n" gives two lines, the second with the prefix alone.
    for (const QStringView line : message.split(QLatin1Char('\n')))
        text += prefix + escapedLine(line) + '\n';
    return text;
}

} // namespace platform
