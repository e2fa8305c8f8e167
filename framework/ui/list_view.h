#pragma once
// A list of items of which at most one is selected; an item highlights
// itself when selected and fades its highlight when not.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

class ListView;

class ListViewItem : public engine::Component, public engine::IPointerClickHandler {
  public:
    engine::Ref<engine::Image> selectImage;  // the highlight
    int itemIndex = 0;                       // position given by the list's owner
    engine::Ref<ListView> owner;
    engine::Ref<engine::Image> icon;  // the image of the child "Icon"
    float transparent = 0.45f;        // highlight alpha while not selected
    std::string id;                   // the owner's key for the item

    bool Selected() const { return selected; }
    void SetSelected(bool value);
    // Any pointer button selects the item and makes it its list's selection.
    void OnPointerClick(engine::PointerEventData& e) override;
    // The sprite at the resource path; the icon keeps its sprite when there is none.
    void SetIcon(const std::string& iconName);

  protected:
    friend class ListView;
    virtual void onSelected(bool isSelected);
    void Awake() override;

    bool selected = false;
};

class ListView : public engine::Component {
  public:
    std::function<void(ListViewItem*)> onItemSelected;
    std::vector<engine::Ref<ListViewItem>> items;

    ListViewItem* SelectedItem() const { return selectedItem.get(); }
    // Deselects the item selected before, then tells onItemSelected (also
    // when value was already selected).
    void SetSelectedItem(ListViewItem* value);
    // Selects items[index] as a click would; an index outside the list is
    // logged and changes nothing.
    void SelectItem(int index);
    void AddItem(ListViewItem* item);

  private:
    engine::Ref<ListViewItem> selectedItem;
};
