#pragma once
// The material library's kinds of cell: a dressed character (on the
// character shelf), a prop and a sprite (each names a stage template), a
// ground (a ground template) and a sky (a sky texture).
#include <memory>
#include <string>

#include "creation/screen/library/material_item.h"

namespace engine {
class Image;
class Texture2D;
}  // namespace engine

// A dressed character of the open project's material library; every one
// stands on the character body "KBody" and wears the record itemName.
class ActorMaterialItem : public InstantiateTypeItem {
  public:
    static constexpr const char* RES_NAME = "KBody";
    static constexpr const char* NEW_LABEL = "New";

    std::string itemName;
    engine::Ref<engine::GameObject> newLab;
    engine::Ref<engine::Image> icon;

    void SetNewLabel(bool isNew);
    // The picture file at path at the picture's size; a missing file shows none.
    void SetIcon(const std::string& path);
    // A packaged picture ("Sprites/..."); none shows none.
    void SetIconSprite(const std::string& resource);
    void SetName(const std::string& name) { itemName = name; }
    // The cell's picture: its own image unless one was set.
    engine::Image* Icon();

  protected:
    void Awake() override;
    void OnDragImageMoved(engine::GameObject& image) override;
    // Marks the character used and hides the badge before the actor is made.
    KActor* CreateActor(GameController& controller, const glm::vec3& position,
                        const glm::vec3& scale, const glm::quat& rotation) override;
    // A character the project's library has no record of is refused (logged).
    bool CanCreate() const override;
};

// A stage template placed as it is, named by a new id; props and sprites
// differ only in their templates.
class PropMaterialItem : public InstantiateTypeItem {
  public:
    std::string resName;

  protected:
    KActor* CreateActor(GameController& controller, const glm::vec3& position,
                        const glm::vec3& scale, const glm::quat& rotation) override;
};

class SpriteMaterialItem : public PropMaterialItem {};

class GroundMaterialItem : public ReplaceTypeItem {
  public:
    std::string resName;  // under "Prefab/Terrain/"

    void ExchangeSprite() override;
};

class SkyMaterialItem : public ReplaceTypeItem {
  public:
    std::shared_ptr<engine::Texture2D> texture;

    void ExchangeSprite() override;
};
