/*
 * Makes names with copyTemporaryName() and feeds them to isCopyTemporaryName(), then tries near
 * misses that must be refused, so the maker and the recogniser have to be changed together.
 */
#include "platform/linux/temporary_name.h"

#include <string>

#include <gtest/gtest.h>

namespace temporary_name_test
{

TEST(TemporaryName, NamesCopiesMakeAreKnownAndNoOthers)
{
    for (int i = 0; i < 64; ++i) {
        const std::string path = platform::copyTemporaryName("/some/folder");
        ASSERT_TRUE(path.starts_with("/some/folder/"));
        // "/some/folder/" is 13 characters long, so substr(13) leaves the bare file name, which is
        // what the recogniser takes.
        EXPECT_TRUE(platform::isCopyTemporaryName(path.substr(13))) << path;
    }
    const char* others[] = {
        ".pelorix-.tmp",
        ".pelorix-ABC.tmp",
        "pelorix-abc.tmp",
        ".pelorix-abc.tmp.part",
        ".pelorix-abc-def.tmp",
        ".pelorix-abc.TMP",
        "x.pelorix-abc.tmp",
        ".pelorix-0123456789abcd.tmp", // 14 digits: no 64-bit number
        "a.dxf",
    };
    for (const char* name : others) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(platform::isCopyTemporaryName(name));
    }
    EXPECT_TRUE(platform::isCopyTemporaryName(".pelorix-3w5e11264sgsf.tmp")); // 2^64 - 1
}

} // namespace temporary_name_test
