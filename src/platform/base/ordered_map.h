#pragma once

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

namespace dw {

/// A small map that keeps insertion order, for what is saved or shown. Lookups are linear, and adding or erasing
/// moves the entries, as in a vector.
template <class Key, class Value>
class ordered_map {
public:
    using entry = std::pair<Key, Value>;

    /// Null when the key is missing.
    const Value* find(const Key& key) const {
        for (const entry& each : m_entries)
            if (each.first == key) return &each.second;
        return nullptr;
    }
    Value* find(const Key& key) { return const_cast<Value*>(std::as_const(*this).find(key)); }
    bool contains(const Key& key) const { return find(key) != nullptr; }

    Value get(const Key& key, Value fallback = {}) const {
        const Value* found = find(key);
        return found ? *found : fallback;
    }

    Value& operator[](const Key& key) {
        Value* found = find(key);
        return found ? *found : m_entries.emplace_back(key, Value{}).second;
    }

    /// False, changing nothing, when the key is there already.
    bool add(const Key& key, Value value) {
        if (contains(key)) return false;
        m_entries.emplace_back(key, std::move(value));
        return true;
    }

    bool erase(const Key& key) {
        return std::erase_if(m_entries, [key](const entry& each) { return each.first == key; }) > 0;
    }

    void clear() { m_entries.clear(); }
    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }
    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::vector<entry> m_entries;
};

template <class List, class Value>
bool contains(const List& list, const Value& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

/// Appends a value that the list lacks, which makes a vector a set in insertion order. False when it was there.
template <class Value>
bool add_once(std::vector<Value>& list, std::type_identity_t<Value> value) {
    if (contains(list, value)) return false;
    list.push_back(std::move(value));
    return true;
}

}  // namespace dw
