/*
 * Drives the snapping row of lesson cards, from the item list and the scroller's position down to
 * what a single card shows and plays. New data, scrolling and selection all end in
 * ScrollView::Refresh, which picks the items in view, hands pooled cells to them and poses them. A
 * tap travels the other way, from the cell through the Context shared by the cards to SelectCell,
 * or to the host when the card was already selected. The row needs its host first, since Refresh
 * does nothing without one.
 */
#include "screens/lobby/interactive_lesson_list_parts.h"

#include "engine/animation/tween.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "framework/core/timer_helper.h"
#include "lessons/course/interactive_lesson_controller.h"
#include "lessons/course/newbie_present_manager.h"
#include "projects/path_helper.h"
#include "projects/texture_tool.h"
#include "screens/lobby/find_part.h"

namespace InteractiveLessonListPage {

using lessons::LessonState;

namespace {

// A card's picture before its lesson's picture is read.
constexpr glm::vec4 kNoPicture{0.82f, 0.84f, 0.88f, 1.0f};

}  // namespace

// ---- Cell ----

void Cell::Initialize(ICellHost& cellHost, float canvasScreenWidth) {
    host = &cellHost;
    screenX = canvasScreenWidth;
    engine::Transform& t = gameObject()->transform();
    title = lobby::FindPart<engine::Text>(t, "Title");
    button = gameObject()->GetComponent<UIButton>();
    lockerMask = lobby::FindPart<engine::Image>(t, "Image/LockerMask");
    previewImage = lobby::FindPart<engine::Image>(t, "Image/Preview");
    bgRect = lobby::FindPart<engine::RectTransform>(t, "BG");
    animator = gameObject()->GetComponent<engine::Animator>();
    lessonUnlockingSpine = lobby::FindPart<engine::SkeletonAnimation>(t, "Image/lessonUnlocking");
    lessonCompletedSpine = lobby::FindPart<engine::SkeletonAnimation>(t, "Image/lessonCompleted");
    lessonUnlockedSpine = lobby::FindPart<engine::SkeletonAnimation>(t, "Image/lessonUnlocked");
    lessonEnterSpine = lobby::FindPart<engine::SkeletonAnimation>(t, "Image/lessonEnter");
    allSpines = {lessonUnlockingSpine, lessonCompletedSpine, lessonUnlockedSpine, lessonEnterSpine};
    if (button) button->onClick().AddListener([this] { OnClick(); });
}

// Fills the card from an item. The comparison with the old lessonId has to come before the new one
// is stored; a reload of the same lesson leaves a running animation alone.
void Cell::UpdateContent(const ItemData& item) {
    // A cell handed on to another lesson shows nothing of the last one's.
    if (hasInit && item.lessonId != lessonId) StopAllSpine();
    lessonId = item.lessonId;
    packageId = item.packageId;
    state = item.state;
    progress = item.progress;
    index = item.index;
    if (title) title->text = item.title;
    if (previewImage) {
        auto* rect = static_cast<engine::RectTransform*>(&previewImage->gameObject()->transform());
        auto picture = item.preview.empty()
                           ? nullptr
                           : TextureTool::LoadTexture(PathHelper::InteractiveLessonConfigPath() +
                                                          "Preview/" + item.preview,
                                                      {rect->width(), rect->height()});
        // Cleared first, so an item without a preview, or one whose picture fails to load, shows
        // the plain colour instead of the last lesson's picture.
        previewImage->sprite = nullptr;
        previewImage->color = kNoPicture;
        if (picture) {
            previewImage->sprite = std::make_shared<engine::Sprite>(engine::Sprite{
                item.preview, picture,
                engine::Rect{0, 0, float(picture->width()), float(picture->height())}});
            previewImage->color = {1, 1, 1, 1};
        }
    }
    hasInit = true;
    if (lockerMask) lockerMask->color = MaskColour(state);
    UpdateSpineState(state);
}

// vec4(0.4f) fills all four components, so a locked card gets a dark grey at 40 percent opacity,
// while vec4(0.0f) leaves the picture clear.
glm::vec4 Cell::MaskColour(LessonState state) {
    switch (state) {
        case LessonState::Completed:
        case LessonState::Unlocked:
            return glm::vec4(0.0f);
        case LessonState::Locked:
        case LessonState::Unavailable:
            return glm::vec4(0.4f);
    }
    return glm::vec4(1.0f);
}

// Only switches the lasting animations on. Taking them off again is left to StopAllSpine, which
// UpdateContent calls when the card passes to another lesson.
void Cell::UpdateSpineState(LessonState shown) {
    if (shown == LessonState::Unlocked && lessonUnlockedSpine)
        lessonUnlockedSpine->gameObject()->SetActive(true);
    if (shown == LessonState::Completed && lessonCompletedSpine)
        lessonCompletedSpine->gameObject()->SetActive(true);
}

void Cell::UpdatePosition(float position) {
    // Stored even when the animator cannot be posed yet, because OnEnable poses the card again
    // from this value.
    currentPosition = position;
    engine::Animator* pose = animator.get();
    if (!pose || !pose->isActiveAndEnabled()) return;
    // Position serves as the normalized time within the state. Speed 0 keeps the animator from
    // running on, so the card moves only when the row does.
    pose->Play(SCROLL_STATE, -1, position);
    pose->speed = 0.0f;
    pose->Pose();
}

// With screenX 1200 an inner card gets 800 at 0, the first 1200 at -800 + 600 = -200 and the last
// 1200 at 200. About a centred pivot the first card's right edge stays at 400, as on an inner
// card, and the extra 400 lies on the outer side.
void Cell::UpdateBGSize(float sizeX, float positionX) {
    if (!bgRect) return;
    bgRect->SetSizeDelta({sizeX, 1500.0f});
    bgRect->SetAnchoredPositionX(positionX);
}

// A missing or empty animation counts as finished: the callback runs at once, so entering a lesson
// or moving on to the next does not wait for a part the card lacks.
void Cell::PlaySpine(engine::SkeletonAnimation* spine, bool stay, std::function<void()> callback) {
    if (!spine) {
        if (callback) callback();
        return;
    }
    spine->gameObject()->SetActive(true);
    const bool playable = spine->skeletonData && !spine->skeletonData->animations.empty();
    if (!playable) {
        if (callback) callback();
        return;
    }
    engine::Ref<engine::SkeletonAnimation> played(spine);
    // Each play replaces the completion of the one before, so a second entry
    // from the same card runs only its own continuation; it runs once.
    auto armed = std::make_shared<bool>(true);
    spine->onComplete = [played, stay, callback, armed](int, const std::string&) {
        if (!played || !*armed) return;
        *armed = false;
        if (!stay) played->gameObject()->SetActive(false);
        // Cleared before the callback runs, since the callback may start the next animation, as
        // the unlocking one does.
        played->ClearTracks();
        if (callback) callback();
    };
    spine->Initialize();
    spine->SetAnimation(0, spine->skeletonData->animations.front().name, false);
}

// The completion is removed before the tracks are cleared, so a play cut short does not run its
// callback.
void Cell::StopAllSpine() {
    for (auto& spine : allSpines) {
        if (!spine) continue;
        spine->onComplete = nullptr;
        spine->ClearTracks();
        spine->gameObject()->SetActive(false);
    }
}

void Cell::PlayUnlockAnimation() {
    engine::Ref<Cell> self(this);
    PlaySpine(lessonUnlockingSpine.get(), true, [self] {
        if (self) self->PlaySpine(self->lessonUnlockedSpine.get(), true, nullptr);
    });
}

// A tap on an unselected card only selects it, through OnCellClicked; a tap on the selected one
// tries to enter the lesson. SelectCell returns early for the selected index, so the closing call
// then changes nothing.
void Cell::OnClick() {
    if (!host) return;
    Context& context = host->context();
    context.ClickedIndex = index;
    if (index == context.SelectedIndex) {
        if (isClicking) return;  // the lesson is already on its way
        isClicking = true;
        if (state != LessonState::Unlocked) {
            isClicking = false;
        } else if (lessons::InteractiveLessonController::LessonAssetExists(lessonId)) {
            host->EnterLesson(*this);
        } else {
            engine::Ref<Cell> self(this);
            try {
                // isClicking stays set while the download runs, so more taps on the selected card
                // are ignored. A download that fails or cannot start clears it, and the tap can be
                // tried again.
                lessons::InteractiveLessonController::Instance().StartDownload(
                    lessonId, [self](bool ready) {
                        if (!self) return;
                        if (ready && self->host)
                            self->host->EnterLesson(*self);
                        else
                            self->isClicking = false;
                    });
            } catch (const std::runtime_error& error) {
                engine::Log::Error("Lesson {} cannot be downloaded: {}", lessonId, error.what());
                isClicking = false;
            }
        }
    }
    if (context.OnCellClicked) context.OnCellClicked(index, false);
}

void Cell::LessonEnterHandle(std::function<void()> callback) {
    engine::Transform& t = gameObject()->transform();
    // Read before the wait, so the pulse ends at the size the card had on entry, for instance from
    // 1 to 0.95 and back to 1. The callback hangs on the entering animation alone, not on the
    // pulse.
    const glm::vec3 scale = t.localScale();
    engine::Ref<Cell> self(this);
    TimerHelper::GetInstance()->WaitFrame(50, [self, scale] {
        if (!self) return;
        engine::Transform& card = self->gameObject()->transform();
        engine::Sequence pulse = engine::Tweens::NewSequence();
        pulse.Append(engine::Tweens::Scale(card, scale * 0.95f, 0.4f));
        pulse.Append(engine::Tweens::Scale(card, scale, 0.4f));
        pulse.SetLink(self->gameObject());
    });
    PlaySpine(lessonEnterSpine.get(), true, std::move(callback));
}

void Cell::LessonCompletedHandle() {
    StopAllSpine();
    // Copied before the wait, since the cell may by then show another lesson: finishing card 4
    // sends 5, whatever the cell has become.
    const int next = index + 1;
    PlaySpine(lessonCompletedSpine.get(), true, [next] {
        TimerHelper::GetInstance()->WaitTime(waitingTime, [next] {
            lessons::EventHandler::GetInstance().lessonSelected.Send({next});
        });
    });
}

// ---- ScrollView ----

void ScrollView::Initialize(ICellHost& host) {
    host_ = &host;
    context.OnCellClicked = [this](int index, bool animate) { SelectCell(index, animate); };
    if (SnapScroller* row = scroller.get()) {
        row->onValueChanged = [this](float) { Refresh(false); };
        row->onSelectionChanged = [this](int index) { UpdateSelection(index); };
    }
}

// The early return also stops an echo: SelectCell sets the index before it scrolls, so the
// scroller's later report of the same index changes nothing.
void ScrollView::UpdateSelection(int index) {
    if (index == context.SelectedIndex) return;
    context.SelectedIndex = index;
    Refresh(true);
    if (onSelectionChanged) onSelectionChanged(index);
    UpdateCellsBGSize();
}

void ScrollView::UpdateCellsBGSize() {
    const int last = static_cast<int>(items.size()) - 1;
    for (auto& cell : cells) {
        if (!cell) continue;
        if (cell->index == 0)
            cell->UpdateFirstBGSize();
        else if (cell->index == last)
            cell->UpdateLastBGSize();
        else
            cell->UpdateNormalBGSize();
    }
}

void ScrollView::UpdateData(std::vector<ItemData> shown) {
    items = std::move(shown);
    if (SnapScroller* row = scroller.get()) row->SetTotalCount(static_cast<int>(items.size()));
    Refresh(true);
    UpdateCellsBGSize();
}

// Out-of-range indices are ignored, which lets SelectNextCell and SelectPrevCell go without a test
// of their own: at item 0 the previous index is -1 and nothing moves.
void ScrollView::SelectCell(int index, bool withUnlockedAnimation) {
    if (index < 0 || index >= static_cast<int>(items.size()) || index == context.SelectedIndex)
        return;
    UpdateSelection(index);
    if (SnapScroller* row = scroller.get())
        row->ScrollTo(index, SnapScroller::SNAP_DURATION, engine::Ease::OutCubic);
    if (withUnlockedAnimation) {
        for (auto& cell : cells)
            if (cell && cell->gameObject()->activeSelf() && cell->index == index)
                cell->PlayUnlockAnimation();
    }
}

// A hidden cell in the pool keeps its old index, so the active test is what prevents a stale
// match.
Cell* ScrollView::CellOf(int index) {
    for (auto& cell : cells)
        if (cell && cell->gameObject()->activeSelf() && cell->index == index) return cell.get();
    return nullptr;
}

Cell* ScrollView::MakeCell() {
    engine::GameObject* made = engine::Resources::InstantiateTemplate(cellPrefab, content.get());
    Cell* cell = made ? made->GetComponent<Cell>() : nullptr;
    if (!cell) {
        engine::Log::Error("No lesson card template {}", cellPrefab);
        if (made) engine::DestroyImmediate(made);
        return nullptr;
    }
    // Turns pixels into canvas units: 1920 pixels at a scale factor of 1.5 give 1280.
    engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->rootCanvas()->scaleFactor() : 1.0f;
    cell->Initialize(*host_, static_cast<float>(engine::Screen::width()) / scale);
    cells.emplace_back(cell);
    return cell;
}

void ScrollView::Refresh(bool reload) {
    if (!content || !host_) return;
    const float position = scroller ? scroller->position() : 0.0f;
    const int count = static_cast<int>(items.size());
    // The items whose place along the row is within 0 to 1.
    const float reach = 0.5f / CELL_INTERVAL;
    // reach is 0.5 / 0.15, about 3.33 items to either side. At position 2 of ten items first
    // becomes max(0, -1) = 0 and last min(9, 5) = 5, posed at 0.2 and 0.95. An empty list gives
    // last = -1, so the loop is skipped and the whole pool is hidden.
    const int first = std::max(0, static_cast<int>(std::ceil(position - reach)));
    const int last = std::min(count - 1, static_cast<int>(std::floor(position + reach)));
    auto inView = [&](const Cell& cell) {
        return cell.index >= first && cell.index <= last && cell.gameObject()->activeSelf();
    };
    // Collected before the loop, as raw pointers: MakeCell appends to cells, which can move its
    // references but not the cells themselves.
    std::vector<Cell*> spare;
    for (auto& cell : cells)
        if (cell && !inView(*cell)) spare.push_back(cell.get());
    for (int i = first; i <= last; ++i) {
        Cell* cell = CellOf(i);
        const bool handedOn = !cell;
        if (handedOn) {
            if (!spare.empty()) {
                cell = spare.front();
                spare.erase(spare.begin());
            } else if (!(cell = MakeCell())) {
                break;
            }
        }
        // Switched on before the pose, because UpdatePosition cannot pose an inactive animator.
        cell->gameObject()->SetActive(true);
        if (handedOn || reload) {
            cell->UpdateContent(items[i]);
            cell->index = i;  // the view's item, whatever the catalogue numbers it
        }
        cell->UpdatePosition(0.5f + (static_cast<float>(i) - position) * CELL_INTERVAL);
    }
    for (Cell* cell : spare) cell->gameObject()->SetActive(false);
}

// ---- BackgroundHandler ----

void BackgroundHandler::Start() {
    // On a screen of 1920 by 1080 with scale 1.5 the width to span is 1280, so a picture of 1000
    // by 500 becomes 1280 by 640. A screen no wider than high, or a picture without width, leaves
    // the size alone.
    engine::RectTransform* picture = rect ? rect.get() : engine::RectTransform::Of(*gameObject());
    const int width = engine::Screen::width(), height = engine::Screen::height();
    if (!picture || width <= height) return;
    engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    const float k = canvas ? canvas->rootCanvas()->scaleFactor() : 1.0f;
    const glm::vec2 size = picture->rect().size();
    if (size.x <= 0.0f || k <= 0.0f) return;
    const float spanned = static_cast<float>(width) / k;
    picture->SetSizeDelta({spanned, spanned / size.x * size.y});
}

}  // namespace InteractiveLessonListPage

UIInteractiveLessonPage::UIInteractiveLessonPage() : UIPage(UIType::Normal, UIMode::HideOther) {
    uiPath = "Prefab/Lobby/" + platform() + "/UIInteractivePage";
}

engine::GameObject* InteractivePresentManager::InstantiatePanel(engine::Transform* parent,
                                                                std::function<void()> onClick) {
    return lessons::MakePresentPanel(skeletonPath, parent, std::move(onClick));
}
