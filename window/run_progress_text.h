#pragma once

#include "window/texts.h"

#include <cstddef>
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

// "Copying files: name (3 of 12, 45 %)", the counts grouped as the
// language writes them. Where no file is known, the counts alone
// ("Copying files: 2,140 of 3,000"), and before the run has counted its
// files the plain copying text. A long name keeps its beginning and its
// end (statusBarName), so that the text fits the status bar.
std::string runProgressText(const RunProgressFigures& progress, Language language);

// A file's name as the status bar shows it: whole up to 40 characters,
// longer ones cut in their middle so that the extension still shows.
std::string statusBarName(const std::filesystem::path& file);
// A text of at most longest characters, cut in its middle like a name.
std::string shortenedText(const std::string& text, std::size_t longest);
