#pragma once

#include "window/texts.h"

#include <cstdint>
#include <filesystem>
#include <string>

// Where a copy run under way stands, as the status bar says it.
struct RunProgressFigures {
    std::filesystem::path file; // the file whose copy started last
    std::int32_t fileNumber = 0;
    std::int32_t fileCount = 0;
    std::uint64_t bytesDone = 0; // of that file's copies
    std::uint64_t bytesTotal = 0;
};

// "Copying files: name (3 of 12, 45 %)": before the first file is known,
// the plain copying text. A long name keeps its beginning and its end, so
// that the text fits the status bar and the extension still shows.
std::string runProgressText(const RunProgressFigures& progress, Language language);
