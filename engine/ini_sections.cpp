#include "engine/ini_sections.h"

#include "engine/ascii_text.h"

#include <algorithm>
#include <cstring>

namespace
{

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The name of a header line ("[name]", blanks around it allowed).
std::string_view headerName(std::string_view line)
{
    line = trimmedBlanks(line);
    if (!line.starts_with('['))
        return {};
    const std::size_t close = line.rfind(']');
    return trimmedBlanks(close != std::string_view::npos && close > 0 ? line.substr(1, close - 1)
                                                                      : line.substr(1));
}

// Section names match without regard to case, ASCII-folded (this
// program's own section names are ASCII).
std::uint32_t nameHash(std::string_view name)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : name)
        hash = (hash ^ std::uint8_t(asciiLower(c))) * 16777619u;
    return hash;
}

std::string foldedName(std::string_view name)
{
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(), asciiLower);
    return out;
}

// Replaces the bytes [from, to) of the file with insert and moves the rest
// of the file behind it.
int splice(IniFileAccess& file, std::int64_t fileSize, std::int64_t from, std::int64_t to,
           std::string_view insert)
{
    std::string block(insert);
    if (to < fileSize) {
        if (const int error = file.readAt(to, fileSize - to, block, block.size()))
            return error;
    }
    if (const int error = file.writeAt(from, block))
        return error;
    const std::int64_t newSize = from + std::int64_t(block.size());
    return newSize >= fileSize ? 0 : file.truncateAt(newSize);
}

// Where to write key into a section's body: the line that holds the key,
// or the empty span just after the body's last non-blank line.
void placeInBody(std::string_view body, std::int64_t bodyStart, std::string_view key,
                 std::int64_t* from, std::int64_t* to)
{
    std::size_t contentEnd = 0;
    std::size_t pos = 0;
    while (pos < body.size()) {
        const std::size_t newline = body.find('\n', pos);
        const std::size_t lineEnd = newline == std::string_view::npos ? body.size() : newline;
        const std::size_t end = newline == std::string_view::npos ? body.size() : newline + 1;
        const std::string_view line = body.substr(pos, lineEnd - pos);
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos && trimmedBlanks(line.substr(0, equals)) == key) {
            *from = bodyStart + std::int64_t(pos);
            *to = bodyStart + std::int64_t(end);
            return;
        }
        if (std::any_of(line.begin(), line.end(), [](char c) { return !isBlank(c); }))
            contentEnd = end;
        pos = end;
    }
    *from = *to = bodyStart + std::int64_t(contentEnd);
}

} // namespace

// Reads the file in chunks of 1 MiB; only the "[" characters are looked at
// closely, so the pass runs at about the speed of reading the file.
int IniSectionIndex::rebuild(IniFileAccess& file, std::int64_t size)
{
    m_sections.clear();
    m_hashes.clear();
    m_found.clear();
    m_endsWithNewline = true;
    constexpr std::int64_t kChunk = 1 << 20;
    std::string buffer;
    buffer.reserve(2 * kChunk);   // reused for every chunk
    std::int64_t bufferStart = 0; // file offset of buffer[0], always a line start
    for (std::int64_t offset = 0; offset < size || !buffer.empty();) {
        const bool last = offset >= size;
        if (!last) {
            // Read straight behind the carried-over partial line.
            const std::int64_t length = std::min(kChunk, size - offset);
            if (const int error = file.readAt(offset, length, buffer, buffer.size()))
                return error;
            offset += length;
        }
        // Complete lines only, unless the file ends here.
        const std::size_t newline = buffer.rfind('\n');
        std::size_t complete = newline == std::string::npos ? 0 : newline + 1;
        if (last)
            complete = buffer.size();
        const char* data = buffer.data();
        for (std::size_t pos = 0; pos < complete;) {
            const void* hit = std::memchr(data + pos, '[', complete - pos);
            if (hit == nullptr)
                break;
            const std::size_t bracket = std::size_t(static_cast<const char*>(hit) - data);
            std::size_t lineStart = bracket;
            while (lineStart > 0 && (data[lineStart - 1] == ' ' || data[lineStart - 1] == '\t'))
                --lineStart;
            const void* end = std::memchr(data + bracket, '\n', complete - bracket);
            const std::size_t lineEnd =
                end ? std::size_t(static_cast<const char*>(end) - data) + 1 : complete;
            if (lineStart == 0 || data[lineStart - 1] == '\n') {
                const std::string_view line(data + lineStart, lineEnd - lineStart);
                m_hashes.push_back(nameHash(headerName(line)));
                m_sections.push_back(
                    {bufferStart + std::int64_t(lineStart), bufferStart + std::int64_t(lineEnd)});
            }
            pos = lineEnd;
        }
        if (last)
            m_endsWithNewline = buffer.empty() || buffer.back() == '\n';
        buffer.erase(0, complete);
        bufferStart += std::int64_t(complete);
        if (last)
            break;
    }
    return 0;
}

// The first section named name, or -1 in *found.
int IniSectionIndex::find(IniFileAccess& file, std::string_view name, std::int64_t* found)
{
    *found = -1;
    const std::string key = foldedName(name);
    if (const auto known = m_found.find(key); known != m_found.end()) {
        *found = std::int64_t(known->second);
        return 0;
    }
    const std::uint32_t hash = nameHash(name);
    std::string line;
    for (std::size_t i = 0; i < m_hashes.size(); ++i) {
        if (m_hashes[i] != hash)
            continue;
        const Section& section = m_sections[i];
        if (const int error =
                file.readAt(section.headerStart, section.headerEnd - section.headerStart, line, 0))
            return error;
        if (foldedName(headerName(line)) == key) {
            m_found.emplace(key, i);
            *found = std::int64_t(i);
            return 0;
        }
    }
    return 0;
}

int IniSectionIndex::write(IniFileAccess& file, std::int64_t size, std::string_view section,
                           std::string_view key, std::string_view value)
{
    const std::string line = std::string(key) + '=' + std::string(value) + '\n';
    std::int64_t found = -1;
    if (const int error = find(file, section, &found))
        return error;
    if (found < 0) {
        std::string block = m_endsWithNewline ? std::string() : std::string("\n");
        const std::int64_t headerStart = size + std::int64_t(block.size());
        block += '[' + std::string(section) + "]\n";
        const std::int64_t headerEnd = size + std::int64_t(block.size());
        block += line;
        if (const int error = file.writeAt(size, block))
            return error;
        m_endsWithNewline = true;
        m_found.emplace(foldedName(section), m_sections.size());
        m_hashes.push_back(nameHash(section));
        m_sections.push_back({headerStart, headerEnd});
        return 0;
    }
    const auto number = std::size_t(found);
    const Section& target = m_sections[number];
    const std::int64_t bodyEnd =
        number + 1 < m_sections.size() ? m_sections[number + 1].headerStart : size;
    std::string body;
    if (const int error = file.readAt(target.headerEnd, bodyEnd - target.headerEnd, body, 0))
        return error;
    std::int64_t from = 0;
    std::int64_t to = 0;
    placeInBody(body, target.headerEnd, key, &from, &to);
    std::string insert = line;
    // A last line without its line break (the header's own, too) gets one
    // before anything goes behind it.
    if (from == to && from == size && !m_endsWithNewline)
        insert.insert(insert.begin(), '\n');
    if (const int error = splice(file, size, from, to, insert))
        return error;
    const std::int64_t shift = std::int64_t(insert.size()) - (to - from);
    for (std::size_t i = number + 1; i < m_sections.size(); ++i) {
        m_sections[i].headerStart += shift;
        m_sections[i].headerEnd += shift;
    }
    if (to == size)
        m_endsWithNewline = true;
    return 0;
}
