#pragma once
// The beginner course page: a snapping row of lesson cards, the centred one at
// full size. A card shows the guide character and the lesson's state (a padlock,
// a closed present, an open present). A tap on a side card brings it to the
// centre; a tap on the centred card enters its lesson, or shakes the padlock.
// The cards are made from the lesson list when the page is built, followed by
// one closing card that stands for no lesson.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_page.h"
#include "lessons/course/lesson_files.h"
#include "screens/lobby/project_list_parts.h"

class NewbieItem : public engine::Component {
  public:
    engine::Ref<engine::GameObject> kidBody;
    engine::Ref<engine::Image> lockerImage;
    engine::Ref<engine::Image> giftOpenImage;
    engine::Ref<engine::Image> giftCloseImage;
    engine::RectRef lockerRect;
    float lockerOriginPosX = 0.0f;

    // Shows the dressed guide on the card (nothing without a picture).
    void Dress(const std::shared_ptr<engine::Sprite>& guide);
    void EnterLockState();
    void EnterUnlockState();
    void EnterCompletedState();
    // Right 5, left 5 and back, 0.1 s each.
    void AnimateLockerShake();

  protected:
    void Awake() override;

  private:
    void ShowMarks(bool locker, bool closed, bool open);
    engine::Sequence shake_;
};

// The row: snaps to the card nearest where a drag ends; the centred card is
// shown at full size, the others at 0.7.
class NewbieScrollView : public ProjectsScrollRect {
  public:
    engine::RectRef contentParent;
    int count = 0;
    void SetCellScale();
};

class UINewbiePage : public UIPage {
  public:
    engine::Ref<NewbieScrollView> newGuideScrollView;
    engine::RectRef contentParent;
    std::vector<engine::Ref<NewbieItem>> newbieItems;
    int currentPageIndex = 0;

    UINewbiePage();
    void Awake() override;
    void Active() override;
    int GetFirstUnLockLessonIndex();
    static void UpdateState(NewbieItem& item, const lessons::LessonInfo* lesson);
    void OnClickItem(int index);

  private:
    // The cards, once the lesson list is on disk.
    void Build();
    void BindEvent();
    void CentreOnReturn();
    engine::Ref<engine::GameObject> built_;
    bool centrePending_ = false;
};
