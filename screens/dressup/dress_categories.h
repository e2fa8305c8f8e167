#pragma once
// The four lists of the dress-up room, one per tab: face suits, hair items,
// clothing suits and jewels. Each lists the ids its category table gives that
// pass its rule (an entry shows only when it is unlocked and visible; the
// clothes' "CLOTH_DEFAULT" always), as entries of the template
// "Prefab/DressUp/CategoryItem" under its "Viewport/Contents". Choosing an
// entry dresses the room's model at once.
#include <memory>
#include <string>
#include <vector>

#include "dressup/dress_up_config.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "framework/ui/list_view.h"

class ActorDressUpManager;
class DressUpItemManager;
class DressUpSuitManager;

// What the lists read and dress: the tables and the room's dresser.
struct DressRoomServices {
    DressUpItemManager& items;
    DressUpSuitManager& suits;
    ActorDressUpManager& dresser;
};

class Category : public engine::Component {
  public:
    static constexpr const char* ITEM_TEMPLATE = "Prefab/DressUp/CategoryItem";

    engine::Ref<ListView> listMain;
    engine::Ref<engine::GameObject> parent;  // "Viewport/Contents"
    std::vector<std::string> itemIds;

    // Fills the list; the services must outlive the category.
    void Init(std::shared_ptr<DressRoomServices> services);
    // Selects entry index as a tap would, which always dresses it.
    void SelectItem(int index);

    virtual void OnItemSelect(ListViewItem* item) = 0;
    // The entry's picture, a resource path.
    virtual std::string GetIcon(const std::string& id) const = 0;
    virtual UICategory category() const = 0;
    // itemIds: the category table's ids that the tab lists, in order.
    virtual void LoadItemIds();
    // One entry per id, its picture from GetIcon.
    virtual void InitItems();

  protected:
    DressRoomServices& services() const { return *services_; }

  private:
    std::shared_ptr<DressRoomServices> services_;
};

class UIFace : public Category {
  public:
    void OnItemSelect(ListViewItem* item) override;
    std::string GetIcon(const std::string& id) const override;
    UICategory category() const override { return UICategory::FACE; }
};

class UIHair : public Category {
  public:
    static constexpr const char* HAIR_DEFAULT = "HAIR_DEFAULT";
    void OnItemSelect(ListViewItem* item) override;
    std::string GetIcon(const std::string& id) const override;
    UICategory category() const override { return UICategory::HAIR; }
};

class UICloth : public Category {
  public:
    static constexpr const char* CLOTH_DEFAULT = "CLOTH_DEFAULT";
    void OnItemSelect(ListViewItem* item) override;
    std::string GetIcon(const std::string& id) const override;
    UICategory category() const override { return UICategory::CLOTH; }
};

class UIJewelry : public Category {
  public:
    static constexpr const char* JEWELRY_DEFAULT = "JEWELRY_DEFAULT";
    void OnItemSelect(ListViewItem* item) override;
    std::string GetIcon(const std::string& id) const override;
    UICategory category() const override { return UICategory::JEWELRY; }
};
