#pragma once
// The parts of one body and what each wears. Every item type of the item table
// has a part object on the body, its direct child "kid_" + type with a skinned
// mesh renderer on the layer DRESS_BODY_LAYER (the face types get one too,
// which stays unused). A part without an entry in selectDress wears nothing:
// its object is hidden and keeps its last mesh.
#include <map>
#include <string>
#include <vector>

#include "dressup/dress_up_tables.h"
#include "dressup/mesh_manager.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace Zorvat::DressUP {

inline constexpr const char* PART_PREFIX = "kid_";
inline constexpr int DRESS_BODY_LAYER = 9;  // "DressBody"

class DressOperation {
  public:
    // Prepares the parts of every item type of items.
    DressOperation(MeshManager& meshManager, engine::GameObject& parent,
                   const DressUpItemManager& items);

    MeshManager& meshManager;
    engine::Ref<engine::GameObject> parent;
    std::map<std::string, engine::Ref<engine::GameObject>> partDic;  // by part type
    std::map<std::string, std::string> selectDress;                  // part type -> item id

    // Finds or makes the body's part object of each type.
    void CreatePart(const std::vector<std::string>& types);
    // Puts the item on its part. An id not in the table is a std::out_of_range
    // before anything changes; a part model that cannot be put on is logged
    // and the part, shown, keeps its mesh (false).
    bool DressUpWithId(const std::string& id);
    // Hides the part and forgets what it wore.
    void DefaultDress(const std::string& part);
    // The id the part wears, or "".
    std::string GetCurrent(const std::string& part) const;

  private:
    const DressUpItemManager& items_;
};

}  // namespace Zorvat::DressUP
