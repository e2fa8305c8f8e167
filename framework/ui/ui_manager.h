#pragma once
// Stand-alone panels of a scene, shown and closed by class from a fixed
// registry of templates; a cached panel keeps its object while closed.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "framework/core/singleton.h"
#include "framework/ui/ui_page.h"

// A class's name without its namespaces, as panels are registered.
std::string PanelClassName(const std::type_info& type);

// Base of the panels UIManager shows.
class UIBase : public engine::Component {
  public:
    std::vector<std::any> args;  // given at the first show

    virtual void Init(std::vector<std::any> panelArgs) { args = std::move(panelArgs); }
    virtual void OnShowing() {}
    virtual void OnShowed() {}
    virtual void OnClosing() {}
    virtual void OnClosed() {}
};

class UIManager : public Singleton<UIManager> {
  public:
    struct UIElement {
        std::string Resources;  // template path
        bool Cache = false;     // keep the object when closed
        engine::Ref<engine::GameObject> Instance;
    };

    // Panels are placed under it.
    engine::Ref<engine::GameObject> root;
    // By the panel's class name, without its namespaces.
    std::map<std::string, UIElement> UIResources;

    UIManager();

    void Init(engine::GameObject* panelRoot) { root = panelRoot; }

    // The shown panel's component; null for an unregistered class or a
    // missing template.
    template <class T>
    T* Show(std::vector<std::any> param = {}) {
        return dynamic_cast<T*>(Show(PanelClassName(typeid(T)), std::move(param)));
    }
    template <class T>
    void Close() {
        Close(PanelClassName(typeid(T)));
    }

    UIBase* Show(const std::string& panelClass, std::vector<std::any> param);
    void Close(const std::string& panelClass);
};
