#include "window/run_progress_text.h"

#include "window/display_path.h"
#include "window/number_text.h"

#include <algorithm>

#include <cstddef>

namespace
{

// Characters of a name that the status bar shows whole; the window is
// narrow and the text around it takes a third of it in every language.
constexpr std::size_t kLongestName = 40;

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

std::string shortenedText(const std::string& text, std::size_t longest)
{
    const std::size_t count = characterCount(text);
    if (count <= longest || longest < 3)
        return text;
    // Three fifths of it before the ellipsis, the rest after.
    const std::size_t head = longest * 3 / 5;
    const std::size_t tail = longest - head - 1;
    return text.substr(0, offsetOfCharacter(text, head)) + "\u2026" +
           text.substr(offsetOfCharacter(text, count - tail));
}

std::string statusBarName(const std::filesystem::path& file)
{
    return shortenedText(displayPath(file.filename()), kLongestName);
}

std::string runProgressText(const RunProgressFigures& progress, Language language)
{
    if (progress.fileCount <= 0)
        return std::string(texts::of(TextId::Copying, language));
    const std::string counts =
        groupedNumber(std::uint64_t(std::max(progress.fileNumber, 0)), language) + ' ' +
        std::string(texts::of(TextId::ProgressOf, language)) + ' ' +
        groupedNumber(std::uint64_t(progress.fileCount), language);
    std::string text(texts::of(TextId::CopyingFile, language));
    if (progress.file.empty() || progress.fileNumber <= 0)
        return text + counts;
    text += statusBarName(progress.file);
    text += " (" + counts + ", ";
    text += std::to_string(percentOf(progress.bytesDone, progress.bytesTotal)) + " %)";
    return text;
}
