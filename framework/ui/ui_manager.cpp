/*
 * Shows and closes panels looked up by class name in a registry that the constructor fills.
 * Showing a panel with no live object instantiates its template and hands the arguments to Init,
 * while a panel that still has one is only reactivated. Closing deactivates or destroys the object
 * according to the entry's Cache flag, and the Instance reference carries that state from one call
 * to the next.
 */
#include "framework/ui/ui_manager.h"

#include "engine/files/resources.h"

std::string PanelClassName(const std::type_info& type) {
    const std::string full = PageClassName(type);
    // The last separator decides: "a::b::Panel" gives "Panel", and a name without one is returned
    // whole.
    const size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

UIManager::UIManager() {
    UIResources["UIRandomDress"] = {"Prefab/UI/UIRandomDress", true, nullptr};
    UIResources["UICustomDress"] = {"Prefab/UI/UICustomDress", false, nullptr};
}

namespace {

UIBase* PanelOf(engine::GameObject& object, const std::string& panelClass) {
    for (const auto& c : object.components())
        if (auto* panel = dynamic_cast<UIBase*>(c.get());
            panel && PanelClassName(typeid(*panel)) == panelClass)
            return panel;
    return nullptr;
}

}  // namespace

UIBase* UIManager::Show(const std::string& panelClass, std::vector<std::any> param) {
    auto it = UIResources.find(panelClass);
    if (it == UIResources.end()) return nullptr;
    UIElement& element = it->second;
    UIBase* panel = nullptr;
    if (engine::GameObject* shown = element.Instance.get()) {
        shown->SetActive(true);
        panel = PanelOf(*shown, panelClass);
    } else {
        engine::GameObject* made = engine::Resources::InstantiateTemplate(element.Resources);
        if (!made) return nullptr;
        element.Instance = made;
        panel = PanelOf(*made, panelClass);
        // Init runs for a newly made object only, so param is dropped when a cached panel is shown
        // again.
        if (panel) panel->Init(std::move(param));
    }
    if (!panel) return nullptr;
    panel->OnShowing();
    panel->OnShowed();
    panel->gameObject()->transform().SetParent(root ? &root->transform() : nullptr, false);
    return panel;
}

void UIManager::Close(const std::string& panelClass) {
    auto it = UIResources.find(panelClass);
    if (it == UIResources.end()) return;
    UIElement& element = it->second;
    engine::GameObject* shown = element.Instance.get();
    if (!shown) return;
    // The closing hooks run while the object is still active and alive.
    if (UIBase* panel = PanelOf(*shown, panelClass)) {
        panel->OnClosing();
        panel->OnClosed();
    }
    if (element.Cache) {
        shown->SetActive(false);
    } else {
        engine::Destroy(shown);
        element.Instance = nullptr;
    }
}
