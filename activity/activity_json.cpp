/*
 * Writes a record as one JSON object on a line and reads such lines back without a general JSON
 * library. Encoding goes through a writer that places braces and commas and leaves out empty
 * fields. Decoding moves one cursor over the line and hands each member name to a callback that
 * must consume the value. A false from any step ends the line's decoding, since the cursor may
 * then stand in the middle of a value. The name tables serve both directions, so a new result or
 * cause needs its row there to survive a round trip.
 */
#include "activity/activity_json.h"

#include "engine/name_escaping.h"
#include "engine/name_text.h"

#include <array>
#include <cstdio>

namespace
{

// A value and its name in the journal.
template <typename Value> struct Named {
    Value value;
    std::string_view name;
};

constexpr Named<ActivityResult> kResultNames[] = {
    {ActivityResult::Moved, "moved"},
    {ActivityResult::CopiedNotDeleted, "copied-not-deleted"},
    {ActivityResult::NotCopied, "not-copied"},
    {ActivityResult::Waiting, "waiting"},
};

constexpr Named<WaitCause> kCauseNames[] = {
    {WaitCause::BeingWritten, "being-written"},
    {WaitCause::NotYetQuiet, "not-quiet"},
};

// Gives an empty name for a value without a row, and ObjectWriter::text then leaves the field out.
// A line without a result is refused on reading, so each result needs its row.
template <typename Value, std::size_t N>
std::string_view nameOf(const Named<Value> (&table)[N], Value value)
{
    for (const Named<Value>& row : table) {
        if (row.value == value)
            return row.name;
    }
    return {};
}

// Sets value to the one named name; false when no row has that name.
template <typename Value, std::size_t N>
bool valueNamed(const Named<Value> (&table)[N], std::string_view name, Value& value)
{
    for (const Named<Value>& row : table) {
        if (row.name == name) {
            value = row.value;
            return true;
        }
    }
    return false;
}

// Writing.

void appendString(std::string& out, std::string_view text)
{
    out += '"';
    // The escaping works on the displayed form: a stray byte FF becomes \xFF there, and its
    // backslash is then doubled to \\xFF in the line.
    for (const char c : displayedText(text)) {
        // Where char is signed, the bytes of a UTF-8 character are negative and would pass for
        // control characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            std::array<char, 8> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\u%04X", unsigned(byte));
            out += escaped.data();
        } else {
            out += c;
        }
    }
    out += '"';
}

// Writes the opening brace when made and the closing one when destroyed, so its scope decides
// where the object ends. It keeps a reference to the output, which must outlive it. A copy would
// close the same object twice, hence no copying.
class ObjectWriter
{
public:
    explicit ObjectWriter(std::string& out) : m_out(out) { m_out += '{'; }
    ~ObjectWriter() { m_out += '}'; }
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    // Writes the comma, the name and the colon, then returns the output. The caller must append
    // exactly one value before the next field, or the line is no longer valid JSON.
    std::string& field(std::string_view name)
    {
        if (!m_first)
            m_out += ',';
        m_first = false;
        appendString(m_out, name);
        m_out += ':';
        return m_out;
    }
    // Leaving out an empty text loses nothing, because the reader starts from a record whose texts
    // are empty. The same holds for zero in number.
    void text(std::string_view name, std::string_view value)
    {
        if (!value.empty())
            appendString(field(name), value);
    }
    void number(std::string_view name, std::uint64_t value)
    {
        if (value != 0)
            field(name) += std::to_string(value);
    }

private:
    std::string& m_out;
    bool m_first = true;
};

// Reading: a small JSON reader over one line, enough for the records and
// for skipping any value they do not know.

class Reader
{
public:
    // Keeps a view only, so the text must outlive the reader.
    explicit Reader(std::string_view text) : m_text(text) {}

    bool atEnd()
    {
        skipSpace();
        return m_at == m_text.size();
    }
    bool take(char c)
    {
        skipSpace();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    // On false, out may hold the part read so far. Callers drop the whole record then.
    bool string(std::string& out)
    {
        out.clear();
        if (!take('"'))
            return false;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at++];
            if (c == '"')
                return true;
            // JSON wants control characters escaped, so a raw one inside a string refuses the
            // line.
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last byte has no character to read after it.
            if (m_at == m_text.size())
                return false;
            const char e = m_text[m_at++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u':
                if (!escapedCharacter(out))
                    return false;
                break;
            default:
                return false;
            }
        }
        return false;
    }
    // Reads unsigned whole digits only. A minus sign gives false at once; 12.5 gives 12 and leaves
    // .5, which the caller refuses when it looks for a comma or a closing brace.
    bool number(std::uint64_t& out)
    {
        skipSpace();
        const std::size_t start = m_at;
        out = 0;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') {
            const auto digit = std::uint64_t(m_text[m_at++] - '0');
            // Tests before multiplying, as the product could wrap. With out at 1844674407370955161
            // a digit 5 still fits, giving the largest 64-bit value, while a digit 6 is refused.
            if (out > (UINT64_MAX - digit) / 10)
                return false;
            out = out * 10 + digit;
        }
        return m_at > start;
    }
    bool boolean(bool& out)
    {
        if (word("true"))
            out = true;
        else if (word("false"))
            out = false;
        else
            return false;
        return true;
    }
    // Any value, passed over; nesting is bounded so that no line can
    // exhaust the stack.
    bool skipValue(int depth = 0)
    {
        // The outermost value has depth 0, so a value inside 32 others is still passed over and
        // one inside 33 refuses the line.
        if (depth > 32)
            return false;
        skipSpace();
        if (m_at == m_text.size())
            return false;
        std::string text;
        // The first character alone tells the kind of value. The nested kinds come back here
        // through members and elements with the depth raised by one.
        switch (m_text[m_at]) {
        case '"':
            return string(text);
        case '{':
            return members([&](const std::string&) { return skipValue(depth + 1); });
        case '[':
            return elements([&] { return skipValue(depth + 1); });
        case 't':
        case 'f': {
            bool ignored = false;
            return boolean(ignored);
        }
        case 'n':
            return word("null");
        default:
            return skipNumber();
        }
    }
    // An object, each member handed to onMember(name), which reads its
    // value.
    template <typename OnMember> bool members(OnMember onMember)
    {
        if (!take('{'))
            return false;
        // The empty object is settled here because the loop needs a name at the start and after
        // each comma. That also refuses a comma before the closing brace. Names that occur twice
        // are handed over twice.
        if (take('}'))
            return true;
        std::string name;
        do {
            if (!string(name) || !take(':') || !onMember(name))
                return false;
        } while (take(','));
        return take('}');
    }
    template <typename OnElement> bool elements(OnElement onElement)
    {
        if (!take('['))
            return false;
        if (take(']'))
            return true;
        do {
            if (!onElement())
                return false;
        } while (take(','));
        return take(']');
    }

private:
    void skipSpace()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' ||
                                        m_text[m_at] == '\r' || m_text[m_at] == '\n'))
            ++m_at;
    }
    // Moves the cursor only on a match. It does not look at what follows: for "trueX" the X stays
    // unread and the caller's next take fails on it.
    bool word(std::string_view w)
    {
        skipSpace();
        if (m_text.substr(m_at, w.size()) != w)
            return false;
        m_at += w.size();
        return true;
    }
    // Only finds where a number ends and does not check its form, since the value is thrown away.
    // A character that starts no value gives an empty run and so false.
    bool skipNumber()
    {
        const std::size_t start = m_at;
        while (m_at < m_text.size() &&
               std::string_view("+-0123456789.eE").find(m_text[m_at]) != std::string_view::npos)
            ++m_at;
        return m_at > start;
    }
    bool hexUnit(std::uint32_t& unit)
    {
        // The cursor never passes the end of the text, so this subtraction cannot wrap.
        if (m_text.size() - m_at < 4)
            return false;
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = m_text[m_at++];
            const int value = h >= '0' && h <= '9'   ? h - '0'
                              : h >= 'a' && h <= 'f' ? h - 'a' + 10
                              : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                     : -1;
            if (value < 0)
                return false;
            // Each digit shifts the earlier ones up by four bits: 00E9 ends as 14 * 16 + 9 = 233.
            unit = unit * 16 + std::uint32_t(value);
        }
        return true;
    }
    // After "\u": one character, a surrogate pair taken together; a lone
    // surrogate is refused.
    bool escapedCharacter(std::string& out)
    {
        std::uint32_t code = 0;
        if (!hexUnit(code) || (code >= 0xDC00 && code <= 0xDFFF))
            return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (m_text.substr(m_at, 2) != "\\u")
                return false;
            m_at += 2;
            if (!hexUnit(low) || low < 0xDC00 || low > 0xDFFF)
                return false;
            // Each half carries ten bits. D83D gives 3D, shifted to F400, and DE00 gives 200; with
            // 10000 added the code is 1F600 (all hexadecimal).
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
        return true;
    }
    std::string_view m_text;
    // The next unread byte, at most the size of the text.
    std::size_t m_at = 0;
};

bool readFailedCopy(Reader& reader, FailedCopy& failed)
{
    return reader.members([&](const std::string& name) {
        if (name == "path")
            return reader.string(failed.path);
        if (name == "reason")
            return reader.string(failed.reason);
        if (name == "backup")
            return reader.boolean(failed.backup);
        return reader.skipValue();
    });
}

// For an unsigned Value, Value(-1) is its largest number. In 32 bits 4294967295 is taken, while
// 4294967296 refuses the line instead of being cut to 0. The target is unchanged on false.
template <typename Value> bool readSmall(Reader& reader, Value& out)
{
    std::uint64_t value = 0;
    if (!reader.number(value) || value > std::uint64_t(Value(-1)))
        return false;
    out = Value(value);
    return true;
}

// Reads the value that belongs to name. False means the value has the wrong kind or is malformed,
// and the whole line is then dropped. When a name occurs twice, a text or number keeps the last
// value, while the lists grow.
bool readMember(Reader& reader, const std::string& name, ActivityRecord& record, bool& knownResult)
{
    std::string text;
    if (name == "time")
        return reader.string(record.time);
    if (name == "source")
        return reader.string(record.source);
    if (name == "size")
        return reader.number(record.size);
    if (name == "result") {
        if (!reader.string(text))
            return false;
        // An unknown name is still well-formed JSON, so reading goes on; decodedRecord refuses the
        // line afterwards by this flag.
        knownResult = valueNamed(kResultNames, text, record.result);
        return true;
    }
    // push_back returns nothing, so the comma expression supplies the true that lets elements go
    // on.
    if (name == "reached")
        return reader.elements(
            [&] { return reader.string(text) && (record.reached.push_back(text), true); });
    if (name == "backup")
        return reader.string(record.backup);
    if (name == "failed")
        return reader.elements([&] {
            // A new one for each element, so a member missing here does not keep the previous
            // element's value.
            FailedCopy failed;
            return readFailedCopy(reader, failed) && (record.failed.push_back(failed), true);
        });
    if (name == "deleteError")
        return reader.string(record.deleteError);
    if (name == "wait") {
        if (!reader.string(text))
            return false;
        // An unknown cause does not refuse the line: the record keeps the cause it had,
        // BeingWritten by default.
        valueNamed(kCauseNames, text, record.wait.cause);
        return true;
    }
    if (name == "holder")
        return reader.string(record.wait.holder);
    if (name == "process")
        return readSmall(reader, record.wait.process);
    if (name == "quietMs")
        return readSmall(reader, record.wait.quietMs);
    return reader.skipValue();
}

} // namespace

std::string encodedRecord(const ActivityRecord& record)
{
    std::string line;
    {
        // The inner block destroys the writer, and so writes the closing brace, before the newline
        // is added.
        ObjectWriter object(line);
        object.text("time", record.time);
        object.text("source", record.source);
        object.number("size", record.size);
        object.text("result", nameOf(kResultNames, record.result));
        if (!record.reached.empty()) {
            // This is the same string the writer holds. The writer counts commas between fields
            // only, so the array places its own.
            std::string& out = object.field("reached");
            out += '[';
            for (std::size_t i = 0; i < record.reached.size(); ++i) {
                if (i > 0)
                    out += ',';
                appendString(out, record.reached[i]);
            }
            out += ']';
        }
        object.text("backup", record.backup);
        if (!record.failed.empty()) {
            std::string& out = object.field("failed");
            out += '[';
            for (std::size_t i = 0; i < record.failed.size(); ++i) {
                if (i > 0)
                    out += ',';
                // Destroyed at the end of each pass, which closes this object before the next
                // comma or the closing bracket.
                ObjectWriter failed(out);
                failed.text("path", record.failed[i].path);
                failed.text("reason", record.failed[i].reason);
                if (record.failed[i].backup)
                    failed.field("backup") += "true";
            }
            out += ']';
        }
        object.text("deleteError", record.deleteError);
        if (record.result == ActivityResult::Waiting) {
            object.text("wait", nameOf(kCauseNames, record.wait.cause));
            object.text("holder", record.wait.holder);
            object.number("process", record.wait.process);
            object.number("quietMs", record.wait.quietMs);
        }
    }
    line += '\n';
    return line;
}

std::optional<ActivityRecord> decodedRecord(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    Reader reader(line);
    ActivityRecord record;
    bool knownResult = false;
    // The line counts only when the object is closed and nothing but white space follows it, so
    // two objects on one line are refused.
    if (!reader.members([&](const std::string& name) {
            return readMember(reader, name, record, knownResult);
        }) ||
        !reader.atEnd() || !knownResult || record.time.empty() || record.source.empty())
        return std::nullopt;
    // Members may come in any order, so the wait fields are read before the result is sure to be
    // known. They are cleared here for a record that does not wait.
    if (record.result != ActivityResult::Waiting)
        record.wait = {};
    return record;
}

std::vector<ActivityRecord> decodedRecords(std::string_view text)
{
    std::vector<ActivityRecord> records;
    std::size_t start = 0;
    // Only whole lines: a last line without its "\n" may still be written.
    for (std::size_t end = text.find('\n'); end != std::string_view::npos;
         start = end + 1, end = text.find('\n', start)) {
        // The piece excludes the newline. An empty line holds no object and is skipped like any
        // other that fails.
        if (std::optional<ActivityRecord> record = decodedRecord(text.substr(start, end - start)))
            records.push_back(std::move(*record));
    }
    return records;
}
