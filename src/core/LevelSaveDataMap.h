#pragma once

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/LevelSaveData.h"

/// Stage records by stage index, iterated in order of first insertion (the order the save file lists
/// them in). Records are shared with the game manager's list, so a change through either is seen by both.
class LevelSaveDataMap {
public:
    using Record = std::shared_ptr<LevelSaveData>;
    using Entry = std::pair<int, Record>;

    /// The record under `key`, or null.
    [[nodiscard]] Record Get(int key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : _entries[it->second].second;
    }
    [[nodiscard]] bool Contains(int key) const { return _index.contains(key); }
    /// Stores `record` under `key`; a replaced key keeps its place in the order.
    void Set(int key, Record record) {
        auto [it, inserted] = _index.try_emplace(key, _entries.size());
        if (inserted) {
            _entries.emplace_back(key, std::move(record));
        } else {
            _entries[it->second].second = std::move(record);
        }
    }
    void Clear() {
        _entries.clear();
        _index.clear();
    }
    [[nodiscard]] std::size_t Size() const { return _entries.size(); }
    [[nodiscard]] bool Empty() const { return _entries.empty(); }
    [[nodiscard]] auto begin() const { return _entries.begin(); }
    [[nodiscard]] auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
    std::unordered_map<int, std::size_t> _index;
};
