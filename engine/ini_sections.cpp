#include "engine/ini_sections.h"

#include "engine/ascii_text.h"
#include "engine/case_folding.h"
#include "engine/name_characters.h"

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

constexpr std::string_view kLf = "\n";
constexpr std::string_view kCrLf = "\r\n";

// The line end of a file that has none yet.
std::string_view firstLineEnd(IniLineEnds rule)
{
    return rule == IniLineEnds::Lf ? kLf : kCrLf;
}

// c as names match under rule.
char32_t folded(char32_t c, IniNameCase rule)
{
    switch (rule) {
    case IniNameCase::Exact:
        return c;
    case IniNameCase::Ascii:
        return c < 0x80 ? char32_t(asciiLower(char(c))) : c;
    case IniNameCase::AllLetters:
        return foldedCharacter(c);
    }
    return c;
}

// The characters of name as they match under rule: two names match when
// these are equal. A byte that is no valid UTF-8 is a character of its own.
std::u32string foldedName(std::string_view name, IniNameCase rule)
{
    std::u32string out;
    out.reserve(name.size());
    for (std::size_t at = 0; at < name.size();)
        out.push_back(folded(nextCharacter(name, at), rule));
    return out;
}

std::uint32_t nameHash(std::string_view name, IniNameCase rule)
{
    std::uint32_t hash = 2166136261u;
    for (std::size_t at = 0; at < name.size();)
        hash = (hash ^ std::uint32_t(folded(nextCharacter(name, at), rule))) * 16777619u;
    return hash;
}

bool sameName(std::string_view a, std::string_view b, IniNameCase rule)
{
    if (rule == IniNameCase::Exact || a == b)
        return a == b;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (folded(nextCharacter(a, i), rule) != folded(nextCharacter(b, j), rule))
            return false;
    }
    return i == a.size() && j == b.size();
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

// Where to write key into a section's body: the line that holds the key
// (*existing: the key as it stands there), or the empty span just after
// the body's last non-blank line.
void placeInBody(std::string_view body, std::int64_t bodyStart, std::string_view key,
                 IniNameCase rule, std::int64_t* from, std::int64_t* to, std::string_view* existing)
{
    std::size_t contentEnd = 0;
    std::size_t pos = 0;
    while (pos < body.size()) {
        const std::size_t newline = body.find('\n', pos);
        const std::size_t lineEnd = newline == std::string_view::npos ? body.size() : newline;
        const std::size_t end = newline == std::string_view::npos ? body.size() : newline + 1;
        const std::string_view line = body.substr(pos, lineEnd - pos);
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos) {
            const std::string_view standing = trimmedBlanks(line.substr(0, equals));
            if (sameName(standing, key, rule)) {
                *from = bodyStart + std::int64_t(pos);
                *to = bodyStart + std::int64_t(end);
                *existing = standing;
                return;
            }
        }
        if (std::any_of(line.begin(), line.end(), [](char c) { return !isBlank(c); }))
            contentEnd = end;
        pos = end;
    }
    *from = *to = bodyStart + std::int64_t(contentEnd);
    *existing = {};
}

} // namespace

IniSectionIndex::IniSectionIndex(IniRules rules)
    : m_rules(rules), m_lineEnd(firstLineEnd(rules.lineEnds))
{
}

// Reads the file in chunks of 1 MiB; only the "[" characters (and, until
// it is found, the first line end) are looked at closely, so the pass runs
// at about the speed of reading the file.
int IniSectionIndex::rebuild(IniFileAccess& file, std::int64_t size)
{
    m_sections.clear();
    m_hashes.clear();
    m_found.clear();
    m_endsWithNewline = true;
    m_lineEnd = firstLineEnd(m_rules.lineEnds);
    bool lineEndKnown = m_rules.lineEnds == IniLineEnds::Lf;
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
        // Until the first line end the buffer holds the file from its start.
        if (!lineEndKnown && newline != std::string::npos) {
            const auto first =
                std::size_t(static_cast<const char*>(std::memchr(data, '\n', newline + 1)) - data);
            m_lineEnd = first > 0 && data[first - 1] == '\r' ? kCrLf : kLf;
            lineEndKnown = true;
        }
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
                m_hashes.push_back(nameHash(headerName(line), m_rules.sections));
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
    std::u32string key = foldedName(name, m_rules.sections);
    if (const auto known = m_found.find(key); known != m_found.end()) {
        *found = std::int64_t(known->second);
        return 0;
    }
    const std::uint32_t hash = nameHash(name, m_rules.sections);
    std::string line;
    for (std::size_t i = 0; i < m_hashes.size(); ++i) {
        if (m_hashes[i] != hash)
            continue;
        const Section& section = m_sections[i];
        if (const int error =
                file.readAt(section.headerStart, section.headerEnd - section.headerStart, line, 0))
            return error;
        if (foldedName(headerName(line), m_rules.sections) == key) {
            m_found.emplace(std::move(key), i);
            *found = std::int64_t(i);
            return 0;
        }
    }
    return 0;
}

int IniSectionIndex::write(IniFileAccess& file, std::int64_t size, std::string_view section,
                           std::string_view key, std::string_view value)
{
    std::int64_t found = -1;
    if (const int error = find(file, section, &found))
        return error;
    if (found < 0) {
        std::string block(m_endsWithNewline ? std::string_view() : m_lineEnd);
        const std::int64_t headerStart = size + std::int64_t(block.size());
        block += '[';
        block += section;
        block += ']';
        block += m_lineEnd;
        const std::int64_t headerEnd = size + std::int64_t(block.size());
        block += key;
        block += '=';
        block += value;
        block += m_lineEnd;
        if (const int error = file.writeAt(size, block))
            return error;
        m_endsWithNewline = true;
        m_found.emplace(foldedName(section, m_rules.sections), m_sections.size());
        m_hashes.push_back(nameHash(section, m_rules.sections));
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
    std::string_view existing;
    placeInBody(body, target.headerEnd, key, m_rules.keys, &from, &to, &existing);
    // A last line without its line end (the header's own, too) gets one
    // before anything goes behind it.
    std::string insert(from == to && from == size && !m_endsWithNewline ? m_lineEnd
                                                                        : std::string_view());
    insert += existing.empty() ? key : existing;
    insert += '=';
    insert += value;
    insert += m_lineEnd;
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
