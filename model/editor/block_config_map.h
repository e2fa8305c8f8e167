#pragma once
// A map from block type to a value that enumerates its types in the order they
// were added: the toolbox lays out its blocks in that order, so it is part of
// what the map means. The tables hold a dozen types, so a flat list is enough.
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

template <class V>
class BlockTypeMap {
  public:
    using Entry = std::pair<std::string, V>;
    using value_type = Entry;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // A type already present throws std::invalid_argument naming it; the map is
    // left as it was, since one type with two looks has no right answer.
    void Add(std::string type, V value) {
        if (Contains(type))
            throw std::invalid_argument("block type \"" + type + "\" is already in the table");
        entries_.emplace_back(std::move(type), std::move(value));
    }
    // Null when the type is absent.
    const V* Find(std::string_view type) const {
        for (const auto& [key, value] : entries_)
            if (key == type) return &value;
        return nullptr;
    }
    // Throws std::out_of_range naming the type when it is absent.
    const V& At(std::string_view type) const {
        if (const V* value = Find(type)) return *value;
        throw std::out_of_range("no block type \"" + std::string(type) + "\" in the table");
    }
    bool Contains(std::string_view type) const { return Find(type) != nullptr; }

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

  private:
    std::vector<Entry> entries_;
};
