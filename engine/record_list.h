#pragma once

#include "engine/list_record.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

// One engine list: its records, the stored count that bounds positions, the
// cursor of its emptying loop, and the loose values that position 0 reads
// and writes (kept as one record outside the list).
struct RecordList {
    std::vector<ListRecord> records;
    std::int32_t count = 0;
    std::int32_t cursor = 0;
    ListRecord loose;

    std::int32_t actualLength() const { return static_cast<std::int32_t>(records.size()); }
    void syncCount() { count = actualLength(); }

    // The record a read at the position sees: the loose record at 0, null
    // beyond the stored count or below 1 (the read gives the empty value).
    const ListRecord* readable(std::int32_t position) const
    {
        if (position == 0)
            return &loose;
        if (position < 1 || position > count || position > actualLength())
            return nullptr;
        return &records[static_cast<std::size_t>(position - 1)];
    }
    // The record a write at the position changes, or null when it is ignored.
    ListRecord* writable(std::int32_t position)
    {
        if (position == 0)
            return &loose;
        if (position < 1 || position > count || position > actualLength())
            return nullptr;
        return &records[static_cast<std::size_t>(position - 1)];
    }

    // Reads one field (a member function of ListRecord) at the position.
    template <typename Getter> auto read(std::int32_t position, Getter getter) const
    {
        using Value = std::decay_t<decltype((std::declval<const ListRecord&>().*getter)())>;
        const ListRecord* record = readable(position);
        return record != nullptr ? Value((record->*getter)()) : Value{};
    }
    template <typename Setter, typename Value>
    void write(std::int32_t position, Setter setter, const Value& value)
    {
        if (ListRecord* record = writable(position))
            (record->*setter)(value);
    }

    // Empties the list last entry first, the cursor counting down from the
    // stored count; an empty stored count leaves everything as it is.
    void empty()
    {
        if (count <= 0)
            return;
        for (cursor = count; cursor >= 1; --cursor) {
            if (cursor <= actualLength())
                records.erase(records.begin() + (cursor - 1));
        }
        cursor = 0;
        syncCount();
        // A big file list of the last run gives its memory back.
        if (records.empty())
            records.shrink_to_fit();
    }

    // Keeps no room beyond the records: a list a run filled stays as it
    // is until the next run, read by the window.
    void fitToSize() { records.shrink_to_fit(); }

    std::int32_t append(ListRecord record)
    {
        records.push_back(std::move(record));
        syncCount();
        return count;
    }

    std::int32_t removeAt(std::int32_t position)
    {
        if (position < 1 || position > count || position > actualLength())
            return count;
        records.erase(records.begin() + (position - 1));
        syncCount();
        return count;
    }
};
