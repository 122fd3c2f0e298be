#include "window/run_progress_text.h"

#include "window/display_path.h"

#include <cstddef>

namespace
{

// Characters of a name that the status bar shows whole; the window is
// narrow and the text around it takes a third of it in every language.
constexpr std::size_t kLongestName = 40;
constexpr std::size_t kNameHead = 24;
constexpr std::size_t kNameTail = kLongestName - kNameHead - 1;

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// How many UTF-8 characters text holds.
std::size_t characterCount(const std::string& text)
{
    std::size_t count = 0;
    for (const char c : text)
        count += isContinuationByte(c) ? 0 : 1;
    return count;
}

// The offset of the character numbered index (0-based).
std::size_t offsetOfCharacter(const std::string& text, std::size_t index)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isContinuationByte(text[i]))
            continue;
        if (seen == index)
            return i;
        ++seen;
    }
    return text.size();
}

std::string shortened(const std::string& name)
{
    const std::size_t count = characterCount(name);
    if (count <= kLongestName)
        return name;
    return name.substr(0, offsetOfCharacter(name, kNameHead)) + "\u2026" +
           name.substr(offsetOfCharacter(name, count - kNameTail));
}

int percentOf(std::uint64_t done, std::uint64_t total)
{
    if (total == 0)
        return 0;
    if (done >= total)
        return 100;
    // Widened, so that files beyond 2^57 bytes do not overflow.
    return int(static_cast<long double>(done) * 100 / static_cast<long double>(total));
}

} // namespace

std::string runProgressText(const RunProgressFigures& progress, Language language)
{
    if (progress.file.empty() || progress.fileNumber <= 0)
        return std::string(texts::of(TextId::Copying, language));
    std::string text(texts::of(TextId::CopyingFile, language));
    text += shortened(displayPath(progress.file.filename()));
    text += " (" + std::to_string(progress.fileNumber) + ' ';
    text += texts::of(TextId::ProgressOf, language);
    text += ' ' + std::to_string(progress.fileCount) + ", ";
    text += std::to_string(percentOf(progress.bytesDone, progress.bytesTotal)) + " %)";
    return text;
}
