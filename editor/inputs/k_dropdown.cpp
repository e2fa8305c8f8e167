/*
 * Builds a popup grid of picture options from a template object and writes the chosen option's id
 * as the input's value. SetupTemplate checks the template and attaches a KDropdownItem that ties
 * its toggle, picture and icon together; CreatePopup relies on that entry when it copies the
 * template, makes the rows and fills them through AddItem. A click runs OnSelectItem, which sets
 * the value and hides the popup.
 */
#include "editor/inputs/k_dropdown.h"

#include <cstddef>

#include "engine/core/log.h"
#include "engine/files/resources.h"
#include "engine/ui/event_system.h"

namespace Zodur {

using engine::GameObject;

namespace {

std::shared_ptr<engine::Sprite> Picture(const std::string& path) {
    return path.empty() ? nullptr : engine::Resources::Load<engine::Sprite>(path);
}

// Walks up the parents from the object itself, so an object counts as at or below itself.
bool IsAtOrBelow(const GameObject& object, const GameObject& top) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject() == &top) return true;
    return false;
}

}  // namespace

// A copied item must work on its own picture and toggle, not on the template's; AddItem relies on
// this.
void KDropdownItem::OnInstantiated(const engine::InstantiateMap& map) {
    image = map.Remap(image);
    selectedIcon = map.Remap(selectedIcon);
    toggle = map.Remap(toggle);
    imageCanvasGroup = map.Remap(imageCanvasGroup);
}

void KDropdown::OnInstantiated(const engine::InstantiateMap& map) {
    popupTemplate = map.Remap(popupTemplate);
    itemRowTemplate = map.Remap(itemRowTemplate);
    captionImage = map.Remap(captionImage);
    itemImage = map.Remap(itemImage);
    itemSelectedIcon = map.Remap(itemSelectedIcon);
}

void KDropdown::Awake() {
    KInput::Awake();
    if (captionImage) captionImage->SetEnabled(captionImage->sprite != nullptr);
    // The templates stay switched off; CreatePopup switches on the copies it makes.
    if (popupTemplate) popupTemplate->SetActive(false);
    if (itemRowTemplate) itemRowTemplate->SetActive(false);
}

void KDropdown::AddOptions(const std::vector<OptionData>& added) {
    options.insert(options.end(), added.begin(), added.end());
}

void KDropdown::ClearOptions() {
    options.clear();
    // The list is empty by now, so the placeholder matches no option and the caption picture goes.
    SetValueField("?");
    RefreshShownValue();
}

void KDropdown::Set(const std::string& value, bool sendCallback) {
    // Ignored while there are no options; otherwise the value is not checked against them here.
    if (options.empty()) return;
    KInput::Set(value, sendCallback);
}

std::shared_ptr<engine::Sprite> KDropdown::ChosenPicture() const {
    // With duplicate ids the first option wins.
    for (const OptionData& option : options)
        if (option.id == value()) return Picture(option.image);
    return nullptr;
}

void KDropdown::RefreshShownValue() {
    if (!captionImage) {
        engine::Log::Error("Cannot refresh shown value without caption image object");
        return;
    }
    captionImage->sprite = ChosenPicture();
    captionImage->SetEnabled(captionImage->sprite != nullptr);
}

bool KDropdown::SetupTemplate() {
    // The base check comes first, before popupTemplate is dereferenced.
    if (!KInput::SetupTemplate()) return false;
    // Stays false unless every check below passes.
    validTemplate_ = false;
    GameObject& t = *popupTemplate;
    // The argument includes inactive objects, which matters because Awake switches the row
    // template off.
    auto* toggle = t.GetComponentInChildren<engine::Toggle>(true);
    auto invalid = [&](const char* why) {
        engine::Log::Error("The dropdown template is not valid. {} ({})", why, t.name);
        t.SetActive(false);
        return false;
    };
    // A toggle on the template itself would make the whole popup the item.
    if (!toggle || toggle->gameObject() == &t)
        return invalid(
            "The template must have a child GameObject with a Toggle component serving as the "
            "item.");
    GameObject& item = *toggle->gameObject();
    engine::Transform* parent = item.transform().parent();
    if (!parent || !engine::RectTransform::Of(*parent->gameObject()))
        return invalid(
            "The child GameObject with a Toggle component (the item) must have a "
            "RectTransform on its parent.");
    if (itemImage && !IsAtOrBelow(*itemImage->gameObject(), item))
        return invalid("The Item Image must be on the item GameObject or children of it.");
    auto* entry = item.GetComponent<KDropdownItem>();
    // An entry from an earlier run is reused, so the item does not get a second one.
    if (!entry) entry = item.AddComponent<KDropdownItem>();
    entry->image = itemImage.get();
    entry->toggle = toggle;
    entry->selectedIcon = itemSelectedIcon.get();
    if (itemImage) {
        GameObject& pictureObject = *itemImage->gameObject();
        auto* group = pictureObject.GetComponent<engine::CanvasGroup>();
        entry->imageCanvasGroup = group ? group : pictureObject.AddComponent<engine::CanvasGroup>();
    }
    validTemplate_ = true;
    return true;
}

void KDropdown::CreatePopup() {
    GameObject& t = *popupTemplate;
    GameObject* list = engine::Instantiate(t, t.transform().parent(), false);
    list->name = "Dropdown List";
    list->SetActive(true);
    SetPopup(list);
    auto* itemTemplateEntry = list->GetComponentInChildren<KDropdownItem>(true);
    if (!itemTemplateEntry) return;
    GameObject& itemTemplate = *itemTemplateEntry->gameObject();
    // Read before the item moves out of its row, because the move changes its parent.
    GameObject& rowTemplate = *itemTemplate.transform().parent()->gameObject();
    // The copies of a row are made empty; their items come one by one.
    itemTemplate.transform().SetParent(&list->transform(), false);
    // Both patterns are on while they are copied, so the copies start active.
    itemTemplate.SetActive(true);
    rowTemplate.SetActive(true);
    items_.clear();
    itemRows_.clear();
    for (std::size_t i = 0; i < options.size(); ++i) {
        // With 3 per row, index 7 falls in row 2, the third one. The max keeps an itemPerRow of 0
        // from dividing by zero.
        std::size_t row = i / static_cast<std::size_t>(std::max(1, itemPerRow));
        if (row >= itemRows_.size())
            itemRows_.emplace_back(engine::Instantiate(rowTemplate, &list->transform(), false));
        AddItem(options[i], itemTemplate, *itemRows_[row]);
    }
    // The patterns remain in the list but must not show as an extra row and item.
    rowTemplate.SetActive(false);
    itemTemplate.SetActive(false);
}

void KDropdown::AddItem(const OptionData& option, GameObject& itemTemplate, GameObject& row) {
    GameObject* object = engine::Instantiate(itemTemplate, &row.transform(), false);
    object->SetActive(true);
    object->name = "Item " + std::to_string(items_.size()) +
                   (option.id.empty() ? std::string() : ": " + option.id);
    auto* item = object->GetComponent<KDropdownItem>();
    item->id = option.id;
    engine::Toggle* toggle = item->toggle.get();
    if (toggle) toggle->SetIsOnWithoutNotify(false);
    if (engine::Image* picture = item->image.get()) {
        picture->sprite = Picture(option.image);
        picture->SetEnabled(picture->sprite != nullptr);
    }
    bool chosen = option.id == value();
    // Quiet, and done before the listener is added, so building the list does not count as a
    // choice.
    if (toggle) toggle->SetIsOnWithoutNotify(chosen);
    if (item->selectedIcon) item->selectedIcon->SetEnabled(chosen);
    if (toggle) {
        engine::Ref<KDropdown> self(this);
        // The listener checks both references, since the dropdown or the toggle may be gone when
        // it runs.
        engine::Ref<engine::Toggle> ref(toggle);
        // The listener keeps its own copy, because option only refers to an element of a list that
        // may change.
        std::string id = option.id;
        toggle->onValueChanged.AddListener([self, ref, id](bool) {
            if (self && ref) self->OnSelectItem(id, *ref);
        });
        if (chosen)
            if (auto* events = engine::EventSystem::current())
                events->SetSelectedGameObject(object);
    }
    items_.emplace_back(item);
}

// Runs on a change either way, so a tap on the chosen item, which switches it off, lands here too:
// it is switched back on, the same value is set again and the popup closes.
void KDropdown::OnSelectItem(const std::string& id, engine::Toggle& toggle) {
    // Switched on quietly: a notifying switch would come back here.
    if (!toggle.isOn()) toggle.SetIsOnWithoutNotify(true);
    Set(id, true);
    engine::Log::Info("Select: " + id);
    Hide();
}

// Only forgets the references; no object is destroyed here.
void KDropdown::DestroyPopupContent() {
    items_.clear();
    itemRows_.clear();
}

}  // namespace Zodur
