#include "screens/lobby/ui_main_page.h"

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
#include "projects/user_manager.h"
#include "projects/zip_tool.h"
#include "screens/lobby/protocol_dialog.h"
#include "screens/lobby/protocol_manager.h"
#include "screens/lobby/ui_newbie_page.h"
#include "screens/lobby/ui_project_list_page.h"
#include "screens/lobby/ui_setting_page.h"

namespace fs = std::filesystem;
using Zorvat::Common::SceneManager;

namespace {

void Bind(UIPage& page, const char* path, std::function<void()> handler) {
    engine::Transform* found = page.gameObject->transform().Find(path);
    UIButton* button = found ? found->gameObject()->GetComponent<UIButton>() : nullptr;
    if (button) button->onClick().AddListener(std::move(handler));
}

}  // namespace

// ---- UIMainPage ----

UIMainPage::UIMainPage() : UIPage(UIType::Normal, UIMode::HideOther) {
    uiPath = "Prefab/Lobby/" + platform() + "/UIMainPage";
}

void UIMainPage::Awake() {
    engine::Ref<engine::GameObject> page = gameObject;
    UserManager::GetInstance()->InitData([this, page] {
        if (page) BindUI();
    });
}

void UIMainPage::BindUI() {
    Bind(*this, "SettingBtn", [this] { OnClickSetting(); });
    Bind(*this, "ModeContent/CreationBtn", [this] { OnClickCreation(); });
    Bind(*this, "ModeContent/SubjectBtn", [this] { OnClickSubject(); });
}

void UIMainPage::OnClickSetting() { UIPageManager::Instance().ShowPage<UISettingPage>(); }
void UIMainPage::OnClickCreation() { UIPageManager::Instance().ShowPage<UITemplatePage>(); }

void UIMainPage::OnClickSubject() {
    ActorDressUpManager::GetInstance()->InitData(
        [] { UIPageManager::Instance().ShowPage<UINewbiePage>(); });
}

// ---- UITemplatePage ----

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
    Bind(*this, "ProjectBtn", [this] { OnClickProjectBtn(); });
    engine::Transform* grid = gameObject->transform().Find("ItemGrid");
    itemGrid = grid ? grid->gameObject() : nullptr;
    if (!grid) return;
    for (int i = 0; i < grid->childCount(); ++i) {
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
    needLoadTemplateCount = static_cast<int>(templatesName.size());
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) folders.push_back(it->path());
    for (const fs::path& folder : folders) fs::remove_all(folder, ec);
    for (const auto& [title, id] : templatesName)
        LoadZipToDataPath("TemplateProjects/" + id + ".zip", root).Detach();
}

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

// ---- UIStartPage ----

UIStartPage::UIStartPage() : UIPage(UIType::Normal, UIMode::HideOther) {
    uiPath = "Prefab/Lobby/" + platform() + "/UIStartPage";
}

void UIStartPage::Awake() {
    engine::Transform* found = gameObject->transform().Find("ProtocolDialog");
    dialog = found ? found->gameObject()->GetComponent<ProtocolDialog>() : nullptr;
    if (dialog) dialog->SetActive(false);
    engine::Ref<engine::GameObject> page = gameObject;
    ProtocolManager::GetInstance()->GetRemoteProtocolData(
        [this, page](const std::string& text) {
            if (page) UpdateProtocol(text);
        },
        [](const std::string& text, const std::string& message) {
            engine::Log::Info("text:{}", text);
            engine::Log::Info("message:{}", message);
        });
}

void UIStartPage::UpdateProtocol(const std::string& protocolData) {
    const bool show = ProtocolManager::GetInstance()->UpdateProtocol(protocolData);
    if (show && dialog) dialog->SetActive(true);
}
