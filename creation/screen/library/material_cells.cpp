/*
 * Gives the library's cells their own endings to the drags and taps that the base classes handle.
 * A character or prop cell hands the drop to the controller's AddKActor; the character cell first
 * checks its record in the material library and keeps a badge and a picture. Ground and sky cells
 * push their template or texture into the current scene, and do nothing when there is no scene to
 * change.
 */
#include "creation/screen/library/material_cells.h"

#include "creation/controller/game_controller.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/files/resources.h"
#include "engine/ui/graphic.h"
#include "projects/material_lib_manager.h"
#include "projects/texture_tool.h"
#include "stage/scene/k_scene.h"
#include "stage/scene/k_terrain.h"

// ---- ActorMaterialItem ----

void ActorMaterialItem::Awake() {
    // The base Awake finds the library and the canvas group. Without it the cell could not follow
    // the interactable flag, play sounds or reach the controller.
    Interactable::Awake();
    Icon();
    if (engine::Transform* badge = transform().Find(NEW_LABEL)) newLab = badge->gameObject();
}

void ActorMaterialItem::SetNewLabel(bool isNew) {
    if (newLab) newLab->SetActive(isNew);
}

engine::Image* ActorMaterialItem::Icon() {
    // Looked up on first use, so the picture can be set on a cell that has not woken yet, as the
    // layout does while its shelf is inactive.
    if (!icon) icon = gameObject()->GetComponent<engine::Image>();
    return icon.get();
}

void ActorMaterialItem::SetIcon(const std::string& path) {
    if (!Icon()) return;
    const glm::vec2 size = engine::RectTransform::Of(*icon->gameObject())->rect().size();
    std::shared_ptr<engine::Texture2D> picture = TextureTool::LoadTexture(path, size);
    if (!picture) {
        icon->sprite = nullptr;
        return;
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = picture->name;
    sprite->rect = {0.0f, 0.0f, static_cast<float>(picture->width()),
                    static_cast<float>(picture->height())};
    // Moved last: the name and the rectangle above are still read from picture, which is empty
    // after this.
    sprite->texture = std::move(picture);
    icon->sprite = std::move(sprite);
}

void ActorMaterialItem::SetIconSprite(const std::string& resource) {
    if (Icon()) icon->sprite = engine::Resources::Load<engine::Sprite>(resource);
}

void ActorMaterialItem::OnDragImageMoved(engine::GameObject& image) {
    // The drag image is a copy of the whole cell, badge included. Only the copy's badge is hidden
    // here; the cell keeps its own until CreateActor runs, so a refused drop leaves it showing.
    if (engine::Transform* badge = image.transform().Find(NEW_LABEL))
        badge->gameObject()->SetActive(false);
}

bool ActorMaterialItem::CanCreate() const {
    if (MaterialLibManager::Instance().GetAvatorInfo(itemName)) return true;
    engine::Log::Error("The material library has no character {}; nothing is placed", itemName);
    return false;
}

KActor* ActorMaterialItem::CreateActor(GameController& controller, const glm::vec3& position,
                                       const glm::vec3& scale, const glm::quat& rotation) {
    MaterialLibManager::Instance().SetIsUsed(itemName);
    SetNewLabel(false);
    return controller.AddKActor(RES_NAME, engine::NewGuid(), itemName, position, scale, rotation);
}

// ---- props and sprites ----

KActor* PropMaterialItem::CreateActor(GameController& controller, const glm::vec3& position,
                                      const glm::vec3& scale, const glm::quat& rotation) {
    return controller.AddKActor(resName, position, scale, rotation);
}

// ---- ground and sky ----

void GroundMaterialItem::ExchangeSprite() {
    KScene* scene = CurrentScene();
    KTerrain* terrain = scene ? scene->GetTerrainController() : nullptr;
    if (!terrain) return;
    terrain->SetTerrainObject(
        engine::Resources::Load<engine::ObjectTemplate>(TERRAIN_TEMPLATE_FOLDER + resName));
}

void SkyMaterialItem::ExchangeSprite() {
    KScene* scene = CurrentScene();
    if (KSky* sky = scene ? scene->GetKSky() : nullptr) sky->SetSkyMainTexture(texture);
}
