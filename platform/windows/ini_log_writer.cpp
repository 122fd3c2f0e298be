#include "platform/windows/ini_log_writer.h"

#include "engine/name_escaping.h"
#include "engine/system_error.h"
#include "platform/windows/extended_path.h"
#include "platform/windows/file_state.h"
#include "platform/windows/unique_handle.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

namespace platform
{
namespace
{

// Where one section header stands. A section's body runs from its header's
// end to the next header (or the end of the file).
struct Section {
    std::int64_t headerStart;
    std::int64_t headerEnd;
};

// What one file's sections look like, valid while the file has the state
// we last saw. Only offsets and name hashes are kept, so indexing a big log
// costs one pass over it and little memory.
struct FileIndex {
    FileState state;
    bool endsWithNewline = true;
    std::vector<Section> sections;
    std::vector<std::uint32_t> hashes; // name hash of each section, scanned compactly
    // Sections already looked up, by ASCII-folded name: the first section
    // of a name never changes while sections are only added at the end.
    std::unordered_map<std::string, std::size_t> found;
};

bool sameState(const FileState& a, const FileState& b)
{
    return a.sameFile(b) && a.size == b.size && a.lastWrite == b.lastWrite;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The name of a header line ("[name]", blanks around it allowed).
std::string_view headerName(std::string_view line)
{
    line = trimmed(line);
    if (!line.starts_with('['))
        return {};
    const std::size_t close = line.rfind(']');
    return trimmed(close != std::string_view::npos && close > 0 ? line.substr(1, close - 1)
                                                                : line.substr(1));
}

// Section names match without regard to case: letters of the name are
// compared ASCII-case-folded (this program's own section names are ASCII).
char folded(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::uint32_t nameHash(std::string_view name)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : name)
        hash = (hash ^ std::uint8_t(folded(c))) * 16777619u;
    return hash;
}

std::string foldedName(std::string_view name)
{
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(), folded);
    return out;
}

OVERLAPPED at(std::int64_t offset)
{
    OVERLAPPED place{};
    place.Offset = DWORD(std::uint64_t(offset) & 0xFFFFFFFF);
    place.OffsetHigh = DWORD(std::uint64_t(offset) >> 32);
    return place;
}

// Reads length bytes at offset into data, from data[start] on.
DWORD readAt(HANDLE file, std::int64_t offset, std::int64_t length, std::string& data,
             std::size_t start = 0)
{
    data.resize(start + std::size_t(length));
    std::int64_t done = 0;
    while (done < length) {
        OVERLAPPED place = at(offset + done);
        const auto piece = DWORD(std::min<std::int64_t>(length - done, 1 << 30));
        DWORD got = 0;
        if (!ReadFile(file, data.data() + start + done, piece, &got, &place))
            return GetLastError();
        if (got == 0)
            return ERROR_HANDLE_EOF; // the file shrank under us
        done += got;
    }
    return 0;
}

DWORD writeAt(HANDLE file, std::int64_t offset, std::string_view data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        OVERLAPPED place = at(offset + std::int64_t(done));
        const auto piece = DWORD(std::min<std::size_t>(data.size() - done, 1 << 30));
        DWORD put = 0;
        if (!WriteFile(file, data.data() + done, piece, &put, &place))
            return GetLastError();
        if (put == 0)
            return ERROR_WRITE_FAULT;
        done += put;
    }
    return 0;
}

DWORD truncateAt(HANDLE file, std::int64_t size)
{
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = size;
    return SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end) ? 0
                                                                                 : GetLastError();
}

// Reads the file once, in chunks, and notes where each header is. Only
// the "[" characters are looked at closely, so the pass runs at about the
// speed of reading the file.
DWORD buildIndex(HANDLE file, std::int64_t size, FileIndex& index)
{
    index.sections.clear();
    index.hashes.clear();
    index.found.clear();
    constexpr std::int64_t kChunk = 1 << 20;
    std::string buffer;
    buffer.reserve(2 * kChunk);   // reused for every chunk
    std::int64_t bufferStart = 0; // file offset of buffer[0], always a line start
    for (std::int64_t offset = 0; offset < size || !buffer.empty();) {
        const bool last = offset >= size;
        if (!last) {
            // Read straight behind the carried-over partial line.
            const std::int64_t length = std::min(kChunk, size - offset);
            if (const DWORD error = readAt(file, offset, length, buffer, buffer.size()))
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
                index.hashes.push_back(nameHash(headerName(line)));
                index.sections.push_back(
                    {bufferStart + std::int64_t(lineStart), bufferStart + std::int64_t(lineEnd)});
            }
            pos = lineEnd;
        }
        if (last)
            index.endsWithNewline = buffer.empty() || buffer.back() == '\n';
        buffer.erase(0, complete);
        bufferStart += std::int64_t(complete);
        if (last)
            break;
    }
    if (size == 0)
        index.endsWithNewline = true;
    return 0;
}

// The first section named name, or -1 in *found.
DWORD findSection(HANDLE file, FileIndex& index, std::string_view name, std::int64_t* found)
{
    *found = -1;
    const std::string key = foldedName(name);
    if (const auto known = index.found.find(key); known != index.found.end()) {
        *found = std::int64_t(known->second);
        return 0;
    }
    const std::uint32_t hash = nameHash(name);
    std::string line;
    for (std::size_t i = 0; i < index.hashes.size(); ++i) {
        if (index.hashes[i] != hash)
            continue;
        const Section& section = index.sections[i];
        if (const DWORD error =
                readAt(file, section.headerStart, section.headerEnd - section.headerStart, line))
            return error;
        if (foldedName(headerName(line)) == key) {
            index.found.emplace(key, i);
            *found = std::int64_t(i);
            return 0;
        }
    }
    return 0;
}

// Replaces the bytes [from, to) of the file with insert and moves the rest
// of the file behind it.
DWORD splice(HANDLE file, std::int64_t fileSize, std::int64_t from, std::int64_t to,
             std::string_view insert)
{
    std::string block(insert);
    if (to < fileSize) {
        if (const DWORD error = readAt(file, to, fileSize - to, block, block.size()))
            return error;
    }
    if (const DWORD error = writeAt(file, from, block))
        return error;
    const std::int64_t newSize = from + std::int64_t(block.size());
    return newSize >= fileSize ? 0 : truncateAt(file, newSize);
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
        if (equals != std::string_view::npos && trimmed(line.substr(0, equals)) == key) {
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

// Opens the log as a regular file only: a link is not followed, anything
// but a regular file on a disk is refused.
DWORD openLog(const std::wstring& path, UniqueHandle& file, FileState& state)
{
    auto open = [&] {
        return UniqueHandle(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_ALWAYS, FILE_FLAG_OPEN_REPARSE_POINT,
                                        nullptr));
    };
    file = open();
    if (!file.isOpen() && GetLastError() == ERROR_PATH_NOT_FOUND) {
        if (const DWORD error = makeFolders(folderOf(path)))
            return error;
        file = open();
    }
    if (!file.isOpen())
        return GetLastError();
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        return DWORD(OwnError::NotRegularFile);
    if (const DWORD error = readFileState(file.get(), state))
        return error;
    if (state.attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return DWORD(OwnError::SymbolicLink);
    return 0;
}

DWORD writeValue(FileIndex& index, HANDLE file, const FileState& state, const std::string& section,
                 const std::string& key, const std::string& value)
{
    if (!sameState(index.state, state)) {
        if (const DWORD error = buildIndex(file, state.size, index))
            return error;
    }
    const std::int64_t size = state.size;
    const std::string line = key + '=' + value + '\n';

    std::int64_t found = -1;
    if (const DWORD error = findSection(file, index, section, &found))
        return error;
    if (found < 0) {
        std::string block = index.endsWithNewline ? std::string() : std::string("\n");
        const std::int64_t headerStart = size + std::int64_t(block.size());
        block += '[' + section + "]\n";
        const std::int64_t headerEnd = size + std::int64_t(block.size());
        block += line;
        if (const DWORD error = writeAt(file, size, block))
            return error;
        index.endsWithNewline = true;
        index.found.emplace(foldedName(section), index.sections.size());
        index.hashes.push_back(nameHash(section));
        index.sections.push_back({headerStart, headerEnd});
    } else {
        const auto number = std::size_t(found);
        const Section& target = index.sections[number];
        const std::int64_t bodyEnd =
            number + 1 < index.sections.size() ? index.sections[number + 1].headerStart : size;
        std::string body;
        if (const DWORD error = readAt(file, target.headerEnd, bodyEnd - target.headerEnd, body))
            return error;
        std::int64_t from = 0;
        std::int64_t to = 0;
        placeInBody(body, target.headerEnd, key, &from, &to);
        std::string insert = line;
        // A last line without its line break gets one first.
        if (from == to && from > target.headerEnd && from == size && !index.endsWithNewline)
            insert.insert(insert.begin(), '\n');
        if (const DWORD error = splice(file, size, from, to, insert))
            return error;
        const std::int64_t shift = std::int64_t(insert.size()) - (to - from);
        for (std::size_t i = number + 1; i < index.sections.size(); ++i) {
            index.sections[i].headerStart += shift;
            index.sections[i].headerEnd += shift;
        }
        if (to == size)
            index.endsWithNewline = true;
    }
    // The last write time set now, explicitly, so that closing the file
    // does not move it on: the next write sees the state noted here, unless
    // someone else wrote in between.
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    SetFileTime(file, nullptr, nullptr, &now);
    return readFileState(file, index.state);
}

} // namespace

struct IniLogWriter::Indexes {
    std::map<std::wstring, FileIndex> byPath;
};

IniLogWriter::IniLogWriter() : m_indexes(std::make_unique<Indexes>()) {}

IniLogWriter::~IniLogWriter() = default;

DWORD IniLogWriter::write(const std::wstring& path, std::string_view section, std::string_view key,
                          std::string_view value)
{
    UniqueHandle file;
    FileState state;
    DWORD error = openLog(path, file, state);
    if (error == 0)
        error = writeValue(
            m_indexes->byPath[path], file.get(), state, escapedLogText(section, LogTextPart::Value),
            escapedLogText(key, LogTextPart::Key), escapedLogText(value, LogTextPart::Value));
    // A close can report a write error that the writes did not.
    if (!file.reset() && error == 0)
        error = GetLastError();
    if (error != 0)
        m_indexes->byPath.erase(path);
    return error;
}

DWORD makeFolders(const std::wstring& folder)
{
    if (CreateDirectoryW(folder.c_str(), nullptr))
        return 0;
    DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS) {
        const DWORD attributes = GetFileAttributesW(folder.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
                   ? 0
                   : ERROR_DIRECTORY; // something else holds a folder's name
    }
    const std::wstring parent = folderOf(folder);
    if (error != ERROR_PATH_NOT_FOUND || parent == folder)
        return error;
    if ((error = makeFolders(parent)) != 0)
        return error;
    return CreateDirectoryW(folder.c_str(), nullptr) ? 0 : GetLastError();
}

} // namespace platform
