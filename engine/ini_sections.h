#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The error log's file as the section writer reaches it: an open file read
// and written at offsets. Each call answers 0 or the system's error code.
class IniFileAccess
{
public:
    virtual ~IniFileAccess() = default;
    // Reads length bytes at offset into data, from data[start] on (data
    // grows to start + length); a file that ends sooner is an error.
    virtual int readAt(std::int64_t offset, std::int64_t length, std::string& data,
                       std::size_t start) = 0;
    virtual int writeAt(std::int64_t offset, std::string_view data) = 0;
    // Cuts the file to size bytes.
    virtual int truncateAt(std::int64_t size) = 0;
};

// Writes key=value lines into [section]s of a sectioned text file, as the
// program's error log needs it:
// - a new section goes to the end of the file, a new key to the end of its
//   section, and a key already in that section gets the new value;
// - section names match without regard to ASCII case, keys exactly;
// - lines end in "\n"; a last line without one gets it before anything is
//   added behind it.
// The texts come escaped (engine/name_escaping.h), so none breaks a line.
//
// The index holds where each header stands; it is built in one pass over
// the file and then kept up to date by the writes, so that later writes
// read and move only the section they change and what follows it. The
// owner rebuilds it whenever someone else may have changed the file.
class IniSectionIndex
{
public:
    // Reads the file (size bytes) once and notes where its headers are.
    int rebuild(IniFileAccess& file, std::int64_t size);
    // Writes key=value into [section] of the indexed file, now size bytes.
    int write(IniFileAccess& file, std::int64_t size, std::string_view section,
              std::string_view key, std::string_view value);

private:
    // Where one header stands; a section's body runs from its header's end
    // to the next header (or the end of the file).
    struct Section {
        std::int64_t headerStart;
        std::int64_t headerEnd;
    };

    int find(IniFileAccess& file, std::string_view name, std::int64_t* found);

    bool m_endsWithNewline = true;
    std::vector<Section> m_sections;
    std::vector<std::uint32_t> m_hashes; // name hash of each section, scanned compactly
    // Sections already looked up, by ASCII-folded name: the first section
    // of a name never changes while sections are only added at the end.
    std::unordered_map<std::string, std::size_t> m_found;
};
