#pragma once
// A scene's actors by id (the actor object's name, a GUID text), in the order
// they were entered. That order is part of the table: the stage's fixed actor
// order sorts by place among siblings and keeps it for equal places. A scene
// holds at most a few dozen actors, so a look-up scans the entries.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/ref.h"

class KActor;

class KActorTable {
  public:
    struct Entry {
        std::string id;
        engine::Ref<KActor> actor;
    };

    // The actor under id; null when there is none or it has been destroyed.
    KActor* Find(const std::string& id) const {
        size_t i = IndexOf(id);
        return i < entries_.size() ? entries_[i].actor.get() : nullptr;
    }
    bool Contains(const std::string& id) const { return IndexOf(id) < entries_.size(); }

    // Enters actor under id, or replaces the actor already there in its place.
    void Set(const std::string& id, engine::Ref<KActor> actor) {
        size_t i = IndexOf(id);
        if (i < entries_.size())
            entries_[i].actor = std::move(actor);
        else
            entries_.push_back({id, std::move(actor)});
    }
    // False when id was not in the table.
    bool Remove(const std::string& id) {
        size_t i = IndexOf(id);
        if (i == entries_.size()) return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    // A new table of every entry but the one under id.
    KActorTable Without(const std::string& id) const {
        KActorTable rest;
        for (const Entry& entry : entries_)
            if (entry.id != id) rest.entries_.push_back(entry);
        return rest;
    }
    void Clear() { entries_.clear(); }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    // The entry's index; size() when id is not in the table.
    size_t IndexOf(const std::string& id) const {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& entry) { return entry.id == id; });
        return static_cast<size_t>(it - entries_.begin());
    }

    std::vector<Entry> entries_;
};
