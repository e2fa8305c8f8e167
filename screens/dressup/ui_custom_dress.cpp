/*
 * Runs the dressing panels: the back button, the tabs, the first selection and saving the
 * character. UICustomDress::Init wires the buttons, places the panels, fills the lists and then
 * selects an entry in each, and that selection is what dresses the model. Back and Save both leave
 * by loading the IDE scene with ReopenProject as the callback for when it is loaded. The button
 * callbacks made by the panels and the tab view hold a Ref and check it, so a tap after the object
 * is gone does nothing.
 */
#include "screens/dressup/ui_custom_dress.h"

#include <glm/gtc/quaternion.hpp>

#include "dressup/actor_dress_up_manager.h"
#include "dressup/dress_up_tables.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "framework/core/scene_manager.h"
#include "framework/core/timer_helper.h"
#include "framework/helpers/screen_tool.h"
#include "projects/path_helper.h"
#include "projects/qup_manager.h"
#include "screens/dressup/gesture_manager.h"
#include "screens/dressup/ui_dress_root.h"

using Zorvat::Common::ProjectOperation;
using Zorvat::Common::QupManager;
using Zorvat::Common::SceneManager;

// ---- the base ----

void UIDressBase::Init(std::vector<std::any> panelArgs) {
    UIBase::Init(std::move(panelArgs));
    InitUI();
}

void UIDressBase::ListenToBackAndGestures() {
    engine::Ref<UIDressBase> self(this);
    if (BackButton* back = backBtn.get())
        back->AddClickEvent([self] {
            if (UIDressBase* panel = self.get()) panel->Back();
        });
    // Collects the names of the ignored widgets, so it must run once the panel's tagged objects
    // exist and are active.
    GestureManager::GetInstance()->Init();
}

void UIDressBase::Back() {
    // Switched off at once, so that a second tap in the frame before the scene change cannot queue
    // another one.
    if (BackButton* back = backBtn.get()) back->SetInteractable(false);
    TimerHelper::GetInstance()->WaitFrame(1, [] {
        // Set before LoadScene, so that the callback is in place however soon the scene is loaded.
        SceneManager::GetInstance()->onSceneLoadDone = dress_room::ReopenProject;
        SceneManager::GetInstance()->LoadScene(SceneManager::IDE);
    });
}

void UIDressBase::InitUI() {
    const bool tablet = ScreenTool::IsTablet();
    if (engine::GameObject* pad = rightCloudPad.get()) pad->SetActive(tablet);
    if (engine::GameObject* phone = rightCloudPhone.get()) phone->SetActive(!tablet);
}

// ---- the tabs ----

void TabButton::Awake() {
    if (!tabImage) tabImage = GetComponent<engine::Image>();
    if (!tabBtn) tabBtn = GetComponent<UIButton>();
    // Read before the first Select recolours the image; read later, it could take the active
    // colour for the normal one.
    if (engine::Image* image = tabImage.get()) normalImage = image->color;
}

void TabButton::Select(bool select) {
    if (engine::Image* image = tabImage.get()) image->color = select ? activeImage : normalImage;
    if (engine::GameObject* marker = selectImage.get()) marker->SetActive(select);
}

void TabButton::AddListener(std::function<void(TabType)> onTab) {
    if (UIButton* button = tabBtn.get())
        button->onClick().AddListener([this, onTab] { onTab(tabType); });
}

void TabView::Start() {
    engine::Ref<TabView> self(this);
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        TabButton* button = tabButtons[i].get();
        if (!button) continue;
        // A tab's type is its index in tabButtons, whatever was set before; a null button is
        // skipped without shifting the types of those after it.
        button->tabType = static_cast<TabType>(i);
        button->AddListener([self](TabType tab) {
            if (TabView* view = self.get()) view->SelectTab(tab);
        });
    }
    SelectTab(TabType::FACE);
}

void TabView::SelectTab(TabType tab) {
    // Choosing the current tab again changes nothing. For the first call from Start to do its
    // work, currentTabType must hold something other than FACE until then.
    if (tab == currentTabType) return;
    for (auto& button : tabButtons)
        if (TabButton* b = button.get()) b->Select(b->tabType == tab);
    // Lists are matched to the tab by index, and the others are switched off, not destroyed, so
    // their entries and choices remain.
    for (size_t i = 0; i < categories.size(); ++i)
        if (Category* category = categories[i].get())
            category->gameObject()->SetActive(static_cast<int>(i) == static_cast<int>(tab));
    currentTabType = tab;
}

// ---- the panel ----

void UICustomDress::Init(std::vector<std::any> panelArgs) {
    UIDressBase::Init(std::move(panelArgs));
    ListenToBackAndGestures();
    engine::Ref<UICustomDress> self(this);
    if (UIButton* save = saveBtn.get())
        save->onClick().AddListener([self] {
            if (UICustomDress* panel = self.get()) panel->Save();
        });
    UIDressRoot* room = UIDressRoot::Instance();
    // The room may be absent; the panel then works with a scale of 1 and without turning the model
    // back. The scale must be known before InitDressPanel, because AdaptPanel divides by it.
    if (room) room->ResetModelRotation();
    scaleFactor = room ? room->scaleFactor() : 1.0f;
    InitDressPanel();
    if (engine::RectTransform* model = modelPanel.get())
        if (engine::Transform* view = model->Find("ModelsRawImage"))
            rect = engine::RectTransform::Of(*view->gameObject());
    InitContent();
    // The pointer form of any_cast gives null for another type instead of throwing, so a missing
    // or unfitting first argument leads to the default selection.
    const std::vector<int>* selected =
        args.empty() ? nullptr : std::any_cast<std::vector<int>>(&args[0]);
    if (selected) {
        SetSelectItem(*selected);
        isPressDown = false;
    } else {
        SetDefaultItem();
    }
}

void UICustomDress::InitDressPanel() {
    if (ScreenTool::IsTablet()) return;
    for (auto& panel : {contentPanel, modelPanel})
        if (engine::RectTransform* p = panel.get()) AdaptPanel(*p);
}

void UICustomDress::AdaptPanel(engine::RectTransform& panel) {
    glm::vec2 at = panel.anchoredPosition();
    // Stretches the distance from the anchor by the screen's width in interface units relative to
    // 1024. With a width of 2400 and a scale of 1.5, the factor is 2400 / 1536 = 1.5625, so an x
    // of 300 becomes 468.75 before ADJUST_SCALE. A negative x, as on the right-hand panel, grows
    // away from its own edge in the same way.
    at.x *= static_cast<float>(engine::Screen::width()) / (scaleFactor * 1024.0f) * ADJUST_SCALE;
    panel.SetAnchoredPosition(at);
}

void UICustomDress::InitContent() {
    TabView* tabs = uiCommon.get();
    if (!tabs) return;
    // One record serves all the lists. It holds references to the singletons, and the shared
    // pointer keeps the record itself alive as long as a category uses it.
    auto services = std::make_shared<DressRoomServices>(
        DressRoomServices{DressUpItemManager::Instance(), DressUpSuitManager::Instance(),
                          *ActorDressUpManager::GetInstance()});
    for (auto& category : tabs->categories)
        if (Category* c = category.get()) c->Init(services);
}

// Index 0 for each of the four tabs.
void UICustomDress::SetDefaultItem() { SetSelectItem(std::vector<int>(4, 0)); }

void UICustomDress::SetSelectItem(const std::vector<int>& arr) {
    TabView* tabs = uiCommon.get();
    if (!tabs) return;
    // Stops at the shorter of the two, so a selection with too few or too many numbers does no
    // harm; lists beyond it keep nothing chosen.
    for (size_t i = 0; i < tabs->categories.size() && i < arr.size(); ++i) {
        Category* category = tabs->categories[i].get();
        // A list with no entry at all starts with nothing chosen.
        if (category && !category->itemIds.empty()) category->SelectItem(arr[i]);
    }
}

void UICustomDress::Save() {
    // A second tap while the scene is changing must not save again; Init clears the flag when it
    // is given a selection.
    if (isPressDown) return;
    isPressDown = true;
    UIDressRoot* room = UIDressRoot::Instance();
    // Turned back before the capture, so that the icon shows the model from the front camera's
    // usual side and not as the finger left it.
    if (room) room->ResetModelRotation();
    ActorDressUpManager::ActorBaseInfo record =
        ActorDressUpManager::GetInstance()->GetCurrentActor();
    QupManager& store = QupManager::Instance();
    // A read-only project keeps nothing: no icon is written beside it, and the
    // reopened lesson is the lesson as it was.
    const bool keep = store.projectOperation != ProjectOperation::Read;
    if (keep && room && rect) {
        try {
            PathHelper::ActorsIconPath();
            // The capture camera sees the same layers as the main one, so the globe has to be
            // hidden for the picture and shown again afterwards.
            room->SetEarthActive(false);
            ScreenTool::CaptureCamera(room->captureCamera.get(), *rect.get(),
                                      PathHelper::ActorPreviewPath(record.name));
            room->SetEarthActive(true);
        } catch (const projects::UnsafePathError& error) {
            // An unusable path costs the icon alone: the scene change and the material library
            // update below still happen.
            engine::Log::Error("The character's icon is not written: {}", error.what());
        }
    }
    SceneManager::GetInstance()->onSceneLoadDone = dress_room::ReopenProject;
    SceneManager::GetInstance()->LoadScene(SceneManager::IDE);
    if (keep) {
        Zorvat::Def::MaterialLibInfo lib;
        // The library gets its own copy of the record, held by a shared pointer that outlives this
        // call.
        lib.actors.push_back(std::make_shared<Zorvat::Def::ActorBaseInfo>(record));
        store.UpdateMaterialLib(lib);
    } else {
        engine::Log::Info("The lesson is read-only: the character {} is not kept", record.name);
    }
}

// ---- the kept panel ----

void UIRandomDress::Init(std::vector<std::any> panelArgs) {
    UIDressBase::Init(std::move(panelArgs));
    ListenToBackAndGestures();
}

void UIRandomDress::StartDress() { UIManager::GetInstance()->Close<UIRandomDress>(); }

namespace dress_room {

void ReopenProject() {
    // Cleared first, so that later scene loads, including the one to the lobby below, do not open
    // the project again.
    SceneManager::GetInstance()->onSceneLoadDone = nullptr;
    QupManager& store = QupManager::Instance();
    bool opened = false;
    try {
        // A read-only lesson goes back through the newbie loader, other projects through the
        // ordinary one, both by the id still held in the store.
        opened = store.projectOperation == ProjectOperation::Read
                     ? store.LoadNewbieProject(store.info.id)
                     : store.LoadProject(store.info.id);
    } catch (const std::logic_error& error) {  // the creation scene has no controller
        engine::Log::Error("The project cannot be opened again: {}", error.what());
    }
    // Reached with false both when the loader reports failure and when it throws a logic_error, so
    // either way the user lands in the lobby and not in an empty scene.
    if (!opened) SceneManager::GetInstance()->LoadScene(SceneManager::LOBBY);
}

}  // namespace dress_room
