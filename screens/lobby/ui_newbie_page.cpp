/*
 * Fills a snapping row with one card per lesson and sets each card's marks from its lesson's
 * state. Awake waits for the project data, then Build makes and places the cards and BindEvent
 * adds taps, picture and marks. Card i stands for lesson i, so one index serves the row,
 * newbieItems and the lesson list, and the closing card takes the index after the last lesson.
 * Centring needs both a show and finished cards, in whichever order they come, so Active and
 * Awake's callback both call CentreOnReturn and centrePending_ lets one of them through.
 */
#include "screens/lobby/ui_newbie_page.h"

#include "engine/core/log.h"
#include "framework/core/timer_helper.h"
#include "framework/ui/ui_button.h"
#include "lessons/course/newbie_lesson_manager.h"
#include "projects/newbie_lesson_seed.h"
#include "screens/lobby/find_part.h"
#include "screens/lobby/guide_portrait.h"

using lessons::LessonState;
using lessons::NewbieLessonManager;

namespace {

// Changes a card's drawn size only: Build spaces the cards by their unscaled width, so a 360-wide
// side card is drawn 252 wide in an unchanged slot.
constexpr float kSideScale = 0.7f;
// The guide's picture, at the size of its place on a card.
constexpr glm::ivec2 kGuideSize{240, 360};

}  // namespace

// ---- NewbieItem ----

void NewbieItem::Awake() {
    engine::Transform& t = gameObject()->transform();
    if (engine::Transform* body = t.Find("KBody")) kidBody = body->gameObject();
    lockerImage = lobby::FindPart<engine::Image>(t, "Panel/Lock");
    giftOpenImage = lobby::FindPart<engine::Image>(t, "Panel/Gift_Open");
    giftCloseImage = lobby::FindPart<engine::Image>(t, "Panel/Gift_Close");
    lockerRect = lobby::FindPart<engine::RectTransform>(t, "Panel/Lock");
    // The resting x is read once, before any shake, so a shake cut short cannot become the new
    // resting place.
    if (lockerRect) lockerOriginPosX = lockerRect->anchoredPosition().x;
}

// Sets all three marks on each call, so a card that changes state cannot keep its previous mark.
// Each Enter method passes exactly one true.
void NewbieItem::ShowMarks(bool locker, bool closed, bool open) {
    if (lockerImage) lockerImage->gameObject()->SetActive(locker);
    if (giftCloseImage) giftCloseImage->gameObject()->SetActive(closed);
    if (giftOpenImage) giftOpenImage->gameObject()->SetActive(open);
}

void NewbieItem::Dress(const std::shared_ptr<engine::Sprite>& guide) {
    engine::GameObject* body = kidBody.get();
    auto* picture = body ? body->GetComponent<engine::Image>() : nullptr;
    if (!picture || !guide) return;
    picture->sprite = guide;
    picture->SetEnabled(true);
}

void NewbieItem::EnterLockState() { ShowMarks(true, false, false); }
void NewbieItem::EnterUnlockState() { ShowMarks(false, true, false); }
void NewbieItem::EnterCompletedState() { ShowMarks(false, false, true); }

void NewbieItem::AnimateLockerShake() {
    if (!lockerRect) return;
    // A second tap during a shake would otherwise leave two sequences writing the same x.
    shake_.Kill();
    // The tween's lambdas hold this reference instead of the item and test it on each call, since
    // the padlock may be gone before the tween ends.
    engine::RectRef rect = lockerRect;
    auto move = [rect](float to) {
        return engine::Tweens::Float([rect] { return rect ? rect->anchoredPosition().x : 0.0f; },
                                     [rect](float x) {
                                         if (rect) rect->SetAnchoredPositionX(x);
                                     },
                                     to, 0.1f);
    };
    shake_ = engine::Tweens::NewSequence();
    // The targets are absolute: from a resting x of 100 the padlock goes to 105, 95 and 100, so
    // repeated shakes do not drift.
    shake_.Append(move(lockerOriginPosX + 5)).Append(move(lockerOriginPosX - 5));
    shake_.Append(move(lockerOriginPosX));
    shake_.SetLink(gameObject());
}

// ---- NewbieScrollView ----

void NewbieScrollView::SetCellScale() {
    // Build hands contentParent over; until then a call does nothing. Every child is rescaled, so
    // the result depends on currentIndex alone and not on which card was centred before.
    if (!contentParent) return;
    for (int i = 0; i < contentParent->childCount(); ++i) {
        const float scale = i == currentIndex ? 1.0f : kSideScale;
        contentParent->GetChild(i)->SetLocalScale(glm::vec3(scale));
    }
}

// ---- UINewbiePage ----

UINewbiePage::UINewbiePage() : UIPage(UIType::Normal, UIMode::HideOther) {
    uiPath = "Prefab/Lobby/" + platform() + "/UINewbiePage";
}

void UINewbiePage::Awake() {
    built_ = gameObject;
    // Entries left from an earlier build would shift the new cards away from their lesson indexes.
    newbieItems.clear();
    engine::Transform& t = gameObject->transform();
    newGuideScrollView = lobby::FindPart<NewbieScrollView>(t, "ScrollView");
    contentParent = lobby::FindPart<engine::RectTransform>(t, "ScrollView/Viewport/Content");
    // The list comes with the lesson projects; a fresh install seeds them first.
    engine::Ref<engine::GameObject> page = gameObject;
    InitQUPData([this, page] {
        // The data may arrive after this page object is gone, or after a later Awake has put
        // another in its place; that late answer must not build cards.
        if (!page || page != built_) return;
        if (NewbieLessonManager::Instance().lessons.empty()) NewbieLessonManager::Instance().Init();
        Build();
        // If Active ran before the cards existed, its request is still pending and is served here.
        CentreOnReturn();
    });
}

void UINewbiePage::Build() {
    if (!contentParent || !newGuideScrollView) return;
    const std::vector<std::string>& ids = NewbieLessonManager::Instance().lessons;
    const std::string card = "Prefab/Lobby/" + platform() + "/NewbieItem";
    // The cards go in list order and the closing card after them; later code relies on a child's
    // index being its lesson's index.
    for (size_t i = 0; i < ids.size(); ++i)
        engine::Resources::InstantiateTemplate(card, contentParent.get());
    engine::Resources::InstantiateTemplate("Prefab/Lobby/" + platform() + "/NewbieEndItem",
                                           contentParent.get());
    // Cards side by side, the first and the last able to stand in the centre.
    const float width = 360.0f, gap = 40.0f;
    const float view =
        contentParent->parent()
            ? static_cast<engine::RectTransform*>(contentParent->parent())->rect().width
            : width;
    // Counts the closing card too: 5 lessons give 6.
    const int n = contentParent->childCount();
    // In a view 1000 wide the padding is (1000 - 360) / 2 = 320, which puts the first card at x =
    // 320 + 180 = 500, the middle of the view, and the next at 900. A view narrower than a card
    // gets no padding instead of a negative one.
    const float pad = std::max(0.0f, (view - width) / 2);
    for (int i = 0; i < n; ++i) {
        auto* child = static_cast<engine::RectTransform*>(contentParent->GetChild(i));
        child->SetAnchoredPositionX(pad + width / 2 + float(i) * (width + gap));
    }
    // For the same view and 6 cards the width is 640 + 2160 + 200 = 3000. The last card stands at
    // 2500, again 500 from the edge, so it can reach the centre as well.
    contentParent->SetSizeDelta({2 * pad + float(n) * width + float(std::max(n - 1, 0)) * gap,
                                 contentParent->sizeDelta().y});
    newGuideScrollView->count = n;
    newGuideScrollView->contentParent = contentParent;
    newGuideScrollView->InitPageValue(n);
    BindEvent();
}

void UINewbiePage::BindEvent() {
    // OnClickItem compares a tap with currentPageIndex, so that has to follow every page change,
    // whether from a drag or a tap.
    newGuideScrollView->OnPageChanged = [this](int index) {
        currentPageIndex = index;
        if (newGuideScrollView) newGuideScrollView->SetCellScale();
    };
    NewbieLessonManager& course = NewbieLessonManager::Instance();
    // Rendered once per build; all the cards share the one sprite.
    const std::shared_ptr<engine::Sprite> guide = guide_portrait::Render(kGuideSize);
    for (int i = 0; i < contentParent->childCount(); ++i) {
        engine::GameObject* child = contentParent->GetChild(i)->gameObject();
        if (auto* button = child->GetComponent<UIButton>())
            button->onClick().AddListener([this, i] { OnClickItem(i); });
        auto* item = child->GetComponent<NewbieItem>();
        // A child without a NewbieItem ends the loop, but only after its tap is bound, so it can
        // still be brought to the centre. newbieItems thus has no gaps and keeps to the lesson
        // indexes.
        if (!item) break;
        newbieItems.emplace_back(item);
        item->Dress(guide);
        UpdateState(*item, i < static_cast<int>(course.lessons.size())
                               ? course.GetLesson(course.lessons[i])
                               : nullptr);
    }
}

// A null lesson, passed for a card beyond the end of the list, leaves the marks as they are, and
// so does an unknown state, which is also logged.
void UINewbiePage::UpdateState(NewbieItem& item, const lessons::LessonInfo* lesson) {
    if (!lesson) return;
    switch (lesson->lessonState) {
        case LessonState::Completed:
            item.EnterCompletedState();
            break;
        case LessonState::Unlocked:
            item.EnterUnlockState();
            break;
        case LessonState::Locked:
            item.EnterLockState();
            break;
        default:
            engine::Log::Error("无效课程状态");
    }
}

void UINewbiePage::Active() {
    UIPage::Active();
    centrePending_ = true;
    CentreOnReturn();
}

void UINewbiePage::CentreOnReturn() {
    // Once per show, as soon as the cards are there.
    if (!centrePending_ || !newGuideScrollView || newbieItems.empty()) return;
    // Lowered only once the cards exist; a call that comes too early leaves the request for the
    // next one.
    centrePending_ = false;
    NewbieLessonManager& course = NewbieLessonManager::Instance();
    // Read before the id is cleared. Returning from a lesson centres that lesson; with the id
    // cleared, a later show without one falls back to the first unlocked lesson.
    const lessons::LessonInfo* left = course.GetCurrentLesson();
    course.ClearCurrentLessonId();
    const int index = left ? left->index : GetFirstUnLockLessonIndex();
    engine::Ref<NewbieScrollView> row = newGuideScrollView;
    TimerHelper::GetInstance()->WaitFrame(1, [row, index] {
        if (!row) return;
        row->SetIndex(index);
        // Called directly because the scales must also be set when SetIndex lands on the index the
        // row already has.
        row->SetCellScale();
    });
}

// Completed, Completed, Unlocked, Locked gives 2. With no unlocked lesson the last one is taken,
// and an empty list gives 0.
int UINewbiePage::GetFirstUnLockLessonIndex() {
    NewbieLessonManager& course = NewbieLessonManager::Instance();
    for (size_t i = 0; i < course.lessons.size(); ++i) {
        if (course.GetLesson(course.lessons[i])->lessonState == LessonState::Unlocked)
            return static_cast<int>(i);
    }
    return std::max(0, static_cast<int>(course.lessons.size()) - 1);
}

void UINewbiePage::OnClickItem(int index) {
    // A tap on a side card only starts the scroll. Its lesson can be entered by a further tap,
    // once OnPageChanged has updated currentPageIndex.
    if (index != currentPageIndex) {
        if (newGuideScrollView) newGuideScrollView->SetSlowIndex(index);
        return;
    }
    // With 5 lessons there are 6 children, so index 5, the closing card, stops here and is not
    // logged as a missing lesson.
    if (contentParent && index + 1 == static_cast<int>(contentParent->childCount())) return;
    NewbieLessonManager& course = NewbieLessonManager::Instance();
    lessons::LessonInfo* lesson = index >= 0 && index < static_cast<int>(course.lessons.size())
                                      ? course.GetLesson(course.lessons[index])
                                      : nullptr;
    if (!lesson) {
        engine::Log::Error("课程不存在:{}", index);
        return;
    }
    // Completed lessons pass as well, so they can be entered again.
    if (lesson->lessonState != LessonState::Locked) {
        course.EnterLesson(lesson->lessonId);
    } else if (index < static_cast<int>(newbieItems.size()) && newbieItems[index]) {
        newbieItems[index]->AnimateLockerShake();
    }
}
