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

// How the names of sections or of keys are matched.
enum class IniNameCase {
    Exact,      // byte for byte
    Ascii,      // A to Z as a to z, every other character as it is
    AllLetters, // every letter without regard to case (engine/case_folding.h)
};

// The line end of the lines written.
enum class IniLineEnds {
    Lf,                  // "\n", whatever the file holds
    AsInTheFileElseCrLf, // that of the file's first line; "\r\n" while it has none
};

struct IniRules {
    IniLineEnds lineEnds;
    IniNameCase sections;
    IniNameCase keys;
};

// The error log of the Linux edition: lines end in "\n", section names
// match without regard to ASCII case, keys exactly.
inline constexpr IniRules kLinuxLogRules{IniLineEnds::Lf, IniNameCase::Ascii, IniNameCase::Exact};
// The error log of the Windows edition, as the system's profile functions
// match and write it and as Notepad shows it: a new file gets "\r\n", a
// file that has lines keeps its line end, and sections and keys match
// without regard to the case of any letter, as the system's folders match
// the paths that the keys are.
inline constexpr IniRules kWindowsLogRules{IniLineEnds::AsInTheFileElseCrLf,
                                           IniNameCase::AllLetters, IniNameCase::AllLetters};

// Writes key=value lines into [section]s of a sectioned text file, as the
// program's error log needs it:
// - a new section goes to the end of the file, a new key to the end of its
//   section, and a key already in that section gets the new value;
// - sections and keys match, and lines end, as the rules given say; a key
//   found in another case keeps its spelling and gets the new value;
// - a last line without a line end gets one before anything is added
//   behind it.
// The texts come escaped (engine/name_escaping.h), so none breaks a line.
//
// The index holds where each header stands; it is built in one pass over
// the file and then kept up to date by the writes, so that later writes
// read and move only the section they change and what follows it. The
// owner rebuilds it whenever someone else may have changed the file.
class IniSectionIndex
{
public:
    explicit IniSectionIndex(IniRules rules);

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

    IniRules m_rules;
    std::string_view m_lineEnd; // of every line written
    bool m_endsWithNewline = true;
    std::vector<Section> m_sections;
    std::vector<std::uint32_t> m_hashes; // name hash of each section, scanned compactly
    // Sections already looked up, by folded name: the first section of a
    // name never changes while sections are only added at the end.
    std::unordered_map<std::u32string, std::size_t> m_found;
};
