#include "screens/lobby/interactive_lesson_list_parts.h"

#include "engine/animation/tween.h"
#include "engine/core/log.h"
#include "framework/core/timer_helper.h"
#include "lessons/course/interactive_lesson_controller.h"
#include "lessons/course/newbie_present_manager.h"
#include "projects/path_helper.h"
#include "projects/texture_tool.h"

namespace InteractiveLessonListPage {

using lessons::LessonState;

namespace {

template <class T>
T* Find(engine::Transform& from, const char* path) {
    engine::Transform* found = from.Find(path);
    if constexpr (std::is_same_v<T, engine::RectTransform>)
        return found ? engine::RectTransform::Of(*found->gameObject()) : nullptr;
    else
        return found ? found->gameObject()->GetComponent<T>() : nullptr;
}

constexpr float kSideScale = 0.8f;

}  // namespace

// ---- Cell ----

void Cell::Initialize(ICellHost& cellHost, float canvasScreenWidth) {
    host = &cellHost;
    screenX = canvasScreenWidth;
    engine::Transform& t = gameObject()->transform();
    title = Find<engine::Text>(t, "Title");
    button = gameObject()->GetComponent<UIButton>();
    lockerMask = Find<engine::Image>(t, "Image/LockerMask");
    previewImage = Find<engine::Image>(t, "Image/Preview");
    bgRect = Find<engine::RectTransform>(t, "BG");
    lessonUnlockingSpine = Find<engine::SkeletonAnimation>(t, "Image/lessonUnlocking");
    lessonCompletedSpine = Find<engine::SkeletonAnimation>(t, "Image/lessonCompleted");
    lessonUnlockedSpine = Find<engine::SkeletonAnimation>(t, "Image/lessonUnlocked");
    lessonEnterSpine = Find<engine::SkeletonAnimation>(t, "Image/lessonEnter");
    allSpines = {lessonUnlockingSpine, lessonCompletedSpine, lessonUnlockedSpine, lessonEnterSpine};
    if (button) button->onClick().AddListener([this] { OnClick(); });
}

void Cell::UpdateContent(const ItemData& item) {
    lessonId = item.lessonId;
    packageId = item.packageId;
    state = item.state;
    progress = item.progress;
    index = item.index;
    if (title) title->text = item.title;
    if (previewImage && !item.preview.empty()) {
        auto* rect = static_cast<engine::RectTransform*>(&previewImage->gameObject()->transform());
        auto picture = TextureTool::LoadTexture(
            PathHelper::InteractiveLessonConfigPath() + "Preview/" + item.preview,
            {rect->width(), rect->height()});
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

void Cell::UpdateSpineState(LessonState shown) {
    if (shown == LessonState::Unlocked && lessonUnlockedSpine)
        lessonUnlockedSpine->gameObject()->SetActive(true);
    if (shown == LessonState::Completed && lessonCompletedSpine)
        lessonCompletedSpine->gameObject()->SetActive(true);
}

void Cell::UpdateBGSize(float sizeX, float positionX) {
    if (!bgRect) return;
    bgRect->SetSizeDelta({sizeX, 1500.0f});
    bgRect->SetAnchoredPositionX(positionX);
}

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
        played->ClearTracks();
        if (callback) callback();
    };
    spine->Initialize();
    spine->SetAnimation(0, spine->skeletonData->animations.front().name, false);
}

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
    const int next = index + 1;
    PlaySpine(lessonCompletedSpine.get(), true, [next] {
        TimerHelper::GetInstance()->WaitTime(waitingTime, [next] {
            lessons::EventHandler::GetInstance().lessonSelected.Send({next});
        });
    });
}

// ---- ScrollView ----

void ScrollView::UpdateSelection(int index) {
    if (index == context.SelectedIndex) return;
    context.SelectedIndex = index;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        if (cells[i])
            cells[i]->gameObject()->transform().SetLocalScale(
                glm::vec3(i == index ? 1.0f : kSideScale));
    }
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

void ScrollView::UpdateData(std::vector<ItemData> shown, ICellHost& host,
                            const std::string& cellTemplate) {
    items = std::move(shown);
    if (!content) return;
    if (cells.size() != items.size()) {
        for (auto& cell : cells)
            if (cell) engine::Destroy(cell->gameObject());
        cells.clear();
        const float width = 460.0f, gap = 30.0f;
        auto* view = static_cast<engine::RectTransform*>(content->parent());
        const float viewWidth = view ? view->width() : width;
        const float pad = std::max(0.0f, (viewWidth - width) / 2);
        const float screenWidth = viewWidth;
        for (size_t i = 0; i < items.size(); ++i) {
            engine::GameObject* made =
                engine::Resources::InstantiateTemplate(cellTemplate, content.get());
            Cell* cell = made ? made->GetComponent<Cell>() : nullptr;
            if (!cell) break;
            cell->Initialize(host, screenWidth);
            static_cast<engine::RectTransform&>(made->transform())
                .SetAnchoredPositionX(pad + width / 2 + float(i) * (width + gap));
            cells.emplace_back(cell);
        }
        const float n = static_cast<float>(items.size());
        content->SetSizeDelta(
            {2 * pad + n * width + std::max(0.0f, n - 1) * gap, content->sizeDelta().y});
        InitPageValue(static_cast<int>(items.size()));
        OnPageChanged = [this](int page) { UpdateSelection(page); };
    }
    for (size_t i = 0; i < cells.size() && i < items.size(); ++i)
        if (cells[i]) cells[i]->UpdateContent(items[i]);
    context.OnCellClicked = [this](int index, bool animate) { SelectCell(index, animate); };
    const int selected = context.SelectedIndex;
    context.SelectedIndex = -1;  // the cells are shown anew
    if (selected >= 0 && selected < static_cast<int>(cells.size())) UpdateSelection(selected);
}

void ScrollView::SelectCell(int index, bool withUnlockedAnimation) {
    if (index < 0 || index >= static_cast<int>(items.size()) || index == context.SelectedIndex)
        return;
    UpdateSelection(index);
    SetSlowIndex(index);
    if (withUnlockedAnimation) {
        if (Cell* cell = CellOf(index)) cell->PlayUnlockAnimation();
    }
}

Cell* ScrollView::CellOf(int index) {
    for (auto& cell : cells)
        if (cell && cell->index == index) return cell.get();
    return nullptr;
}

}  // namespace InteractiveLessonListPage

UIInteractiveLessonPage::UIInteractiveLessonPage() : UIPage(UIType::Normal, UIMode::HideOther) {
    uiPath = "Prefab/Lobby/" + platform() + "/UIInteractivePage";
}

engine::GameObject* InteractivePresentManager::InstantiatePanel(engine::Transform* parent,
                                                                std::function<void()> onClick) {
    return lessons::MakePresentPanel(skeletonPath, parent, std::move(onClick));
}
