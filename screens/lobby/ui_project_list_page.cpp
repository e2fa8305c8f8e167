/*
 * Shows the stored projects as pages of tiles and handles making, opening and deleting them. Awake
 * finds the parts, asks for the agreements and starts the list; Init then derives the page count,
 * dots and tiles from one sorted list, and runs again after a confirmed deletion, once Clear has
 * removed the old ones. Deletion is staged: removed tiles wait in two lists, and only SureClick
 * takes their projects out of storage. Frame waits, the agreement reply and the default unpack
 * hold a reference to the page object and test it before they touch the page.
 */
#include "screens/lobby/ui_project_list_page.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "dressup/actor_dress_up_manager.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "framework/audio/bgm_controller.h"
#include "framework/core/scene_manager.h"
#include "framework/core/timer_helper.h"
#include "framework/helpers/player_prefs_tool.h"
#include "framework/ui/k_alert_controller.h"
#include "framework/ui/ui_root.h"
#include "model/projects/date_time.h"
#include "projects/path_helper.h"
#include "projects/qup_manager.h"
#include "projects/zip_tool.h"
#include "screens/lobby/protocol_manager.h"
#include "screens/lobby/ui_setting_page.h"
#include "screens/lobby/ui_top_bar.h"

namespace fs = std::filesystem;
using Zorvat::Common::QupManager;
using Zorvat::Common::SceneManager;

UIProjectListPage::UIProjectListPage() : UIPage(UIType::Normal, UIMode::HideOther) {
    uiPath = "Prefab/Lobby/" + platform() + "/UIProjectListPage";
}

// A path that is not found gives null instead of failing, so the code that uses these parts tests
// them first.
template <class T>
T* UIProjectListPage::Part(const char* path) const {
    engine::Transform* found = gameObject->transform().Find(path);
    return found ? found->gameObject()->GetComponent<T>() : nullptr;
}

void UIProjectListPage::Awake() {
    built_ = gameObject.get();
    auto object = [this](const char* path) -> engine::GameObject* {
        engine::Transform* found = gameObject->transform().Find(path);
        return found ? found->gameObject() : nullptr;
    };
    settingBtn = Part<UIButton>("SettingBtn");
    deleteBtn = Part<UIButton>("DeleteMode/DeleteBtn");
    confirmBtn = Part<UIButton>("DeleteMode/ConfirmBtn");
    revokeBtn = Part<UIButton>("DeleteMode/RevokeBtn");
    newProjectBtn = Part<NewProjectButton>("NewProjectBtn");
    projectsScrollRect = Part<ProjectsScrollRect>("Projects/ScrollView");
    auto rect = [&](const char* path) -> engine::RectTransform* {
        engine::GameObject* found = object(path);
        return found ? engine::RectTransform::Of(*found) : nullptr;
    };
    pageParent = rect("Projects/ScrollView/ViewPort/PageParent");
    indexParent = rect("IndexParent");
    emptyElement = object("EmptyElement");
    contentRectranform = rect("Projects");
    wrapper = object("Wrapper");
    dialog = Part<ProtocolDialog>("ProtocolDialog");
    BgRect = rect("Bg");
    const std::string folder = "Prefab/Lobby/" + platform() + "/";
    itemTemplate_ = folder + "ProjectItem";
    pageTemplate_ = folder + "ProjectsPageItem";
    indexTemplate_ = "Prefab/Lobby/IndexItem";
    // Awake starts on a new page object, so references to an earlier one's tiles, dots and pending
    // removals are dropped here without destroying anything.
    projectItems.clear();
    projectsPageItems.clear();
    indexItems.clear();
    tempDeleteProjects.clear();
    alreadyDeletedProjetcts.clear();

    // Has to come before InitProjectList, which builds the tiles from previewLists.
    UpdatePreviewList();
    engine::Ref<engine::GameObject> built = built_;
    // The fit is made again a frame later, to pick up a canvas scale or parent height that has
    // changed since Awake.
    TimerHelper::GetInstance()->WaitFrame(1, [this, built] {
        if (built) AdaptSlideRangeToWidth();
    });
    // True means the ordinary mode, not delete mode. No pages exist yet, so this call only sets
    // the buttons and the empty sign.
    SetDeleteMode(true);
    BindUI();
    RequestProtocol();
    InitProjectList();
}

void UIProjectListPage::BindUI() {
    // Takes the handler as a member pointer so that the four plain buttons share one null check; a
    // button the prefab lacks is skipped.
    auto bind = [this](const engine::Ref<UIButton>& button, void (UIProjectListPage::*handler)()) {
        if (button) button->onClick().AddListener([this, handler] { (this->*handler)(); });
    };
    bind(deleteBtn, &UIProjectListPage::DeleteModeClick);
    bind(confirmBtn, &UIProjectListPage::SureClick);
    bind(revokeBtn, &UIProjectListPage::Revoke);
    bind(settingBtn, &UIProjectListPage::OnClickSetting);
    if (newProjectBtn) newProjectBtn->AddClickEvent([this] { OnClickItem(); });
}

void UIProjectListPage::RequestProtocol() {
    // The wrapper stays up until a reply comes, so both callbacks have to take it down.
    if (wrapper) wrapper->SetActive(true);
    if (dialog) dialog->SetActive(false);
    engine::Ref<engine::GameObject> built = built_;
    ProtocolManager::GetInstance()->GetRemoteProtocolData(
        [this, built](const std::string& text) {
            // A reply that comes after the page object is gone is dropped whole: UpdateProtocol
            // does not run for it either.
            if (!built) return;
            const bool show = ProtocolManager::GetInstance()->UpdateProtocol(text);
            if (dialog) dialog->SetActive(show);
            if (wrapper) wrapper->SetActive(false);
        },
        [this, built](const std::string& text, const std::string& message) {
            engine::Log::Info("text:" + text);
            engine::Log::Info("message:" + message);
            // Without an answer the projects stay usable; the dialog comes at the
            // first start that reaches the server.
            if (built && wrapper) wrapper->SetActive(false);
        });
}

// previewLists is a sorted snapshot, not a live view, so it has to be taken again after the store
// changes and before Init.
void UIProjectListPage::UpdatePreviewList() {
    previewLists = projects::NewestFirst(QupManager::Instance().GetPreviewList());
}

void UIProjectListPage::InitProjectList() {
    InitTemplateData();
    // With the flag set, the tiles are built at once. Otherwise Init waits until
    // UnpackDefaultProjects has put the default projects on disk, and the page has no tiles until
    // then.
    if (PlayerPrefsTool::GetBool(TEMPLATES_DONE_KEY))
        Init(previewLists);
    else
        InitDefaultTemplateData();
}

void UIProjectListPage::InitTemplateData() {
    const std::string id = templateRes["emptyTemplate"];
    // The folder's presence is the only test. If it is there, isLoadingFinished keeps its initial
    // true and new projects are allowed at once.
    if (fs::is_directory(PathHelper::TemplateProjectRootPath() + id)) return;
    // OnClickItem refuses new projects while this is false; a successful unpack sets it again.
    isLoadingFinished = false;
    UnpackEmptyTemplate(id).Detach();
}

// The id is taken by value because the coroutine can outlive the caller's string; a reference
// would dangle after the first suspension.
engine::Task<> UIProjectListPage::UnpackEmptyTemplate(std::string id) {
    // The package holds the template's own folder, which it unpacks whole: the
    // other templates in the root are not this page's to delete.
    engine::Task<bool> unpack = ZipTool::UnpackStreamingAsset(
        "TemplateProjects/" + id + ".zip", PathHelper::TemplateProjectRootPath());
    const bool unpacked = co_await unpack;
    if (unpacked) isLoadingFinished = true;
}

void UIProjectListPage::InitDefaultTemplateData() { UnpackDefaultProjects().Detach(); }

engine::Task<> UIProjectListPage::UnpackDefaultProjects() {
    // Copied before the suspension, so the later check asks about the build that started this
    // unpack and not about whichever one built_ names by then.
    engine::Ref<engine::GameObject> built = built_;
    engine::Task<bool> unpack =
        ZipTool::UnpackStreamingAsset("TemplateProjects/" + templateRes["defaultProjects"] + ".zip",
                                      ZipTool::FolderOf(PathHelper::DataPath()));
    const bool unpacked = co_await unpack;
    if (!unpacked) co_return;
    // Set only after a successful unpack, so after a failure the next Awake tries again.
    PlayerPrefsTool::SetBool(TEMPLATES_DONE_KEY, true);
    // The store has to read the new files before a list can be taken from it. This and the flag
    // come before the page check because they concern stored data and hold even if the page is
    // gone.
    QupManager::Instance().LoadLocalInfos();
    if (!built) co_return;
    UpdatePreviewList();
    Init(previewLists);
    // Awake's call judged the store before these projects arrived and may have hidden the delete
    // button and shown the empty sign; this one judges again and also sets the new pages' mode.
    SetDeleteMode(true);
}

void UIProjectListPage::Init(const std::vector<Zorvat::Def::QupPreviewInfo>& list) {
    // Rounds up: 13 projects give (13 + 5) / 6 = 3 pages, 12 give 2 and none give 0.
    pageCount = (static_cast<int>(list.size()) + COUNT_PER_PAGE - 1) / COUNT_PER_PAGE;
    if (projectsScrollRect) projectsScrollRect->InitPageValue(pageCount);
    InitIndexes();
    UpdatePageList(list);
    // Assigned after the dots and pages are made, since SelectPage marks the dots.
    if (projectsScrollRect) projectsScrollRect->OnPageChanged = [this](int i) { SelectPage(i); };
}

// Only appends dots, as UpdatePageList only appends pages, so an earlier list must go through
// Clear first.
void UIProjectListPage::InitIndexes() {
    if (!indexParent) return;
    for (int p = 0; p < pageCount; ++p) {
        engine::GameObject* dot =
            engine::Resources::InstantiateTemplate(indexTemplate_, indexParent.get());
        if (auto* item = dot ? dot->GetComponent<IndexItem>() : nullptr)
            indexItems.emplace_back(item);
    }
    engine::Ref<engine::GameObject> built = built_;
    // Waits a frame, by which time Init has added the tiles and set OnPageChanged, so a page
    // change raised here reaches SelectPage.
    TimerHelper::GetInstance()->WaitFrame(1, [this, built] {
        if (built && projectsScrollRect) projectsScrollRect->SetIndex(0);
    });
}

// Relies on pageCount, which Init has worked out from this same list.
void UIProjectListPage::UpdatePageList(const std::vector<Zorvat::Def::QupPreviewInfo>& list) {
    projectItems.clear();
    if (!pageParent) return;
    const int count = static_cast<int>(list.size());
    for (int p = 0; p < pageCount; ++p) {
        engine::GameObject* object =
            engine::Resources::InstantiateTemplate(pageTemplate_, pageParent.get());
        if (!object) return;
        object->name = "Page" + std::to_string(p);
        auto* page = object->GetComponent<ProjectsPageItem>();
        projectsPageItems.emplace_back(page);
        // Page p takes items 6p to 6p + 5, cut off at the list's end: of 13 items, page 2 gets
        // only item 12. The index i runs through the whole list and is passed to AddItem as such.
        for (int i = COUNT_PER_PAGE * p; i < COUNT_PER_PAGE * (p + 1) && i < count; ++i) {
            engine::GameObject* tile =
                engine::Resources::InstantiateTemplate(itemTemplate_, pageParent.get());
            if (!tile) return;
            tile->name = list[i].id;
            auto* item = tile->GetComponent<ProjectItem>();
            // Opening needs only the project's id, but deleting passes the tile itself, because
            // Revoke has to bring that same tile back.
            item->openHandle = [this](const std::string& id) { ClickItem(id); };
            item->deleteHandle = [this](ProjectItem* t) { DeleteItem(t); };
            item->Init(list[i], p);
            projectItems.emplace_back(item);
            page->AddItem(item, i);
        }
    }
    AdaptSlideRangeToWidth();
    // The limit is judged from projectItems, so this has to follow the loop that fills it.
    if (newProjectBtn) newProjectBtn->SetIsReachedLimit(IsReachLimit());
}

void UIProjectListPage::AdaptSlideRangeToWidth() {
    if (!contentRectranform || !pageParent) return;
    if (engine::Canvas* canvas =
            UIRoot::Instance()->root->gameObject()->GetComponent<engine::Canvas>())
        scaleFactor = canvas->scaleFactor();
    // Turns screen pixels into canvas units: 2000 pixels at a scale of 2 make a page 1000 wide,
    // and three pages then stand at 0, 1000 and 2000 in a strip 3000 wide. Without a canvas the
    // last known scale is used.
    const float width = static_cast<float>(engine::Screen::width()) / scaleFactor;
    contentRectranform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    const float height = pageParent->parentRect() ? pageParent->parentRect()->height() : 0.0f;
    // An empty list still gets a strip one screen wide.
    pageParent->SetSizeDelta({width * static_cast<float>(std::max(pageCount, 1)), height});
    for (size_t p = 0; p < projectsPageItems.size(); ++p) {
        if (!projectsPageItems[p]) continue;
        auto* rect = engine::RectTransform::Of(*projectsPageItems[p]->gameObject());
        rect->SetSizeDelta({width, height});
        rect->SetAnchoredPosition({width * static_cast<float>(p), 0.0f});
    }
}

void UIProjectListPage::SelectPage(int index) {
    currentPageIndex = index;
    for (size_t i = 0; i < indexItems.size(); ++i) {
        if (indexItems[i]) indexItems[i]->Selected(static_cast<int>(i) == index);
    }
}

// Tiles are not destroyed one by one, because they go with their pages. The two removal lists are
// left alone, so a caller has to read the ids it needs from them beforehand and empty them itself.
void UIProjectListPage::Clear() {
    for (const auto& dot : indexItems) {
        if (dot) dot->Destroy();
    }
    for (const auto& page : projectsPageItems) {
        if (page) page->Destroy();
    }
    indexItems.clear();
    projectsPageItems.clear();
    projectItems.clear();
}

// isOn is true for ordinary use and false for delete mode, the reverse of deleteMode_ and of what
// the pages are told.
void UIProjectListPage::SetDeleteMode(bool isOn) {
    deleteMode_ = !isOn;
    // Hidden first in either mode; UpdateRevokeBtn below shows it again only if a removal can be
    // undone.
    if (revokeBtn) revokeBtn->gameObject()->SetActive(false);
    if (deleteBtn) deleteBtn->gameObject()->SetActive(isOn);
    if (settingBtn) settingBtn->gameObject()->SetActive(isOn);
    if (newProjectBtn) newProjectBtn->gameObject()->SetActive(isOn);
    if (confirmBtn) confirmBtn->gameObject()->SetActive(!isOn);
    for (const auto& page : projectsPageItems) {
        if (page) page->SetDeleteMode(!isOn);
    }
    UpdateRevokeBtn();
    // Has to follow the line that shows the delete button, since with an empty store it hides that
    // button again.
    UpdateEmptyElement();
}

// Never hides the button: after the last undo it stays visible but cannot be pressed.
// SetDeleteMode and SureClick do the hiding.
void UIProjectListPage::UpdateRevokeBtn() {
    if (!revokeBtn) return;
    const bool any = !tempDeleteProjects.empty();
    revokeBtn->SetInteractable(any);
    if (any) revokeBtn->gameObject()->SetActive(true);
}

void UIProjectListPage::UpdateEmptyElement() {
    // Asks the store and not the tiles, so projects removed on the page but not yet confirmed
    // still count as present.
    const bool empty = QupManager::Instance().GetPreviewList().empty();
    if (emptyElement) emptyElement->SetActive(empty);
    if (empty && deleteBtn) deleteBtn->gameObject()->SetActive(false);
}

void UIProjectListPage::DeleteModeClick() {
    SetDeleteMode(false);
    // The top bar stays closed during delete mode; SureClick brings it back.
    UIPageManager::Instance().ClosePage<UITopBar>();
}

void UIProjectListPage::DeleteItem(ProjectItem* projectItem) {
    tempDeleteProjects.emplace_back(projectItem);
    // The sixth removal makes the list longer than 5, so the oldest tile moves to the settled
    // list. It can no longer be undone, but its project is still in storage until the child
    // confirms.
    if (static_cast<int>(tempDeleteProjects.size()) > MAX_REVOKE_TIMES) {
        alreadyDeletedProjetcts.push_back(tempDeleteProjects.front());
        tempDeleteProjects.pop_front();
    }
    UpdateRevokeBtn();
}

void UIProjectListPage::Revoke() {
    if (tempDeleteProjects.empty()) return;
    // Undo goes backwards, newest removal first. The reference is copied because pop_back destroys
    // the list's own.
    engine::Ref<ProjectItem> item = tempDeleteProjects.back();
    tempDeleteProjects.pop_back();
    if (item) {
        item->gameObject()->SetActive(true);
        // The child may have paged on since the removal, so the row scrolls to the page where the
        // tile reappears.
        if (projectsScrollRect) projectsScrollRect->SetSlowIndex(item->pageIndex);
    }
    UpdateRevokeBtn();
}

void UIProjectListPage::SureClick() {
    if (revokeBtn) revokeBtn->gameObject()->SetActive(false);
    // Deletion comes before the switch back to ordinary mode, so that SetDeleteMode acts on the
    // rebuilt pages and judges the reduced store.
    DeleteQupProject();
    SetDeleteMode(true);
    UIPageManager::Instance().ShowPage<UITopBar>();
}

void UIProjectListPage::DeleteQupProject() {
    // The ids first: clearing destroys the tiles.
    std::vector<std::string> ids;
    for (const auto& tile : alreadyDeletedProjetcts) {
        if (tile) ids.push_back(tile->id);
    }
    // Tiles that could still be undone are deleted too: confirming ends the undo.
    for (auto it = tempDeleteProjects.rbegin(); it != tempDeleteProjects.rend(); ++it) {
        if (*it) ids.push_back((*it)->id);
    }
    Clear();
    alreadyDeletedProjetcts.clear();
    tempDeleteProjects.clear();
    for (const std::string& id : ids) QupManager::Instance().Remove(id);
    // Taken again after the removals, or the deleted projects would come back as tiles. Init also
    // recounts the pages: 7 projects less 1 go from two pages to one.
    UpdatePreviewList();
    Init(previewLists);
}

void UIProjectListPage::OnClickSetting() { UIPageManager::Instance().ShowPage<UISettingPage>(); }

void UIProjectListPage::OnClickItem() {
    // Two unpacks have to be done first: the empty template, from which the new project is made,
    // and the default projects.
    if (!isLoadingFinished || !PlayerPrefsTool::GetBool(TEMPLATES_DONE_KEY)) {
        engine::Log::Error(TEMPLATE_UNFINISHED);
        return;
    }
    // With 48 tiles on the page the tap does nothing.
    if (IsReachLimit()) return;
    const std::string id = templateRes["emptyTemplate"];
    // The id is captured by value, since the callable runs only after the scene switch, long after
    // this method has returned.
    OpenInCreationScene([id] { return QupManager::Instance().LoadTemplateProject(id); });
}

void UIProjectListPage::ClickItem(const std::string& projectID) {
    OpenInCreationScene([projectID] { return QupManager::Instance().LoadProject(projectID); });
}

// Static because it runs after a scene switch, when the page that started the opening may be gone.
// It needs only the UI root's canvas, and without one no alert is shown.
void UIProjectListPage::ShowOpenFailed() {
    engine::Canvas* canvas = UIRoot::Instance()->root->gameObject()->GetComponent<engine::Canvas>();
    if (!canvas) return;
    KButtonAlertConfig config;
    config.titleText = "打不开这个作品";
    config.contentText = OPEN_FAILED;
    config.confirmText = "知道了";
    KAlertController::GetInstance()->CreateButtonAlert(config, *canvas);
}

// The open callable runs once the creation scene has loaded, so it must own what it uses; both
// callers capture an id by value. A false result and a logic_error count alike as a failure and
// lead back to the lobby.
void UIProjectListPage::OpenInCreationScene(std::function<bool()> open) {
    SceneManager::GetInstance()->onSceneLoadDone = [open] {
        SceneManager::GetInstance()->onSceneLoadDone = nullptr;
        bool opened = false;
        try {
            opened = open();
        } catch (const std::logic_error& error) {  // the creation scene has no controller
            engine::Log::Error("The project cannot be opened here: {}", error.what());
        }
        if (!opened) {
            // The store logged why; the child is back among the projects and told.
            SceneManager::GetInstance()->onSceneLoadDone = [] {
                SceneManager::GetInstance()->onSceneLoadDone = nullptr;
                ShowOpenFailed();
            };
            // The callback for the return is already set, so the alert appears once the lobby has
            // loaded and not over the creation scene.
            SceneManager::GetInstance()->LoadScene(SceneManager::LOBBY);
            return;
        }
        // Reached only when the project is open, so a failed opening does not start the editing
        // music.
        if (BGMController* music = BGMController::instance()) music->EnterEditing();
    };
    // The scene load starts from InitData's callback, after onSceneLoadDone has been set, so the
    // completion cannot come before there is something to handle it.
    ActorDressUpManager::GetInstance()->InitData(
        [] { SceneManager::GetInstance()->LoadScene(SceneManager::IDE); });
}
