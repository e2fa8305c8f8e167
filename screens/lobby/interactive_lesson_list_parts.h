#pragma once
// The cards of the interactive course list: a snapping row of catalogue
// lessons that makes only the cells in view and hands a cell that leaves the
// view to the item coming in. Each cell is posed for its place in the row by
// its animator's state "scroll" (the middle of the state is the centre). A cell shows the lesson's
// title and picture (darkened while locked) and small animations for an unlocked, a completed, an
// unlocking and an entered lesson. The lesson's callbacks go to the page, which lives for the whole
// run, so they still land after a guided step has rebuilt the lobby.
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/singleton.h"
#include "framework/ui/snap_scroller.h"
#include "framework/ui/ui_button.h"
#include "framework/ui/ui_page.h"
#include "lessons/course/lesson_files.h"

namespace InteractiveLessonListPage {

struct ItemData {
    std::string lessonId;
    std::string packageId;
    std::string title;
    lessons::LessonState state = lessons::LessonState::Locked;
    int index = 0;
    int progress = 0;  // the step the lesson is played from
    std::string preview;
};

struct Context {
    int SelectedIndex = -1;
    int ClickedIndex = -1;
    std::function<void(int, bool)> OnCellClicked;
};

class Cell;

// What the cell asks of the page around it.
class ICellHost {
  public:
    virtual ~ICellHost() = default;
    virtual Context& context() = 0;
    // Plays the cell's lesson (after its entering animation).
    virtual void EnterLesson(Cell& cell) = 0;
};

class Cell : public engine::Component {
  public:
    static constexpr double waitingTime = 0.5;
    static constexpr const char* SCROLL_STATE = "scroll";

    std::string lessonId, packageId;
    engine::Ref<engine::Text> title;
    engine::Ref<UIButton> button;
    engine::Ref<engine::Image> lockerMask;
    engine::Ref<engine::Image> previewImage;
    engine::RectRef bgRect;
    engine::Ref<engine::Animator> animator;
    float currentPosition = 0.0f;  // along the row, 0 to 1
    lessons::LessonState state = lessons::LessonState::Locked;
    float screenX = 0.0f;
    int progress = 0;
    int index = 0;  // the item shown
    bool hasInit = false;
    bool isClicking = false;
    engine::Ref<engine::SkeletonAnimation> lessonUnlockingSpine, lessonCompletedSpine,
        lessonUnlockedSpine, lessonEnterSpine;
    std::vector<engine::Ref<engine::SkeletonAnimation>> allSpines;
    ICellHost* host = nullptr;

    void Initialize(ICellHost& cellHost, float canvasScreenWidth);
    // Shows the item; a cell handed to another item drops the animations of the last.
    void UpdateContent(const ItemData& item);
    // Holds the pose of the state "scroll" at position (0 to 1) along the row.
    void UpdatePosition(float position);
    static glm::vec4 MaskColour(lessons::LessonState state);
    void UpdateSpineState(lessons::LessonState state);
    void UpdateBGSize(float sizeX, float positionX);
    void UpdateNormalBGSize() { UpdateBGSize(screenX / 1.5f, 0.0f); }
    void UpdateFirstBGSize() { UpdateBGSize(screenX, screenX / -1.5f + screenX * 0.5f); }
    void UpdateLastBGSize() { UpdateBGSize(screenX, screenX / 1.5f - screenX * 0.5f); }
    // Shows the animation and plays it once; only this play's callback runs.
    void PlaySpine(engine::SkeletonAnimation* spine, bool stay, std::function<void()> callback);
    void StopAllSpine();
    void PlayUnlockAnimation();
    // The tap on the card.
    void OnClick();
    // The entering animation, then callback.
    void LessonEnterHandle(std::function<void()> callback);
    // The completed animation, then after waitingTime the next lesson is selected.
    void LessonCompletedHandle();

  protected:
    void OnEnable() override { UpdatePosition(currentPosition); }
};

// The row: the scroller's position poses the cells in view, made from
// cellPrefab as they are first needed and handed on as items leave the view.
class ScrollView : public engine::Component {
  public:
    // Of the row's pose from one item to the next; the centre is at 0.5.
    static constexpr float CELL_INTERVAL = 0.15f;

    engine::Ref<SnapScroller> scroller;
    engine::RectRef content;  // where the cells are made
    std::string cellPrefab;
    std::vector<engine::Ref<Cell>> cells;  // the pool, in the order made
    std::vector<ItemData> items;
    Context context;
    std::function<void(int)> onSelectionChanged;

    void Initialize(ICellHost& host);
    void UpdateSelection(int index);
    void UpdateCellsBGSize();
    void UpdateData(std::vector<ItemData> shown);
    void SelectCell(int index, bool withUnlockedAnimation);
    void SelectNextCell() { SelectCell(context.SelectedIndex + 1, false); }
    void SelectPrevCell() { SelectCell(context.SelectedIndex - 1, false); }
    // The cell in view showing the item; null when it is out of view.
    Cell* CellOf(int index);

  private:
    // Poses the cells for the scroller's position; reload shows their items anew.
    void Refresh(bool reload);
    Cell* MakeCell();
    ICellHost* host_ = nullptr;
};

// On the list's background picture: once started, the picture spans the
// screen's width and keeps its proportions (on a screen wider than high).
class BackgroundHandler : public engine::Component {
  public:
    engine::RectRef rect;

  protected:
    void Start() override;
};

}  // namespace InteractiveLessonListPage

// The page that covers the lobby while an interactive lesson plays.
class UIInteractiveLessonPage : public UIPage {
  public:
    UIInteractiveLessonPage();
};

// The reward panel of the interactive course: one present for every lesson.
class InteractivePresentManager : public Singleton<InteractivePresentManager> {
  public:
    static constexpr const char* PRESENT_PANEL_PREFAB = "Prefab/Newbie/PresentPanel";
    std::string skeletonPath = "Spines/Newbie/Pelko_SkeletonData001";
    engine::GameObject* InstantiatePanel(engine::Transform* parent, std::function<void()> onClick);
};
