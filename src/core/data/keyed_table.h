#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dw {

/// The records of a table, found by key and walked in file order.
template <class Key, class Record>
class keyed_table {
public:
    /// Null when no record has the key.
    const Record* find(const Key& key) const {
        const auto found = m_index.find(key);
        return found == m_index.end() ? nullptr : &m_records[found->second];
    }
    bool contains(const Key& key) const { return m_index.contains(key); }

    /// A repeated key keeps its first place and takes the new record.
    void set(const Key& key, Record record) {
        const auto [entry, added] = m_index.try_emplace(key, m_records.size());
        if (added)
            m_records.push_back(std::move(record));
        else
            m_records[entry->second] = std::move(record);
    }

    /// Null for an empty table.
    const Record* last() const { return m_records.empty() ? nullptr : &m_records.back(); }
    auto begin() const { return m_records.begin(); }
    auto end() const { return m_records.end(); }
    std::size_t size() const { return m_records.size(); }
    bool empty() const { return m_records.empty(); }

private:
    std::vector<Record> m_records;
    std::unordered_map<Key, std::size_t> m_index;
};

}  // namespace dw
