/*
 * Builds the lesson row from the catalogue and the learner's stored progress, starts the chosen
 * lesson and handles its end. Awake loads the user data, then the catalogue, and
 * InitScrollViewData fills the row. EnterLesson leads to Start, and the controller's callbacks
 * then work from playing_, the copy of the cell's values made there. Each lessonSelected event
 * makes the page reload the learner's data and rebuild the row.
 */
#include "screens/lobby/ui_interactive_lesson_list_page.h"

#include "engine/core/log.h"
#include "framework/network/deployment_settings.h"
#include "lessons/course/course_alerts.h"
#include "lessons/course/interactive_lesson_controller.h"
#include "lessons/course/lesson_manager.h"
#include "projects/user_manager.h"

using namespace InteractiveLessonListPage;
using lessons::InteractiveLessonController;
using lessons::LessonManager;
using lessons::LessonState;
using lessons::LessonType;

UIInteractiveLessonListPage::UIInteractiveLessonListPage()
    : UIPage(UIType::Normal, UIMode::HideOther) {
    uiPath = "Prefab/Lobby/" + platform() + "/UIInteractiveLessonListPage";
}

void UIInteractiveLessonListPage::Awake() {
    // Marks the current build of the page. The callbacks below compare their own captured object
    // with it, so an answer that arrives after the page was destroyed or built anew is dropped.
    built_ = gameObject;
    engine::Transform& t = gameObject->transform();
    if (engine::Transform* found = t.Find("ScrollView"))
        scrollView = found->gameObject()->GetComponent<ScrollView>();
    if (scrollView) {
        scrollView->cellPrefab = "Prefab/Lobby/" + platform() + "/InteractiveLessonCell";
        scrollView->Initialize(*this);
    }
    if (engine::Transform* found = t.Find("Status"))
        status = found->gameObject()->GetComponent<engine::Text>();
    if (status) status->text = DeploymentSettings::Current().lessonServer.empty() ? OFFLINE : "";
    engine::Ref<engine::GameObject> page = gameObject;
    auto failed = [this, page](const std::string&) {
        if (page && page == built_ && status) status->text = CATALOGUE_FAILED;
    };
    UserManager::GetInstance()->InitData([this, page, failed] {
        if (!page || page != built_) return;
        LessonManager::GetInstance()->InitInteractiveLessonConfig(
            [this, page](const std::vector<lessons::InteractiveLessonListConfig>& config) {
                if (page && page == built_) InitScrollViewData(config);
            },
            failed);
    });
}

void UIInteractiveLessonListPage::InitScrollViewData(
    const std::vector<lessons::InteractiveLessonListConfig>& config) {
    config_ = config;
    if (config_.empty() && status) status->text = CATALOGUE_FAILED;
    UpdateScrollView(false);
    // This method runs again when the page is built anew, while the listener captures the page
    // object and serves every build; a second one would reload and redraw twice per event.
    if (listening_) return;
    listening_ = true;
    lessons::EventHandler::GetInstance().lessonSelected.AddListener(
        [this](auto&, const lessons::InteractiveLessonSelectedArgs&) {
            if (!gameObject || !scrollView) return;
            try {
                UserManager::GetInstance()->LoadLocalData();
            } catch (const std::exception& error) {
                engine::Log::Error("The learner's data cannot be read again: {}", error.what());
            }
            UpdateScrollView(true);
        });
}

std::vector<ItemData> UIInteractiveLessonListPage::LocalDataSetup() {
    std::vector<ItemData> items;
    if (config_.empty()) return items;
    LessonManager& manager = *LessonManager::GetInstance();
    const std::string packageId = config_.front().packageId;
    const PackageData* package = LessonManager::GetPackageData(
        manager.GetTargetPackageList(LessonType::Interactive), packageId);
    const std::optional<std::vector<std::string>> completed =
        LessonManager::GetLessonsCompleted(package);
    for (const auto& entry : config_) {
        const bool done = completed && std::find(completed->begin(), completed->end(),
                                                 entry.lessonId) != completed->end();
        items.push_back({entry.lessonId, entry.packageId, entry.name,
                         done ? LessonState::Completed : LessonState::Locked, entry.index,
                         done ? 1 : 0, entry.preview});
    }
    // No record and an empty record both mean a fresh start. The first lesson becomes the current
    // one here, so UpdateScrollView has to call this method before it asks the manager for the
    // current lesson.
    if (!completed || completed->empty()) {
        items.front().state = LessonState::Unlocked;
        manager.SetCurrentLesson(LessonType::Interactive, packageId, config_.front().lessonId);
    }
    return items;
}

void UIInteractiveLessonListPage::UpdateScrollView(bool scrollAnimation) {
    if (!scrollView) return;
    std::vector<ItemData> items = LocalDataSetup();
    if (items.empty()) return;
    LessonManager& manager = *LessonManager::GetInstance();
    const std::string packageId = config_.front().packageId;
    const std::string current = manager.GetCurrentLesson(LessonType::Interactive, packageId);
    int i = manager.GetLessonIndex(LessonType::Interactive, packageId, current);
    if (i < 0 || i >= static_cast<int>(items.size())) {
        // A current lesson the catalogue does not hold: the first lesson not yet done.
        engine::Log::Error("The current lesson \"{}\" is not in the catalogue", current);
        // With states completed, completed, locked, locked, i moves from 0 to 2. The bound on i +
        // 1 stops it at the last lesson when all are completed.
        i = 0;
        while (i + 1 < static_cast<int>(items.size()) && items[i].state == LessonState::Completed)
            ++i;
        manager.SetCurrentLesson(LessonType::Interactive, packageId, items[i].lessonId);
    }
    // LocalDataSetup leaves a lesson locked unless it is completed or the first of a fresh start,
    // so the current one is opened here; a completed one keeps its state.
    if (items[i].state != LessonState::Completed) items[i].state = LessonState::Unlocked;
    scrollView->UpdateData(std::move(items));
    scrollView->SelectCell(i, scrollAnimation);
}

Context& UIInteractiveLessonListPage::context() {
    return scrollView ? scrollView->context : fallback_;
}

void UIInteractiveLessonListPage::EnterLesson(Cell& cell) {
    engine::Ref<Cell> self(&cell);
    cell.LessonEnterHandle([this, self] {
        // The cell may be gone by the time this runs. isClicking is cleared after Start returns,
        // also when Start caught a failure and showed the alert.
        if (!self) return;
        Start(*self);
        self->isClicking = false;
    });
}

void UIInteractiveLessonListPage::Start(const Cell& cell) {
    // The values are copied so that the callbacks below do not depend on the cell, which may be
    // rebuilt while the lesson plays.
    playing_ = {cell.lessonId, cell.packageId, cell.index, cell.progress};
    UIPageManager::Instance().ShowPage<UIInteractiveLessonPage>();
    lessons::InteractiveLessonEvt evt;
    evt.onFinish = [this] { LessonFinished(); };
    evt.onStepFinish = [this](int progress) { LessonStepFinish(progress); };
    evt.onCancel = [this] { LessonCancel(); };
    evt.onError = [this](const std::string& error) { LessonError(error); };
    try {
        InteractiveLessonController::Instance().Start(cell.lessonId, cell.progress, std::move(evt));
    } catch (const std::runtime_error& error) {
        engine::Log::Error("The lesson {} cannot be played: {}", cell.lessonId, error.what());
        // The lesson page was opened before the controller started, so a failed start has to close
        // it again before the alert shows.
        UIPageManager::Instance().ClosePage<UIInteractiveLessonPage>();
        lessons::ShowCourseAlert(LESSON_FAILED, nullptr);
    }
}

Cell* UIInteractiveLessonListPage::PlayingCell() {
    return scrollView ? scrollView->CellOf(playing_.index) : nullptr;
}

void UIInteractiveLessonListPage::LessonFinished() {
    // Completion is recorded before the panel appears, so it does not depend on the learner
    // pressing the panel's button.
    LessonManager::GetInstance()->LessonCompleted(LessonType::Interactive, playing_.packageId,
                                                  playing_.lessonId);
    UIInteractiveLessonPage* lessonPage =
        UIPageManager::Instance().ShowPage<UIInteractiveLessonPage>();
    engine::Transform* parent = lessonPage ? lessonPage->transform() : nullptr;
    // The button's callback is made before InstantiatePanel returns the panel it must destroy. It
    // therefore captures this shared holder, which the assignment below fills.
    auto panel = std::make_shared<engine::Ref<engine::GameObject>>();
    const int index = playing_.index;
    *panel =
        InteractivePresentManager::GetInstance()->InstantiatePanel(parent, [this, panel, index] {
            UIPageManager::Instance().ClosePage<UIInteractiveLessonPage>();
            if (Cell* cell = PlayingCell())
                cell->LessonCompletedHandle();
            else  // the row was built anew meanwhile: select at once
                lessons::EventHandler::GetInstance().lessonSelected.Send({index + 1});
            if (*panel) engine::Destroy(panel->get());
        });
    if (!*panel) {  // no panel to show: back to the row at once
        UIPageManager::Instance().ClosePage<UIInteractiveLessonPage>();
        // This page's own listener ignores the number and takes the current lesson from the
        // manager, so a value past the last lesson does not mislead it.
        lessons::EventHandler::GetInstance().lessonSelected.Send({index + 1});
    }
}

void UIInteractiveLessonListPage::LessonStepFinish(int progress) {
    // playing_.progress keeps the value the lesson started with. After a start at 2, a report of 2
    // is not written, while 3 and 4 both are.
    if (progress == playing_.progress) return;
    LessonManager::GetInstance()->SetCurrentLessonProgress(LessonType::Interactive,
                                                           playing_.packageId, progress);
}

void UIInteractiveLessonListPage::LessonCancel() {
    UIPageManager::Instance().ClosePage<UIInteractiveLessonPage>();
}

void UIInteractiveLessonListPage::LessonError(const std::string&) {
    UIPageManager::Instance().ClosePage<UIInteractiveLessonPage>();
}
