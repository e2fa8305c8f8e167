#pragma once
// A popup input that offers pictures in a grid, itemPerRow to a row, and
// shows the chosen one's picture as its caption.
//
// The popup template holds a row template and, in it, one item: an on/off
// widget with a picture and a mark for the chosen item. Opening copies the
// template and fills it with one copy of the row per itemPerRow options and
// one copy of the item per option, named "Item n: id".
#include <string>
#include <vector>

#include "editor/inputs/k_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "model/editor/block_config.h"

namespace Zodur {

// One item of an open grid.
class KDropdownItem : public engine::Component {
  public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> selectedIcon;
    engine::Ref<engine::Toggle> toggle;
    // Dims the picture of an option that cannot be chosen.
    engine::Ref<engine::CanvasGroup> imageCanvasGroup;
    std::string id;

  protected:
    void OnInstantiated(const engine::InstantiateMap& map) override;
};

class KDropdown : public KInput {
  public:
    engine::Ref<engine::GameObject> itemRowTemplate;
    engine::Ref<engine::Image> captionImage;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Image> itemSelectedIcon;
    std::vector<OptionData> options;
    int itemPerRow = 4;

    void AddOptions(const std::vector<OptionData>& added);
    // No options; the value "?" and an empty caption.
    void ClearOptions();
    // Refused while there are no options.
    void Set(const std::string& value, bool sendCallback) override;
    void RefreshShownValue() override;

    const std::vector<engine::Ref<KDropdownItem>>& items() const { return items_; }

  protected:
    void Awake() override;
    void OnInstantiated(const engine::InstantiateMap& map) override;
    bool SetupTemplate() override;
    void CreatePopup() override;
    void DestroyPopupContent() override;
    // The reaction to a tap on an item: set with the value event, close.
    virtual void OnSelectItem(const std::string& id, engine::Toggle& toggle);
    // The picture of the option with the current value; null without one.
    std::shared_ptr<engine::Sprite> ChosenPicture() const;

    std::vector<engine::Ref<KDropdownItem>> items_;
    std::vector<engine::Ref<engine::GameObject>> itemRows_;

  private:
    void AddItem(const OptionData& option, engine::GameObject& itemTemplate,
                 engine::GameObject& row);
};

}  // namespace Zodur
