/*
 * Fills the shelf from the open project's character records and leads from it into the dress-up
 * room. Init drops the cells it made before, builds new ones from the template and puts the add
 * button back behind them; the items list is what tells those cells from the fixed ones. Awake
 * names the two fixed cells and ties the add button to EnterDress, which locks the button and
 * leaves the scene switch to a callback one frame later.
 */
#include "creation/screen/library/ui_character_panel.h"

#include "creation/controller/stage_sounds.h"
#include "creation/screen/library/material_cells.h"
#include "engine/core/log.h"
#include "engine/files/resources.h"
#include "framework/core/scene_controller.h"
#include "framework/core/scene_manager.h"
#include "framework/core/timer_helper.h"
#include "framework/ui/ui_button.h"
#include "projects/path_helper.h"

namespace {

// Null when the parent, the child of that name or its item component is missing, so a shelf that
// lacks one fixed cell still names the other.
ActorMaterialItem* FixedCell(engine::GameObject* parent, const char* name) {
    engine::Transform* cell = parent ? parent->transform().Find(name) : nullptr;
    return cell ? cell->gameObject()->GetComponent<ActorMaterialItem>() : nullptr;
}

}  // namespace

void UICharacterPanel::Awake() {
    SetDefaultItem();
    if (!addBtn) return;
    engine::Ref<UICharacterPanel> self = this;
    addBtn->onClick().AddListener([self] {
        if (self) self->EnterDress();
    });
}

void UICharacterPanel::SetDefaultItem() {
    if (ActorMaterialItem* first = FixedCell(parent.get(), DEFAULT0)) first->SetName("default0");
    if (ActorMaterialItem* second = FixedCell(parent.get(), DEFAULT1)) second->SetName("default1");
}

void UICharacterPanel::RemoveAll() {
    // Only cells made by Init are in the list, so the fixed cells survive a refill.
    for (const engine::Ref<ActorMaterialItem>& item : items)
        if (item) engine::DestroyImmediate(item->gameObject());
    items.clear();
}

void UICharacterPanel::Init(
    const std::vector<std::shared_ptr<Zorvat::Def::ActorBaseInfo>>& actors) {
    RemoveAll();
    engine::GameObject* container = parent.get();
    // Records 0 and 1 belong to the fixed cells: five records give new cells for 2, 3 and 4, and
    // two records or fewer give none.
    for (size_t i = 2; container && i < actors.size(); ++i) {
        const Zorvat::Def::ActorBaseInfo* record = actors[i].get();
        engine::GameObject* cell =
            engine::Resources::InstantiateTemplate(itemPrefab, &container->transform());
        ActorMaterialItem* item = cell ? cell->GetComponent<ActorMaterialItem>() : nullptr;
        // An instance without the item component is of no use on the shelf, so it is destroyed
        // before the next record is tried.
        if (!item) {
            if (cell) engine::DestroyImmediate(cell);
            continue;
        }
        const std::string name = record ? record->name : std::string();
        cell->name = name;
        cell->SetActive(true);
        // A name that is no plain file name has no icon to show.
        try {
            item->SetIcon(PathHelper::ActorPreviewPath(name));
        } catch (const projects::UnsafePathError& error) {
            engine::Log::Error("The character {} has no icon: {}", name, error.what());
        }
        item->SetName(name);
        item->SetNewLabel(record && record->isNewCreate);
        items.emplace_back(item);
    }
    SetAddBtn();
}

void UICharacterPanel::SetAddBtn() {
    if (addBtn) addBtn->transform().SetAsLastSibling();
}

void UICharacterPanel::EnterDress() {
    if (addBtn) {
        if (!addBtn->interactable()) return;
        addBtn->SetInteractable(false);
    }
    if (sounds) sounds->PlayEffect(ENTER_DRESS_SOUND);
    engine::Ref<UICharacterPanel> self = this;
    TimerHelper::GetInstance()->WaitFrame(1, [self] {
        SceneController::GetInstance()->showMaterialPanel = true;
        Zorvat::Common::SceneManager::GetInstance()->LoadScene(
            Zorvat::Common::SceneManager::DRESS_UP);
        // The switch completes on a later frame: the project is saved before
        // the room replaces this screen.
        if (self && self->save) self->save();
    });
}
