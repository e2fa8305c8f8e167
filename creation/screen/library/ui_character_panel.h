#pragma once
// The character shelf at the top of the material library: the two built-in
// characters in the fixed cells "Default0" and "Default1", one cell for each
// further character of the open project (its icon from the project's folder,
// its "New" badge while it has not been placed), and the add button after
// them, which leads into the dress-up room.
//
// The shelf is built once a visit: a character dressed in the room comes back
// with a reopened project, and so with a new screen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "model/projects/qup_records.h"

class ActorMaterialItem;
class IStageSounds;
class UIButton;

class UICharacterPanel : public engine::Component {
  public:
    static constexpr const char* DEFAULT0 = "Default0";
    static constexpr const char* DEFAULT1 = "Default1";
    static constexpr int ENTER_DRESS_SOUND = 4002;

    std::string itemPrefab;  // the template of one cell
    engine::Ref<engine::GameObject> parent;
    engine::Ref<UIButton> addBtn;
    std::vector<engine::Ref<ActorMaterialItem>> items;
    std::shared_ptr<IStageSounds> sounds;
    // Saves the open project on the way out; false when it could not.
    std::function<bool()> save;

    // A cell per record from the third on, in order, then the add button.
    void Init(const std::vector<std::shared_ptr<Zorvat::Def::ActorBaseInfo>>& actors);
    void RemoveAll();
    // The fixed cells wear the built-in characters "default0" and "default1".
    void SetDefaultItem();
    void SetAddBtn();
    // To the dress-up room: the sound, a frame, the flag that opens the
    // library when the child comes back, the switch, the save. The add button
    // locks at once, so a second tap starts no second switch.
    void EnterDress();

  protected:
    void Awake() override;
};
