#pragma once
// Full-screen interface pages. A page is a plain object, one per page class
// for the whole process, kept by UIPageManager under its class name. Showing
// it builds its template on first use (and again when the object died with
// an earlier scene) under the layer of the interface root that its type
// names; pages of type Normal form a back stack whose top is the current page.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/files/resources.h"
#include "framework/core/app_event.h"
#include "framework/core/singleton.h"

// Normal pages enter the back stack; Fixed and PopUp pages are never stacked
// and lie over them, in that order.
enum class UIType { Normal = 0, Fixed = 1, PopUp = 2 };
// HideOther: showing the page hides every active page below it in the stack.
enum class UIMode { DoNothing = 0, HideOther = 1 };

class UIPage {
  public:
    using Template = std::shared_ptr<engine::ObjectTemplate>;
    using SyncLoader = std::function<Template(const std::string& path)>;
    using AsyncLoader =
        std::function<void(const std::string& path, std::function<void(Template)> done)>;

    // Loads a page's template; from the built-in resources unless replaced.
    // Kept in the running engine, as is the next.
    static SyncLoader& delegateSyncLoadUI();
    // Loads a template for the asynchronous show; nothing sets it by default,
    // and without it that show loads synchronously.
    static AsyncLoader& delegateAsyncLoadUI();

    // "Pad" on a tablet-shaped screen, else "Phone".
    static std::string platform();

    UIType type = UIType::Normal;
    UIMode mode = UIMode::DoNothing;
    std::string uiPath;  // the page's template; empty: none
    engine::Ref<engine::GameObject> gameObject;
    bool isAsyncUI = false;
    bool active = false;
    std::any data;  // of the last show; dropped when the page is hidden

    // Named after its class.
    UIPage(UIType type, UIMode mode);
    // Nameless, Normal, DoNothing.
    UIPage() = default;
    virtual ~UIPage() = default;
    UIPage(const UIPage&) = delete;
    UIPage& operator=(const UIPage&) = delete;

    // The page's key: its class's full name, or empty for a nameless page.
    const std::string& name() const;
    engine::Transform* transform() const;
    bool needBack() const { return type == UIType::Normal; }

    // One-time set-up after the page's object is made.
    virtual void Awake() {}
    // Fills the page from its data.
    virtual void Refresh() {}
    virtual void Active();
    virtual void Hide();

    // Builds the object when there is none, then activates and refreshes.
    void Show();
    // The same through the asynchronous loader, hosted by the interface
    // root's frames; callback (may be empty) runs when the page is shown.
    void Show(std::function<void()> callback);
    // Adopts ui as the page's object under its layer.
    void AnchorUIGameObject(engine::GameObject* ui);
    bool isActive() const;

  private:
    friend class UIRoot;
    // A frame of the asynchronous show; false once it has ended.
    bool PollAsyncShow();
    void FinishAsyncShow(const Template& loaded);

    bool named_ = false;
    mutable std::string name_;
    bool loading_ = false;
    bool delivered_ = false;
    Template deliveredTemplate_;
    double loadStartedAt_ = 0.0;
    std::function<void()> asyncCallback_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The full name of a class, as page keys use it.
std::string PageClassName(const std::type_info& type);

class UIPageManager : public Zorvat::Common::SingletonWithoutMono<UIPageManager> {
  public:
    using Callback = std::function<void()>;

    // Raised with the number of stacked pages after each push.
    framework::HandlerRegistry<int> onPageChangeEvent;

    template <class T>
    T* ShowPage() {
        return ShowTyped<T>(nullptr, {});
    }
    template <class T, class Data>
    requires(!std::is_invocable_v<Data>) T* ShowPage(Data pageData) {
        return ShowTyped<T>(nullptr, std::any(std::move(pageData)));
    }
    template <class T>
    T* ShowPage(Callback callback, std::any pageData = {}, bool isAsync = false) {
        (void)isAsync;  // the callback alone chooses the asynchronous show
        return ShowTyped<T>(std::move(callback), std::move(pageData));
    }
    // Shows a page the manager already holds (from GetPage).
    void ShowPage(UIPage* page) {
        if (page) ShowPage(page->name(), page, nullptr, {});
    }
    // Shows the page registered under pageName; an instance that is not
    // registered is refused, since the manager owns the pages it keeps.
    void ShowPage(const std::string& pageName, UIPage* pageInstance, Callback callback,
                  std::any pageData);
    // The page registered under pageName is shown; pageInstance is
    // registered when there is none (and is dropped otherwise).
    void ShowPage(const std::string& pageName, std::unique_ptr<UIPage> pageInstance,
                  Callback callback, std::any pageData);

    // Pushes a Normal page as the new top.
    void PopPage(UIPage* page);
    void HideOldPage();
    // Back: pops the top and shows the page under it; the bottom stays.
    void ClosePage();
    void ClosePage(UIPage* target);
    template <class T>
    void ClosePage() {
        if (UIPage* page = Find(PageClassName(typeid(T)))) ClosePage(page);
    }

    template <class T>
    T* GetPage() {
        return dynamic_cast<T*>(Find(PageClassName(typeid(T))));
    }
    // The live stack, bottom first.
    std::vector<UIPage*>& GetCurrentPages() { return currentPages; }
    // Empties the stack without hiding anything.
    void ClearPages() { currentPages.clear(); }

  private:
    friend class Zorvat::Common::SingletonWithoutMono<UIPageManager>;
    UIPageManager() = default;

    template <class T>
    T* ShowTyped(Callback callback, std::any pageData) {
        const std::string name = PageClassName(typeid(T));
        UIPage* page = Find(name);
        if (page)
            ShowPage(name, page, std::move(callback), std::move(pageData));
        else
            ShowPage(name, std::make_unique<T>(), std::move(callback), std::move(pageData));
        return dynamic_cast<T*>(Find(name));
    }
    UIPage* Find(const std::string& name) const;
    void ShowRegistered(UIPage* page, Callback callback, std::any pageData);

    // Entries are never removed: a page lives for the process.
    std::unordered_map<std::string, std::unique_ptr<UIPage>> allPages;
    std::vector<UIPage*> currentPages;
    bool stackMade_ = false;
};
