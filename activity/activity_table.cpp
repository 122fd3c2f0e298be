/*
 * Lays records out as plain text in two passes: the first collects the cells and finds each
 * column's widest one, the second pads to those widths. The headings are the first line of cells,
 * so they take part in the widths like the rest.
 */
#include "activity/activity_table.h"

#include "activity/activity_rows.h"

#include <algorithm>
#include <array>

namespace
{

constexpr std::size_t kColumns = 5;
using Cells = std::array<std::string, kColumns>;

// Counts the bytes that start a UTF-8 character and passes over those of the form 10xxxxxx. An é
// is C3 A9 and counts as 1, where size() would give 2 and shift the columns.
std::size_t characterCount(const std::string& text)
{
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace

std::string activityTable(const std::vector<ActivityRecord>& records, Language language)
{
    if (records.empty())
        return std::string(texts::of(TextId::NoActivityYet, language)) + '\n';
    std::vector<Cells> lines;
    lines.push_back({std::string(texts::of(TextId::ColumnTime, language)),
                     std::string(texts::of(TextId::ColumnFile, language)),
                     std::string(texts::of(TextId::ColumnResult, language)),
                     std::string(texts::of(TextId::ColumnWhere, language)),
                     std::string(texts::of(TextId::ColumnWhy, language))});
    for (const ActivityRecord& record : records) {
        ActivityRow row = activityRow(record, language);
        lines.push_back({std::move(row.time), std::move(row.file), std::move(row.result),
                         std::move(row.where), std::move(row.why)});
    }
    std::array<std::size_t, kColumns> widths{};
    for (const Cells& cells : lines) {
        for (std::size_t c = 0; c < kColumns; ++c)
            widths[c] = std::max(widths[c], characterCount(cells[c]));
    }
    std::string table;
    for (const Cells& cells : lines) {
        std::string line;
        for (std::size_t c = 0; c < kColumns; ++c) {
            if (c > 0)
                line += "  ";
            line += cells[c];
            // The width is the largest count in the column, so the difference is never negative.
            // The last column needs no padding.
            if (c + 1 < kColumns)
                line.append(widths[c] - characterCount(cells[c]), ' ');
        }
        // An empty last cell leaves no blanks behind.
        line.erase(line.find_last_not_of(' ') + 1);
        table += line + '\n';
    }
    return table;
}
