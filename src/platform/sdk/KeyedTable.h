#pragma once
// A small table of event parameters that keeps its entries in the order they were added, with each
// key at most once. Event tables hold a handful of entries, so lookups are linear.

#include "platform/sdk/EventValue.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

template <class Key>
class KeyedTable {
public:
    using Entry = std::pair<Key, EventValue>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    KeyedTable() = default;
    // A key given twice keeps its last value (in the place where it first appeared).
    KeyedTable(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) Set(e.first, e.second);
    }

    // Adds a new entry; false, and the table unchanged, when the key is already present.
    bool Add(Key key, EventValue value) {
        if (Find(key)) return false;
        _entries.emplace_back(std::move(key), std::move(value));
        return true;
    }
    // Adds the entry or replaces the value of the one already there.
    void Set(const Key& key, EventValue value) {
        for (Entry& e : _entries)
            if (e.first == key) {
                e.second = std::move(value);
                return;
            }
        _entries.emplace_back(key, std::move(value));
    }
    template <class K>
    const EventValue* Find(const K& key) const {
        for (const Entry& e : _entries)
            if (e.first == key) return &e.second;
        return nullptr;
    }

    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    friend bool operator==(const KeyedTable&, const KeyedTable&) = default;

private:
    std::vector<Entry> _entries;
};

// The text-keyed table that analytics sinks and the ad-mediation SDK's event log take.
using EventParameters = KeyedTable<std::string>;

} // namespace Engine
