/*
 * Moves an actor's programs between stored events, the tabs and the one workspace they share.
 * SetSelectedItem is the hand-over point: the tab being left copies the workspace into itself
 * before the new tab loads its own copy there. Exporting makes the same save for the selected tab,
 * so edits still on screen are included. Clear drops the tabs without saving, so programs that are
 * still needed must be exported before it.
 */
#include "editor/tabs/event_panel.h"

#include <algorithm>

#include "editor/host/zodur_wrapper.h"
#include "editor/workspace/event_button.h"
#include "engine/core/guid.h"
#include "engine/files/resources.h"
#include "framework/audio/audio_effect_controller.h"

namespace Zodur {

namespace {

// A name that matches none of the four gives no type, which is how SaveEventData records a chooser
// without a choice.
std::optional<KEventType> EventTypeNamed(const std::string& name) {
    for (KEventType type : {KEventType::onEnterScene, KEventType::onActorClicked,
                            KEventType::onReceiveBroadcast, KEventType::onFace})
        if (name == KEventTypeName(type)) return type;
    return std::nullopt;
}

}  // namespace

// ---- a tab ----

void EventPanelItem::Setup(EventPanel& panel, const std::optional<KEvent>& event) {
    parentPanel_ = &panel;
    if (event) {
        id = event->id;
        type = event->type;
        // A stored scroll position is not restored: a reloaded tab starts at the top.
        workspaceData_ = {event->blocksData.value_or(std::vector<BlockData>{}), 0.0f};
    } else {
        id = engine::NewGuid();
        type = std::nullopt;
        workspaceData_ = {{}, 0.0f};
    }
    gameObject()->name = "EventItem: " + id;
    // Needs parentPanel_ and id set above: the number shown comes from the panel, which looks the
    // tab up by id.
    UpdateItem();
}

void EventPanelItem::Start() {
    if (!button) return;
    engine::Ref<EventPanelItem> self(this);
    button->onClick.AddListener([self] {
        if (self) self->OnClick();
    });
}

void EventPanelItem::OnClick() {
    if (AudioEffectController* effects = AudioEffectController::instance())
        effects->Play(TAB_SOUND);
    if (EventPanel* panel = parentPanel_.get()) panel->SetSelectedItem(*this);
}

std::string EventPanelItem::GetText() const { return text ? text->text : std::string(); }

void EventPanelItem::UpdateItem() {
    EventPanel* panel = parentPanel_.get();
    if (!text || !panel) return;
    text->text = std::to_string(panel->NumberOf(*this));
    text->fontSize = isSelected_ ? selectedSize : unselectedSize;
    text->color = isSelected_ ? selectedColor : unselectedColor;
}

void EventPanelItem::SetSelected(bool selected) {
    // Selecting a tab twice must not reload its stored copy over edits made in the workspace
    // since.
    if (selected == isSelected_) return;
    EventPanel* panel = parentPanel_.get();
    Workspace* workspace = panel ? panel->targetWorkspace.get() : nullptr;
    if (selected && workspace) {
        // A copy, so a head added below reaches the stored program only with the next save.
        std::vector<BlockData> blocks = workspaceData_.blocks;
        // A program stored before its event was chosen still shows its chooser.
        if (blocks.empty() || blocks.front().kind != BlockKind::EVENT) {
            BlockData head;
            head.kind = BlockKind::EVENT;
            if (type) head.type = KEventTypeName(*type);
            head.childBlocks.reset();
            // Stored blocks A, B are loaded as EVENT, A, B. Without a known type the head's type
            // is left unset and the chooser has nothing chosen.
            blocks.insert(blocks.begin(), std::move(head));
        }
        workspace->Load(blocks, workspaceData_.scrollPosition);
    } else if (!selected) {
        SaveEventData();
    }
    // Set before UpdateItem, which picks the text's size and colour by this flag.
    isSelected_ = selected;
    UpdateItem();
}

void EventPanelItem::SaveEventData() {
    EventPanel* panel = parentPanel_.get();
    Workspace* workspace = panel ? panel->targetWorkspace.get() : nullptr;
    if (!workspace) return;
    // Cleared first, so a chooser without a choice does not leave the tab with its earlier event.
    type = std::nullopt;
    if (workspace->eventButton) type = EventTypeNamed(workspace->eventButton->value());
    workspaceData_ = workspace->GetWorkspaceData(true);
}

KEvent EventPanelItem::Export() {
    // The workspace holds the selected tab's program only. Saving from it for another tab would
    // overwrite that tab's program with the one on screen.
    if (isSelected_) SaveEventData();
    KEvent event;
    event.id = id;
    event.type = type;
    std::vector<BlockData> blocks;
    for (const BlockData& b : workspaceData_.blocks) blocks.push_back(b.Clone(false));
    event.blocksData = std::move(blocks);
    event.scrollPosition = workspaceData_.scrollPosition;
    return event;
}

// ---- the panel ----

int EventPanel::NumberOf(const EventPanelItem& tab) const {
    // Tabs that are gone still take up a place: with A, a dead reference and C in the list, C is
    // number 3.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i] && items_[i]->id == tab.id) return static_cast<int>(i) + 1;
    return 0;
}

EventPanelItem* EventPanel::AddItem(const std::optional<KEvent>& event) {
    engine::GameObject* object =
        engine::Resources::InstantiateTemplate(tabTemplate, itemsWrapper.get());
    EventPanelItem* tab = object ? object->GetComponent<EventPanelItem>() : nullptr;
    if (!tab) return nullptr;
    // Must come before Setup, which draws the tab's number; a tab not yet in the list would show
    // 0.
    items_.emplace_back(tab);
    tab->Setup(*this, event);
    for (auto& other : items_)
        if (other) other->UpdateItem();
    return tab;
}

void EventPanel::SetSelectedItem(EventPanelItem& tab) {
    if (currItem_ == &tab) return;
    // The old tab has to save before the new one loads, because loading clears the workspace they
    // share.
    if (EventPanelItem* old = currItem_.get()) old->SetSelected(false);
    currItem_ = &tab;
    tab.SetSelected(true);
}

std::vector<KEvent> EventPanel::ExportEvents() {
    std::vector<KEvent> events;
    for (auto& tab : items_)
        if (tab) events.push_back(tab->Export());
    return events;
}

void EventPanel::Clear() {
    // Kept only when a tab is selected, so a second Clear in a row does not lose the number.
    if (EventPanelItem* current = currItem_.get()) lastSelectedNumber_ = current->GetText();
    currItem_ = nullptr;
    if (Workspace* workspace = targetWorkspace.get()) workspace->Load({}, 0);
    for (auto& tab : items_)
        if (EventPanelItem* t = tab.get()) {
            engine::GameObject* object = t->gameObject();
            object->transform().SetParent(nullptr, false);
            object->SetActive(false);
            engine::Destroy(object);
        }
    items_.clear();
}

void EventPanel::Reset() {
    Clear();
    AddItem(std::nullopt);
    AddItem(std::nullopt);
    // Selecting loads the tab's empty program and empties the chooser with it, so the starting
    // event can be set only afterwards.
    SelectFirstItem();
    if (Workspace* workspace = targetWorkspace.get(); workspace && workspace->eventButton)
        workspace->eventButton->Set(KEventTypeName(KEventType::onEnterScene), false);
    if (ZodurWrapper* host = zodur()) host->interactable = true;
}

void EventPanel::LoadEvents(const std::vector<KEvent>& events) {
    Clear();
    // The number was taken from the old tab before it went.
    std::string number = lastSelectedNumber_;
    for (const KEvent& event : events) AddItem(event);
    // Tabs are matched by the number they show. If "3" was kept and two programs are loaded, the
    // texts are "1" and "2", nothing matches and the first tab is taken.
    for (auto& tab : items_)
        if (tab && tab->GetText() == number) {
            SetSelectedItem(*tab);
            return;
        }
    SelectFirstItem();
}

void EventPanel::SelectFirstItem() {
    if (!items_.empty() && items_.front()) SetSelectedItem(*items_.front());
}

}  // namespace Zodur
