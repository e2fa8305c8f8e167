/*
 * Keeps the highlight of the items and the selection of the list in step. A click highlights the
 * item and then hands it to its list, which dims the previous one and reports the new one.
 * SelectItem does both halves from code.
 */
#include "framework/ui/list_view.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/files/resources.h"

void ListViewItem::Awake() {
    if (engine::Transform* child = transform().Find("Icon"))
        icon = engine::Ref<engine::Image>(child->gameObject()->GetComponent<engine::Image>());
}

void ListViewItem::SetSelected(bool value) {
    selected = value;
    onSelected(value);
}

void ListViewItem::onSelected(bool isSelected) {
    if (engine::Image* image = selectImage.get())
        image->color = glm::vec4(1.0f, 1.0f, 1.0f, isSelected ? 1.0f : transparent);
}

void ListViewItem::OnPointerClick(engine::PointerEventData&) {
    if (!selected) SetSelected(true);
    ListView* list = owner.get();
    // Clicking the current selection again does not call onItemSelected a second time.
    if (list && list->SelectedItem() != this) list->SetSelectedItem(this);
}

void ListViewItem::SetIcon(const std::string& iconName) {
    engine::Image* image = icon.get();
    if (!image) return;
    if (auto sprite = engine::Resources::Load<engine::Sprite>(iconName)) image->sprite = sprite;
}

// Does not highlight value; callers do that themselves. Null clears the selection and is reported
// too.
void ListView::SetSelectedItem(ListViewItem* value) {
    ListViewItem* previous = selectedItem.get();
    if (previous && previous != value) previous->SetSelected(false);
    selectedItem = engine::Ref<ListViewItem>(value);
    if (onItemSelected) onItemSelected(value);
}

void ListView::SelectItem(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) {
        engine::Log::Error("ListView: no item at {} of {}", index, items.size());
        return;
    }
    ListViewItem* item = items[static_cast<size_t>(index)].get();
    SetSelectedItem(item);
    if (item) item->SetSelected(true);
}

// The item must not be null. Its itemIndex is left to the caller.
void ListView::AddItem(ListViewItem* item) {
    item->owner = engine::Ref<ListView>(this);
    items.emplace_back(item);
}
