/*
 * Runs the life of a page and the back stack of Normal pages. A first show loads the template,
 * instantiates it, anchors the object under a layer of UIRoot and runs Awake, then activates and
 * refreshes the page. The asynchronous show spreads this over frames: the loader's callback only
 * leaves the template in the page, and UIRoot polls the page until it finds it or gives up.
 * UIPageManager stores the data before a show and pushes the page after it, which may hide the
 * pages below.
 */
#include "framework/ui/ui_page.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/helpers/screen_tool.h"
#include "framework/ui/ui_root.h"

std::string PageClassName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its buffer with malloc, so it is freed here, after the copy into
    // name. On failure the pointer is null, which free accepts.
    std::free(demangled);
    return name;
}

// ---- UIPage ----

std::string UIPage::platform() { return ScreenTool::IsTablet() ? "Pad" : "Phone"; }

UIPage::UIPage(UIType type, UIMode mode) : type(type), mode(mode), named_(true) {}

// The class is known only once the object is whole, so the name is found on
// first use.
const std::string& UIPage::name() const {
    if (named_ && name_.empty()) name_ = PageClassName(typeid(*this));
    return name_;
}

engine::Transform* UIPage::transform() const {
    engine::GameObject* o = gameObject.get();
    return o ? &o->transform() : nullptr;
}

void UIPage::Active() {
    if (engine::GameObject* o = gameObject.get()) o->SetActive(true);
    active = true;
}

void UIPage::Hide() {
    if (engine::GameObject* o = gameObject.get()) o->SetActive(false);
    data.reset();
    active = false;
}

bool UIPage::isActive() const {
    engine::GameObject* o = gameObject.get();
    // Either sign is enough: a page without an object still counts as active between Active and
    // Hide, through the flag alone.
    return (o && o->activeSelf()) || active;
}

namespace {

struct PageLoaders {
    UIPage::SyncLoader sync = [](const std::string& path) {
        return engine::Resources::Load<engine::ObjectTemplate>(path);
    };
    UIPage::AsyncLoader async;
};

PageLoaders& Loaders() { return engine::Services::Current().objects().Get<PageLoaders>(); }

}  // namespace

UIPage::SyncLoader& UIPage::delegateSyncLoadUI() { return Loaders().sync; }
UIPage::AsyncLoader& UIPage::delegateAsyncLoadUI() { return Loaders().async; }

void UIPage::Show() {
    if (!gameObject && !uiPath.empty()) {
        const SyncLoader& load = delegateSyncLoadUI();
        // A delegate that has been set to empty falls back to the built-in resources.
        Template loaded =
            load ? load(uiPath) : engine::Resources::Load<engine::ObjectTemplate>(uiPath);
        engine::GameObject* ui = loaded ? loaded->Instantiate() : nullptr;
        if (!ui) {
            engine::Log::Error("加载UI失败:" + uiPath);
            // Leaves before Active and Refresh, so the page keeps the active flag it had.
            return;
        }
        AnchorUIGameObject(ui);
        Awake();
        isAsyncUI = false;
    }
    Active();
    Refresh();
}

void UIPage::AnchorUIGameObject(engine::GameObject* ui) {
    if (!ui) return;
    // Instance builds the root when the scene has none, so the layers exist by the time one is
    // chosen.
    UIRoot* root = UIRoot::Instance();
    gameObject = ui;
    engine::Transform* layer = type == UIType::Fixed   ? root->fixedRoot
                               : type == UIType::PopUp ? root->popupRoot
                                                       : root->normalRoot;
    ui->transform().SetParent(layer, false);
}

void UIPage::Show(std::function<void()> callback) {
    // With an object already there, or no template to load, nothing has to be awaited, and the
    // callback runs before this returns.
    if (gameObject || uiPath.empty()) {
        Active();
        Refresh();
        if (callback) callback();
        return;
    }
    if (!delegateAsyncLoadUI()) {
        // Without an asynchronous loader the page still shows, at once.
        Show();
        // The synchronous show reports failure only by leaving gameObject empty, so that is what
        // decides whether the callback runs.
        if (gameObject && callback) callback();
        return;
    }
    // All the state is set before the loader is called, because a loader may deliver at once;
    // resetting delivered_ afterwards would lose that delivery.
    asyncCallback_ = std::move(callback);
    loading_ = true;
    delivered_ = false;
    loadStartedAt_ = engine::GameTime().realtimeSinceStartup;
    UIRoot::Instance()->HostAsyncShow(this);
    // The page alone owns alive_, so an expired token means the page is gone and this must not be
    // touched.
    delegateAsyncLoadUI()(uiPath, [this, alive = std::weak_ptr<bool>(alive_)](Template loaded) {
        if (alive.expired()) return;
        deliveredTemplate_ = std::move(loaded);
        delivered_ = true;
    });
}

bool UIPage::PollAsyncShow() {
    if (!loading_) return false;
    // Delivery is tested before the timeout, so a template found on the very frame the limit is
    // reached still counts. A show begun at 3.0 seconds is given up on the first poll at 13.0 or
    // later, and its callback is dropped without running.
    if (delivered_) {
        loading_ = false;
        FinishAsyncShow(deliveredTemplate_);
        return false;
    }
    if (engine::GameTime().realtimeSinceStartup - loadStartedAt_ >= 10.0) {
        engine::Log::Error("[UI] WTF async load your ui prefab timeout!");
        loading_ = false;
        asyncCallback_ = nullptr;
        return false;
    }
    return true;
}

void UIPage::FinishAsyncShow(const Template& loaded) {
    if (engine::GameObject* ui = loaded ? loaded->Instantiate() : nullptr) {
        AnchorUIGameObject(ui);
        Awake();
        isAsyncUI = true;
    }
    deliveredTemplate_.reset();
    Active();
    Refresh();
    // The callback is moved out before it runs, since it may start another asynchronous show of
    // this page; clearing the member afterwards would wipe the callback of that new show.
    auto callback = std::move(asyncCallback_);
    asyncCallback_ = nullptr;
    if (callback) callback();
}

// ---- UIPageManager ----

UIPage* UIPageManager::Find(const std::string& name) const {
    auto it = allPages.find(name);
    return it == allPages.end() ? nullptr : it->second.get();
}

void UIPageManager::ShowPage(const std::string& pageName, UIPage* pageInstance, Callback callback,
                             std::any pageData) {
    UIPage* page = pageName.empty() ? nullptr : Find(pageName);
    if (!pageInstance || !page) {
        engine::Log::Error("[UI] show page error with :" + pageName + " maybe null instance.");
        return;
    }
    ShowRegistered(page, std::move(callback), std::move(pageData));
}

void UIPageManager::ShowPage(const std::string& pageName, std::unique_ptr<UIPage> pageInstance,
                             Callback callback, std::any pageData) {
    if (!pageInstance || pageName.empty()) {
        engine::Log::Error("[UI] show page error with :" + pageName + " maybe null instance.");
        return;
    }
    UIPage* page = Find(pageName);
    // The map owns the page through a pointer, so the raw pointers held in currentPages stay valid
    // when the map grows.
    if (!page) page = (allPages[pageName] = std::move(pageInstance)).get();
    ShowRegistered(page, std::move(callback), std::move(pageData));
}

void UIPageManager::ShowRegistered(UIPage* page, Callback callback, std::any pageData) {
    // Set before the show because Refresh reads it. With a callback, the push waits until the page
    // is shown and the callback has run; without one, it follows the show directly.
    page->data = std::move(pageData);
    if (callback) {
        page->Show([this, page, callback = std::move(callback)] {
            callback();
            PopPage(page);
        });
    } else {
        page->Show();
        PopPage(page);
    }
}

void UIPageManager::PopPage(UIPage* page) {
    if (!page || page->type != UIType::Normal) return;
    // Removing the page first keeps it in the stack once: showing A over [A, B, C] gives [B, C,
    // A], and the event reports 3.
    std::erase(currentPages, page);
    currentPages.push_back(page);
    stackMade_ = true;
    HideOldPage();
    onPageChangeEvent.Invoke(static_cast<int>(currentPages.size()));
}

void UIPageManager::HideOldPage() {
    if (currentPages.size() < 2 || currentPages.back()->mode != UIMode::HideOther) return;
    // Starts just below the top: with three pages it visits index 1, then 0.
    for (size_t i = currentPages.size() - 1; i-- > 0;)
        if (currentPages[i]->isActive()) currentPages[i]->Hide();
}

void UIPageManager::ClosePage() {
    if (currentPages.size() < 2) return;
    UIPage* closed = currentPages.back();
    currentPages.pop_back();
    UIPage* top = currentPages.back();
    // Showing the page also pushes it again, which leaves the order as it is: closing B in [A, B]
    // leaves [A] and raises the event with 1. The empty data replaces what A held before.
    ShowRegistered(top, nullptr, {});
    // The new top was shown at once (its object exists, or was rebuilt
    // synchronously), so the closed page goes now.
    closed->Hide();
}

void UIPageManager::ClosePage(UIPage* target) {
    // Nothing can be closed until a first Normal page has been pushed, whatever the type of
    // target.
    if (!target || !stackMade_) return;
    if (target->isActive()) {
        if (!currentPages.empty() && currentPages.back() == target)
            ClosePage();
        else if (target->type == UIType::Normal)
            std::erase(currentPages, target);
        // When ClosePage has popped target it has already hidden it, so an override of Hide must
        // bear being called twice in a row.
        target->Hide();
    } else {
        std::erase(currentPages, target);
    }
}
