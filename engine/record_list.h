#pragma once

#include "engine/list_record.h"

#include <QtGlobal>

#include <vector>

// One engine list: its records, the stored count that bounds positions, the
// cursor of its emptying loop, and the loose values that position 0 reads
// and writes (kept as one record outside the list).
struct RecordList {
    std::vector<ListRecord> records;
    qint32 count = 0;
    qint32 cursor = 0;
    ListRecord loose;

    qint32 actualLength() const { return static_cast<qint32>(records.size()); }
    void syncCount() { count = actualLength(); }

    // The record a read at the position sees: the loose record at 0, null
    // beyond the stored count or below 1 (the read gives the empty value).
    const ListRecord* readable(qint32 position) const
    {
        if (position == 0)
            return &loose;
        if (position < 1 || position > count || position > actualLength())
            return nullptr;
        return &records[static_cast<size_t>(position - 1)];
    }
    // The record a write at the position changes, or null when it is ignored.
    ListRecord* writable(qint32 position)
    {
        if (position == 0)
            return &loose;
        if (position < 1 || position > count || position > actualLength())
            return nullptr;
        return &records[static_cast<size_t>(position - 1)];
    }

    // Reads one field (a member function of ListRecord) at the position.
    template <typename Getter> auto read(qint32 position, Getter getter) const
    {
        using Value = std::decay_t<decltype((std::declval<const ListRecord&>().*getter)())>;
        const ListRecord* record = readable(position);
        return record != nullptr ? Value((record->*getter)()) : Value{};
    }
    template <typename Setter, typename Value>
    void write(qint32 position, Setter setter, const Value& value)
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
    }

    qint32 append(ListRecord record)
    {
        records.push_back(std::move(record));
        syncCount();
        return count;
    }

    qint32 removeAt(qint32 position)
    {
        if (position < 1 || position > count || position > actualLength())
            return count;
        records.erase(records.begin() + (position - 1));
        syncCount();
        return count;
    }
};
