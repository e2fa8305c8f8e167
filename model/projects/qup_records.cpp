/*
 * Compares the records that hold shared pointers by content, since a defaulted comparison would
 * compare the addresses and call a reloaded project different from its equal original.
 */
#include "model/projects/qup_records.h"

#include <algorithm>

namespace Zorvat::Def {
namespace {

// Shared records are equal when what they point to is.
template <class T>
bool SameRecords(const std::vector<std::shared_ptr<T>>& a,
                 const std::vector<std::shared_ptr<T>>& b) {
    // Passing both ends makes lists of different length unequal. A null matches only another null.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x == y || (x && y && *x == *y); });
}

}  // namespace

bool SceneInfo::operator==(const SceneInfo& other) const {
    return name == other.name && defaultActorID == other.defaultActorID &&
           SameRecords(actors, other.actors) && skyboxName == other.skyboxName &&
           terianName == other.terianName;
}

bool MaterialLibInfo::operator==(const MaterialLibInfo& other) const {
    return SameRecords(actors, other.actors) && terians == other.terians &&
           skyboxes == other.skyboxes;
}

}  // namespace Zorvat::Def
