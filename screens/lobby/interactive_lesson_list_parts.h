#pragma once
// The cards of the interactive course list: one cell per catalogue lesson in
// a snapping row. A cell shows the lesson's title and picture (darkened while
// locked) and small animations for an unlocked, a completed, an unlocking and
// an entered lesson. The lesson's callbacks go to the page, which lives for
// the whole run, so they still land after a guided step has rebuilt the lobby.
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_button.h"
#include "framework/ui/ui_page.h"
#include "lessons/course/lesson_files.h"
#include "screens/lobby/project_list_parts.h"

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

    std::string lessonId, packageId;
    engine::Ref<engine::Text> title;
    engine::Ref<UIButton> button;
    engine::Ref<engine::Image> lockerMask;
    engine::Ref<engine::Image> previewImage;
    engine::RectRef bgRect;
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
    void UpdateContent(const ItemData& item);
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
};

// The row: the cells in a snapping scroll area.
class ScrollView : public ProjectsScrollRect {
  public:
    engine::RectRef content;
    std::vector<engine::Ref<Cell>> cells;
    std::vector<ItemData> items;
    Context context;
    std::function<void(int)> onSelectionChanged;

    void UpdateSelection(int index);
    void UpdateCellsBGSize();
    // Shows items in cells made from cellTemplate (kept when the count stays).
    void UpdateData(std::vector<ItemData> shown, ICellHost& host, const std::string& cellTemplate);
    void SelectCell(int index, bool withUnlockedAnimation);
    void SelectNextCell() { SelectCell(context.SelectedIndex + 1, false); }
    void SelectPrevCell() { SelectCell(context.SelectedIndex - 1, false); }
    Cell* CellOf(int index);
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
