/*
 * Turns a category's ids into list entries and a chosen entry into calls on the dresser. Init
 * stores the services first, because loading the ids and building the entries both read them, and
 * loads the ids before InitItems walks them. A choice then reaches the subclass's OnItemSelect,
 * which for hair, clothes and jewels puts the default parts back before dressing the new ones.
 */
#include "screens/dressup/dress_categories.h"

#include "dressup/actor_dress_up_manager.h"
#include "dressup/dress_up_tables.h"
#include "engine/core/transform.h"
#include "engine/files/resources.h"
#include "engine/ui/rect_transform.h"

void Category::Init(std::shared_ptr<DressRoomServices> dressServices) {
    services_ = std::move(dressServices);
    if (engine::Transform* contents = gameObject()->transform().Find("Viewport/Contents"))
        parent = contents->gameObject();
    LoadItemIds();
    if (ListView* list = listMain.get())
        list->onItemSelected = [this](ListViewItem* item) { OnItemSelect(item); };
    InitItems();
}

void Category::LoadItemIds() {
    itemIds = dressup::ListedIds(category(), DressUpConfig::GetIdsFromCategory(category()),
                                 services().items, services().suits);
}

void Category::InitItems() {
    ListView* list = listMain.get();
    engine::GameObject* contents = parent.get();
    if (!list || !contents) return;
    for (size_t i = 0; i < itemIds.size(); ++i) {
        engine::GameObject* entry =
            engine::Resources::InstantiateTemplate(ITEM_TEMPLATE, &contents->transform());
        auto* item = entry ? entry->GetComponent<ListViewItem>() : nullptr;
        // The index and id set below tie the entry to its place in itemIds, which is how a
        // selection finds its way back to an id.
        if (!item) continue;  // a missing template: the list stays short
        item->itemIndex = static_cast<int>(i);
        item->id = itemIds[i];
        item->SetIcon(GetIcon(itemIds[i]));
        list->AddItem(item);
    }
}

void Category::SelectItem(int index) {
    if (ListView* list = listMain.get()) list->SelectItem(index);
}

// ---- the four lists ----

void UIFace::OnItemSelect(ListViewItem* item) {
    // Nothing is reset for faces: an empty choice, or an id for which the suit table has no items,
    // leaves the face as it is.
    if (!item || item->id.empty()) return;
    const auto& suitItems = services().suits.GetItems(item->id);
    if (!suitItems) return;
    for (const std::string& id : *suitItems) services().dresser.DressFace(id);
}

std::string UIFace::GetIcon(const std::string& id) const {
    return "Textures/Icon/Faces/" + services().suits.GetIcon(id);
}

void UIHair::OnItemSelect(ListViewItem* item) {
    // The reset comes before the test, so a null item, an empty id or HAIR_DEFAULT ends with the
    // default hair.
    services().dresser.ResetToDefaultItem("hair");
    if (!item || item->id.empty() || item->id == HAIR_DEFAULT) return;
    services().dresser.DressUpWithID(item->id);
}

std::string UIHair::GetIcon(const std::string& id) const {
    return "Textures/Icon/Hairs/" + services().items.GetIcon(id);
}

void UICloth::OnItemSelect(ListViewItem* item) {
    // All three parts go back first because a suit need not fill each of them: if one with shoes
    // is followed by one without, the default shoes show and not the earlier pair.
    for (const char* part : {"shirt", "pant", "shoes"}) services().dresser.ResetToDefaultItem(part);
    if (!item || item->id.empty() || item->id == CLOTH_DEFAULT) return;
    const auto& suitItems = services().suits.GetItems(item->id);
    if (!suitItems) return;
    for (const std::string& id : *suitItems) services().dresser.DressUpWithID(id);
}

std::string UICloth::GetIcon(const std::string& id) const {
    return "Textures/Icon/Clothes/" + services().suits.GetIcon(id);
}

void UIJewelry::OnItemSelect(ListViewItem* item) {
    // A jewel is a single item but may sit in a different place from the last one, so all three
    // places are emptied first.
    for (const char* part : {"headJewelry", "backJewelry", "faceJewelry"})
        services().dresser.ResetToDefaultItem(part);
    if (!item || item->id.empty() || item->id == JEWELRY_DEFAULT) return;
    services().dresser.DressUpWithID(item->id);
}

std::string UIJewelry::GetIcon(const std::string& id) const {
    return "Textures/Icon/Jewelry/" + services().items.GetIcon(id);
}
