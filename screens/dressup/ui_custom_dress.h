#pragma once
// The dressing panel of the dress-up room: the model view with the save
// button, and beside it four tabs (face, hair, clothes, jewellery), each over
// its list (dress_categories.h). Saving keeps the look as a new character of
// the open project, with its icon, and goes back to the creation screen;
// the back button goes back without keeping anything. Either way the project
// is opened again once the creation screen is there.
#include <any>
#include <vector>

#include "dressup/dress_up_config.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/back_button.h"
#include "framework/ui/ui_button.h"
#include "framework/ui/ui_manager.h"
#include "screens/dressup/dress_categories.h"

class UIDressBase : public UIBase {
  public:
    engine::Ref<engine::GameObject> rightCloudPad;
    engine::Ref<engine::GameObject> rightCloudPhone;
    engine::Ref<BackButton> backBtn;

    void Init(std::vector<std::any> panelArgs) override;
    // The decoration of the tablet's layout or of the phone's.
    virtual void InitUI();
    // Back to the creation screen without keeping anything, a frame after the
    // tap; the back button takes no second tap meanwhile.
    void Back();

  protected:
    // What each panel's Init does: the back button calls Back, and the
    // gestures turn the model.
    void ListenToBackAndGestures();
};

class TabButton : public engine::Component {
  public:
    TabType tabType = TabType::NONE;
    engine::Ref<engine::GameObject> selectImage;  // the marker of the selected tab
    glm::vec4 activeImage{1.0f};
    glm::vec4 normalImage{1.0f};  // the button's own look when made
    engine::Ref<engine::Image> tabImage;
    engine::Ref<UIButton> tabBtn;

    void Select(bool select);
    void AddListener(std::function<void(TabType)> onTab);

  protected:
    void Awake() override;
};

class TabView : public engine::Component {
  public:
    std::vector<engine::Ref<TabButton>> tabButtons;
    std::vector<engine::Ref<Category>> categories;  // one per tab, in order
    TabType currentTabType = TabType::NONE;

    void SelectTab(TabType tab);

  protected:
    void Start() override;
};

class UICustomDress : public UIDressBase {
  public:
    static constexpr float ADJUST_SCALE = 0.85f;

    engine::RectRef rect;  // "ModelsRawImage" of modelPanel
    engine::RectRef contentPanel;
    engine::RectRef modelPanel;
    engine::Ref<UIButton> saveBtn;
    float scaleFactor = 1.0f;
    engine::Ref<TabView> uiCommon;
    bool isPressDown = false;

    // args[0], when given, is a std::vector<int>: the entry each category starts on.
    void Init(std::vector<std::any> panelArgs) override;
    void InitDressPanel();
    void AdaptPanel(engine::RectTransform& panel);
    void InitContent();
    void SetDefaultItem();
    void SetSelectItem(const std::vector<int>& arr);
    void Save();
};

// A second dressing panel, kept when closed and reactivated when shown again;
// nothing in the app opens it yet. Its back button leaves as the dressing
// panel's does, and it closes itself when the dressing starts.
class UIRandomDress : public UIDressBase {
  public:
    void Init(std::vector<std::any> panelArgs) override;
    void StartDress();
};

namespace dress_room {

// Opens the store's project again the way it was opened (a lesson read-only
// again), in the creation screen; back to the lobby when that fails (logged).
void ReopenProject();

}  // namespace dress_room
