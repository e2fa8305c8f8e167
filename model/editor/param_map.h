#pragma once
// A text-to-text map that keeps its keys in the order they were first added.
// Block parameters are few (one to three keys), so a flat list beats hashing,
// and the order is part of how programs are stored.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ParamMap {
  public:
    using Entry = std::pair<std::string, std::string>;

    ParamMap() = default;
    // Later entries with an earlier key replace its value.
    ParamMap(std::initializer_list<Entry> entries);

    // Replaces the value of a present key in place, else appends the key.
    void Set(std::string key, std::string value);
    // Null when the key is absent. Inline: every block start reads its
    // parameters, and a key of another length is passed over unread.
    const std::string* Find(std::string_view key) const {
        for (const auto& entry : entries_) {
            if (std::string_view(entry.first) == key) return &entry.second;
        }
        return nullptr;
    }
    // Throws std::out_of_range naming the key when it is absent.
    const std::string& At(std::string_view key) const {
        if (const std::string* value = Find(key)) return *value;
        ThrowAbsent(key);
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const ParamMap&) const = default;

  private:
    [[noreturn]] static void ThrowAbsent(std::string_view key);

    std::vector<Entry> entries_;
};
