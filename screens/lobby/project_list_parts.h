#pragma once
// The parts of the project list page: a project's tile, a page of six tiles in
// two rows of three, the sideways view that snaps to whole pages, a page's
// index dot and the new-project button.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/scroll_rect.h"
#include "framework/ui/ui_button.h"
#include "model/projects/qup_records.h"

class ProjectItem : public engine::Component {
  public:
    std::function<void(ProjectItem*)> deleteHandle;
    std::function<void(const std::string& id)> openHandle;
    engine::Ref<engine::Text> projectName;
    std::string id, createTime, lastEditedTime;
    engine::Ref<UIButton> deleteBtn;
    engine::Ref<UIButton> openProjectBtn;
    engine::Ref<engine::Image> icon;
    int pageIndex = 0;

    // Shows the entry: its name and its tile picture (none when the icon names
    // no picture of the project's own).
    void Init(const Zorvat::Def::QupPreviewInfo& info, int pageIndex);
    // Opens the project, once: the open button is then unusable.
    void Select();
    // Hands the tile to the page's delete handler and hides it.
    void Delete();
    void SetDeleteModeBtnState(bool enable);

  protected:
    void Start() override;
};

class ProjectsPageItem : public engine::Component {
  public:
    static constexpr int ROW_PER_COUNT = 3;

    engine::RectRef firstRow;
    engine::RectRef secondRow;
    engine::Ref<engine::HorizontalLayoutGroup> firstGroup;
    engine::Ref<engine::HorizontalLayoutGroup> secondGroup;
    std::vector<engine::Ref<ProjectItem>> projectItems;

    // index is the tile's place in the whole list: the first three of each six
    // go into the first row.
    void AddItem(ProjectItem* item, int index);
    // In delete mode the rows stop laying out, so a removed tile leaves its gap.
    void SetDeleteMode(bool enable);
    void Destroy();
};

class ProjectsScrollRect : public engine::Component,
                           public engine::IBeginDragHandler,
                           public engine::IEndDragHandler {
  public:
    float smoothing = 3.0f;
    engine::Ref<engine::ScrollRect> sRect;
    bool isDrag = false;
    std::vector<float> listPageValue{0.0f};
    std::function<void(int)> OnPageChanged;
    float targetPos = 0.0f, beginDragPos = 0.0f, endDragPos = 0.0f, sensitivity = 1.0f;
    int currentIndex = 0;
    bool isSlow = true;

    void InitPageValue(int pages);
    // Jumps to the page.
    void SetIndex(int index);
    // Glides to the page.
    void SetSlowIndex(int index);
    // The page whose position is nearest (the lower one on a tie).
    int NearestPage(float position) const;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

  protected:
    void Update() override;

  private:
    float Position();
    void Changed(int index);
};

class IndexItem : public engine::Component {
  public:
    engine::Ref<engine::Image> indexImage;
    float transparent = 0.6f;

    void Selected(bool selected);
    void Destroy();
};

class NewProjectButton : public engine::Component {
  public:
    engine::Ref<engine::Image> image;
    engine::Ref<UIButton> button;
    glm::vec4 addableColour{0.36f, 0.75f, 0.36f, 1.0f};
    glm::vec4 reachLimitColour{0.7f, 0.7f, 0.7f, 1.0f};
    std::vector<std::function<void()>> clickEvents;

    void SetIsReachedLimit(bool isReached);
    bool isReachedLimit() const { return reached_; }
    void AddClickEvent(std::function<void()> evt) { clickEvents.push_back(std::move(evt)); }
    void RemoveClickEvents() { clickEvents.clear(); }

  protected:
    void Awake() override;

  private:
    bool reached_ = false;
};
