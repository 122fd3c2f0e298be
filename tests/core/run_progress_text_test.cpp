// The status text of a run under way, in the three languages, with long
// names cut in their middle and the counts kept to the end.

#include "window/run_progress_text.h"

#include <gtest/gtest.h>

namespace
{

TEST(RunProgressText, SaysTheFileItsNumberAndTheShareOfItsBytes)
{
    const struct {
        RunProgressFigures progress;
        Language language;
        std::string text;
    } cases[] = {
        {{"/src/plan.dxf", 3, 12, 450, 1000},
         Language::English,
         "Copying files: plan.dxf (3 of 12, 45 %)"},
        {{"/src/plan.dxf", 3, 12, 450, 1000},
         Language::Czech,
         "Probíhá kopírování souboru: plan.dxf (3 z 12, 45 %)"},
        {{"/src/plan.dxf", 3, 12, 450, 1000},
         Language::Spanish,
         "Copiando el fichero: plan.dxf (3 de 12, 45 %)"},
        // An empty file, and one whose copies are all written.
        {{"/src/empty.dxf", 1, 1, 0, 0},
         Language::English,
         "Copying files: empty.dxf (1 of 1, 0 %)"},
        {{"/src/a.dxf", 2, 2, 7, 7}, Language::English, "Copying files: a.dxf (2 of 2, 100 %)"},
        // Sizes beyond 32 bits.
        {{"/src/disk.img", 1, 1, 3ull << 32, 4ull << 32},
         Language::English,
         "Copying files: disk.img (1 of 1, 75 %)"},
        // Counts grouped as each language writes them.
        {{"/src/plan.dxf", 2140, 3000, 1, 4},
         Language::English,
         "Copying files: plan.dxf (2,140 of 3,000, 25 %)"},
        {{"/src/plan.dxf", 2140, 3000, 1, 4},
         Language::Czech,
         "Probíhá kopírování souboru: plan.dxf (2\u00A0140 z 3\u00A0000, 25 %)"},
        {{"/src/plan.dxf", 2140, 3000, 1, 4},
         Language::Spanish,
         "Copiando el fichero: plan.dxf (2.140 de 3.000, 25 %)"},
        // Where no file is named, the counts alone, to the end of the run.
        {{{}, 2140, 3000, 0, 0}, Language::English, "Copying files: 2,140 of 3,000"},
        {{{}, 0, 3000, 0, 0}, Language::Czech, "Probíhá kopírování souboru: 0 z 3\u00A0000"},
        {{{}, 1234567, 1234567, 0, 0},
         Language::Spanish,
         "Copiando el fichero: 1.234.567 de 1.234.567"},
        // Before the run has counted its files: the plain copying text.
        {{}, Language::English, "Copying files."},
        // A long name keeps its beginning and its extension; a letter of
        // several bytes is never cut. (A UTF-8 literal: on Windows a plain
        // one would be read in the ANSI code page.)
        {{u8"/src/ščřžýáíéúůščřžýáíéúůščřžýáíéúůščřžýáíéúů.dxf", 1, 1, 1, 2},
         Language::English,
         "Copying files: ščřžýáíéúůščřžýáíéúůščřž…ůščřžýáíéúů.dxf (1 of 1, 50 %)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(runProgressText(c.progress, c.language), c.text);
    }
}

} // namespace
