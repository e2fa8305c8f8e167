/*
 * Builds the map by linear search, so a key keeps its first position however often its value is
 * replaced.
 */
#include "model/editor/param_map.h"

#include <stdexcept>

ParamMap::ParamMap(std::initializer_list<Entry> entries) {
    // Through Set, the entries a=1, b=2, a=3 become a=3, b=2.
    for (const auto& [key, value] : entries) Set(key, value);
}

void ParamMap::Set(std::string key, std::string value) {
    for (auto& entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::move(key), std::move(value));
}

void ParamMap::ThrowAbsent(std::string_view key) {
    throw std::out_of_range("The given key '" + std::string(key) + "' was not present");
}
