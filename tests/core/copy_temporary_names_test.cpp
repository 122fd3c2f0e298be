/*
 * Checks that making and recognising the names of a copy's temporary files agree: new names are
 * accepted, near misses refused.
 */
#include "engine/copy_temporaries.h"

#include <gtest/gtest.h>

#include <string>

namespace copy_temporary_names_test
{

TEST(TemporaryName, NamesCopiesMakeAreKnownAndNoOthers)
{
    for (int i = 0; i < 64; ++i) {
        const std::string name = newCopyTemporaryName();
        EXPECT_TRUE(isCopyTemporaryName(name)) << name;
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
        EXPECT_FALSE(isCopyTemporaryName(name));
    }
    // The number is written in base 36 with lower-case letters, so the largest 64-bit value takes
    // 13 digits and 0 takes one.
    EXPECT_EQ(copyTemporaryName(0xFFFFFFFFFFFFFFFF), ".pelorix-3w5e11264sgsf.tmp"); // 2^64 - 1
    EXPECT_TRUE(isCopyTemporaryName(".pelorix-3w5e11264sgsf.tmp"));
    EXPECT_EQ(copyTemporaryName(0), ".pelorix-0.tmp");
}

} // namespace copy_temporary_names_test
