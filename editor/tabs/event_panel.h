#pragma once
// The current actor's programs as numbered tabs. The selected tab's program
// lives in the workspace; each other tab keeps its own (blocks and scroll
// position) until it is selected again. Selecting a tab first saves the
// shown program into the tab it leaves.
#include <optional>
#include <string>
#include <vector>

#include "editor/blocks/interactable.h"
#include "editor/workspace/workspace.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "model/editor/block_data.h"

namespace Zodur {

class EventPanel;

class EventPanelItem : public engine::Component {
  public:
    static constexpr int unselectedSize = 20;
    static constexpr int selectedSize = 30;
    static constexpr glm::vec4 unselectedColor{0.7764706f, 0.5529412f, 0.3529412f, 0.5019608f};
    static constexpr glm::vec4 selectedColor{0.7764706f, 0.5529412f, 0.3529412f, 1.0f};
    static constexpr int TAB_SOUND = 4001;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> text;
    std::string id;
    std::optional<KEventType> type;

    // A tab of panel for a stored program, or a new empty one.
    void Setup(EventPanel& panel, const std::optional<KEvent>& event);
    void SetSelected(bool selected);
    void UpdateItem();
    // The shown program into the tab, with the chosen event.
    void SaveEventData();
    KEvent Export();
    void OnClick();

    std::string GetText() const;
    bool IsSelected() const { return isSelected_; }
    float GetWorkspacePosition() const { return workspaceData_.scrollPosition; }
    // The program kept while the tab is not shown.
    WorkspaceData& workspaceData() { return workspaceData_; }

  protected:
    void Start() override;

  private:
    engine::Ref<EventPanel> parentPanel_;
    bool isSelected_ = false;
    WorkspaceData workspaceData_;
};

class EventPanel : public Interactable {
  public:
    // The template of one tab (a resource path).
    std::string tabTemplate;
    engine::RectRef itemsWrapper;
    engine::Ref<Workspace> targetWorkspace;

    const std::vector<engine::Ref<EventPanelItem>>& items() const { return items_; }
    EventPanelItem* currItem() const { return currItem_.get(); }

    EventPanelItem* AddItem(const std::optional<KEvent>& event);
    void SetSelectedItem(EventPanelItem& tab);
    std::vector<KEvent> ExportEvents();
    // No tabs and an empty workspace.
    void Clear();
    // Two new empty tabs, the first selected with "onEnterScene".
    void Reset();
    // One tab per program; the tab at the position selected before stays
    // selected, else the first.
    void LoadEvents(const std::vector<KEvent>& events);
    void SelectFirstItem();
    // The 1-based number of a tab among the tabs (by id); 0 for none.
    int NumberOf(const EventPanelItem& tab) const;

  private:
    std::vector<engine::Ref<EventPanelItem>> items_;
    engine::Ref<EventPanelItem> currItem_;
    // The number of the tab selected before the last Clear.
    std::string lastSelectedNumber_;
};

}  // namespace Zodur
