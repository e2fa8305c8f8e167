/*
 * Offers the project templates as grid buttons and turns a click into an opened project. Waking
 * the page binds the buttons, checks the unpacked folders and starts the unpacking if one is
 * missing; needLoadTemplateCount holds clicks back meanwhile. A click sets up the scene-loaded
 * callback, prepares the dress-up data and loads the editing scene, where the callback opens the
 * project or returns to the lobby.
 */
#include "screens/lobby/ui_template_page.h"

#include <filesystem>
#include <system_error>

#include "dressup/actor_dress_up_manager.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/ui/layout.h"
#include "framework/audio/bgm_controller.h"
#include "framework/core/scene_manager.h"
#include "framework/ui/ui_button.h"
#include "lessons/course/course_alerts.h"
#include "projects/path_helper.h"
#include "projects/qup_manager.h"
#include "projects/zip_tool.h"
#include "screens/lobby/ui_project_list_page.h"

namespace fs = std::filesystem;
using Zorvat::Common::SceneManager;

UITemplatePage::UITemplatePage() : UIPage(UIType::Normal, UIMode::HideOther) {
    uiPath = "Prefab/Lobby/" + platform() + "/UITemplatePage";
}

void UITemplatePage::Awake() {
    BindUI();
    InitTemplateData();
    templates.clear();
    for (const auto& [title, id] : templatesName) templates.push_back(id);
    if (itemGrid) {
        if (auto* grid = itemGrid->GetComponent<engine::GridLayoutGroup>())
            grid->spacing = {static_cast<float>(GridSpacingX(engine::Screen::width())), 0.0f};
    }
}

void UITemplatePage::BindUI() {
    engine::Transform* back = gameObject->transform().Find("ProjectBtn");
    if (UIButton* button = back ? back->gameObject()->GetComponent<UIButton>() : nullptr)
        button->onClick().AddListener([this] { OnClickProjectBtn(); });
    engine::Transform* grid = gameObject->transform().Find("ItemGrid");
    itemGrid = grid ? grid->gameObject() : nullptr;
    if (!grid) return;
    for (int i = 0; i < grid->childCount(); ++i) {
        // The index is the child's place in the grid, counted even when an earlier child has no
        // button, and it selects the id at the same place in templates. Children past the last
        // template are turned away by the range check in OnClickItem.
        if (auto* button = grid->GetChild(i)->gameObject()->GetComponent<UIButton>())
            button->onClick().AddListener([this, i] { OnClickItem(i); });
    }
}

void UITemplatePage::InitTemplateData() {
    const std::string root = PathHelper::TemplateProjectRootPath();
    std::error_code ec;
    bool ready = true;
    for (const auto& [title, id] : templatesName)
        ready = ready && fs::is_directory(fs::path(root) / id, ec);
    if (ready) return;
    // Set before the first unpack starts, because a task that finishes early counts this down.
    // With two templates it goes from 2 to 0.
    needLoadTemplateCount = static_cast<int>(templatesName.size());
    // The folders are collected first and removed afterwards, so the directory is not changed
    // while it is being iterated. Plain files in the root stay.
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) folders.push_back(it->path());
    for (const fs::path& folder : folders) fs::remove_all(folder, ec);
    for (const auto& [title, id] : templatesName)
        LoadZipToDataPath("TemplateProjects/" + id + ".zip", root).Detach();
}

// The strings are taken by value because the detached coroutine can outlive the caller's locals;
// references would dangle after the first suspension.
engine::Task<> UITemplatePage::LoadZipToDataPath(std::string fromPath, std::string root) {
    engine::Task<bool> unpack = ZipTool::UnpackStreamingAsset(fromPath, root);
    const bool unpacked = co_await unpack;  // a failure is logged by the unpacker
    if (unpacked) --needLoadTemplateCount;
}

void UITemplatePage::OnClickItem(int index) {
    if (needLoadTemplateCount > 0) {
        engine::Log::Error(TEMPLATE_UNFINISHED);
        return;
    }
    // opening_ stays set until the scene has loaded, so a second click cannot start another load
    // meanwhile.
    if (index < 0 || index >= static_cast<int>(templates.size()) || opening_) return;
    opening_ = true;
    const std::string id = templates[index];
    SceneManager::GetInstance()->onSceneLoadDone = [this, id] {
        SceneManager::GetInstance()->onSceneLoadDone = nullptr;
        opening_ = false;
        bool opened = false;
        try {
            opened = Zorvat::Common::QupManager::Instance().LoadTemplateProject(id);
        } catch (const std::logic_error& error) {
            engine::Log::Error("The template cannot be opened here: {}", error.what());
        }
        if (!opened) {
            // The alert belongs to the lobby, so it waits in a new scene-loaded callback, which
            // must be in place before LoadScene is called.
            SceneManager::GetInstance()->onSceneLoadDone = [] {
                SceneManager::GetInstance()->onSceneLoadDone = nullptr;
                lessons::ShowCourseAlert(UIProjectListPage::OPEN_FAILED, nullptr);
            };
            SceneManager::GetInstance()->LoadScene(SceneManager::LOBBY);
            return;
        }
        if (BGMController* music = BGMController::instance()) music->EnterEditing();
    };
    ActorDressUpManager::GetInstance()->InitData(
        [] { SceneManager::GetInstance()->LoadScene(SceneManager::IDE); });
}

void UITemplatePage::OnClickProjectBtn() {
    UIPageManager::Instance().ShowPage<UIProjectListPage>();
}
