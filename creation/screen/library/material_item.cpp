/*
 * Turns pointer events on a library cell into a list scroll, a new actor or an exchanged ground or
 * sky. OnBeginDrag decides once, through isDragging, whether the cell is pulled out or the scroll
 * rect gets the events, and OnDrag and OnEndDrag follow that choice. A pulled-out cell is shown by
 * a copy held in previewItemTransform; the release destroys the copy and, outside the program
 * area, passes its last place to the subclass's EndDragHandle. The controller, sounds and editor
 * are reached through the library found in Awake, and each is tested for null before use.
 */
#include "creation/screen/library/material_item.h"

#include <glm/gtc/quaternion.hpp>

#include "creation/controller/game_controller.h"
#include "creation/controller/stage_sounds.h"
#include "creation/screen/ide_config.h"
#include "editor/host/zodur_wrapper.h"
#include "engine/core/engine.h"
#include "engine/files/resources.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/helpers/engine_helper.h"
#include "stage/scene/k_scene.h"
#include "stage/scene/k_terrain.h"

namespace {

const glm::vec4 kWhite{1.0f};
// Compared with the name of the object the ray hits. If the scene's sky object is named otherwise,
// a drop on the sky places nothing.
constexpr const char* kSkyObject = "Sky";

}  // namespace

// ---- MaterialItem ----

void MaterialItem::Start() {
    // Copied once, so the library's scrollView must be set before the cell starts; a cell without
    // it ignores the drags that should scroll.
    if (MaterialLib* lib = materialLib.get()) scrollRect = lib->scrollView;
    // A white pressed colour leaves the picture untinted, so a plain press or a scroll does not
    // darken the cell. The grey pressedColor is set only while the cell is pulled out.
    SetPressedColor(kWhite);
}

void MaterialItem::SetPressedColor(glm::vec4 color) {
    if (auto* button = gameObject()->GetComponent<engine::Selectable>())
        button->colors.pressedColor = color;
}

bool MaterialItem::IsInProgramArea(glm::vec2 screen) const {
    MaterialLib* lib = materialLib.get();
    Zodur::ZodurWrapper* editor = lib ? lib->editor.get() : nullptr;
    // Without a library or an editor no point counts as inside, so the drop goes ahead.
    return editor && editor->IsProgramArea(screen);
}

bool MaterialItem::TakesTouches() const {
    // Reads the cell's own group, not the library's flag: UpdateInteractable switches it at the
    // start of the fade, so a dimming cell already refuses touches.
    return engine::CanvasGroup::Of(*gameObject()).interactable;
}

void MaterialItem::Play(int soundId) const {
    if (MaterialLib* lib = materialLib.get()) lib->handles.Play(soundId);
}

GameController* MaterialItem::Controller() const {
    MaterialLib* lib = materialLib.get();
    return lib ? lib->handles.controller.get() : nullptr;
}

std::optional<engine::RaycastHit> MaterialItem::HitUnderPointer(glm::vec2 screen) {
    engine::Camera* camera = engine::Camera::main();
    // A missing main camera looks the same to the caller as a ray that hits nothing.
    if (!camera) return std::nullopt;
    return engine::Physics::Raycast(camera->ScreenPointToRay(glm::vec3(screen, 0.0f)));
}

void MaterialItem::OnBeginDrag(engine::PointerEventData& eventData) {
    if (engine::Engine::Current().input().touchCount() > 1) return;
    if (TakesTouches() && Util::EngineHelper::isItemDraggable(eventData)) {
        Play(DRAG_SOUND);
        isDragging = true;
        SetPressedColor(pressedColor);
        MakeDragImage();
        MoveDragImage(eventData);
        return;
    }
    if (scrollRect) scrollRect->OnBeginDrag(eventData);
}

void MaterialItem::OnDrag(engine::PointerEventData& eventData) {
    if (!isDragging) {
        if (scrollRect) scrollRect->OnDrag(eventData);
        return;
    }
    MoveDragImage(eventData);
}

void MaterialItem::OnEndDrag(engine::PointerEventData& eventData) {
    if (!isDragging) {
        if (scrollRect) scrollRect->OnEndDrag(eventData);
        return;
    }
    // Cleared before the drop is handled, so the cell is ready for its next drag whichever way the
    // drop ends.
    isDragging = false;
    SetPressedColor(kWhite);
    // The refusal shows its effect where the image stood: read it before it goes.
    DropPlace place;
    if (engine::GameObject* image = previewItemTransform.get()) {
        place.position = image->transform().position();
        place.parent = image->transform().parentObject();
        engine::Destroy(image);
    }
    previewItemTransform = nullptr;
    // Runs after the copy is dropped, so handlers work only from place. If no copy was ever made,
    // place keeps its zero position and null parent.
    if (!IsInProgramArea(eventData.position)) EndDragHandle(eventData, place);
}

void MaterialItem::MakeDragImage() {
    engine::GameObject* canvas = engine::GameObject::Find("WSCanvas");
    engine::RectTransform* cell = engine::RectTransform::Of(*gameObject());
    if (!canvas || !cell) return;
    engine::GameObject* image = engine::Instantiate(*gameObject(), &canvas->transform());
    image->name = gameObject()->name;
    // The image only shows the cell: it neither acts as one nor takes the pointer.
    for (auto* item : image->GetComponents<MaterialLibrary::Interactable>())
        item->SetEnabled(false);
    // A cell takes touches as soon as its fade back begins, so it can be pulled out while still
    // half dimmed; the copy is therefore set to full opacity.
    for (auto* group : image->GetComponents<engine::CanvasGroup>()) {
        group->alpha = 1.0f;
        group->blocksRaycasts = false;
    }
    engine::RectTransform* rect = engine::RectTransform::Of(*image);
    // With both anchors on one point the size delta is the full size, so the copy gets the cell's
    // size whatever the canvas measures.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(cell->rect().size());
    rect->SetLocalScale(glm::vec3(1.0f));
    rect->SetPosition(cell->position());
    previewItemTransform = image;
}

void MaterialItem::MoveDragImage(const engine::PointerEventData& eventData) {
    engine::GameObject* image = previewItemTransform.get();
    if (!image) return;
    engine::RectTransform* rect = engine::RectTransform::Of(*image);
    glm::vec3 world{0.0f};
    if (!engine::rect_utility::ScreenPointToWorldPointInRectangle(
            *rect, eventData.position, eventData.pressEventCamera(), world))
        return;
    // Only x and y follow the finger; the depth stays that of the cell.
    const float z = engine::RectTransform::Of(*gameObject())->position().z;
    rect->SetPosition({world.x, world.y, z});
    OnDragImageMoved(*image);
}

// ---- InstantiateTypeItem ----

void InstantiateTypeItem::EndDragHandle(engine::PointerEventData& eventData,
                                        const DropPlace& place) {
    GameController* controller = Controller();
    if (!controller) return;
    // A scene holding exactly KACTOR_LIMIT actors already refuses. The limit is tested first, so
    // CanCreate and its log message are skipped when the scene is full.
    if (controller->GetAllKActors().size() >= static_cast<size_t>(IDEConfig::KACTOR_LIMIT) ||
        !CanCreate()) {
        PlayDeleteAnimationAndAudio(place);
        return;
    }
    Play(DROP_SOUND);
    std::optional<engine::RaycastHit> hit = HitUnderPointer(eventData.position);
    KScene* scene = controller->GetCurrentKScene();
    if (!hit || !hit->transform || !scene) return;
    engine::GameObject* target = hit->transform->gameObject();
    KTerrain* terrain = scene->GetTerrainController();
    if (!terrain) return;
    const TerrainVerticalBoundaryPosition& limits = terrain->GetBoundaryVerticalPosition();
    const glm::vec3 p = hit->point;
    // The member keeps its value from the previous drop and InstantiateSprite reads it for the
    // push, so it is reset before each placement.
    positionType = PositionType::NORMAL;
    if (target == terrain->GetGroundObject()) {
        float z = p.z;
        // z grows from front to back. With limits 2 and 10, a hit at z = 1 is placed at 2 as
        // FRONTEND, a hit at 12 at 10 as BACKEND, and a hit at 5 stays at 5 and is not pushed. The
        // height is 0 in each case.
        if (limits.front.z > p.z) {
            z = limits.front.z;
            positionType = PositionType::FRONTEND;
        } else if (p.z > limits.back.z) {
            // Behind the back limit no actor can be dragged to: it stands at the limit.
            z = limits.back.z;
            positionType = PositionType::BACKEND;
        }
        InstantiateSprite({p.x, 0.0f, z});
    } else if (target->name == kSkyObject) {
        positionType = PositionType::BACKEND;
        // The hit point on the sky gives only x; its depth is replaced by the back limit.
        InstantiateSprite({p.x, 0.0f, limits.back.z});
    }
}

void InstantiateTypeItem::InstantiateSprite(const glm::vec3& position) {
    GameController* controller = Controller();
    if (!controller) return;
    const glm::vec3 scale(IDEConfig::GetKActorInitScaleValue());
    // Half a turn about the vertical: the actor faces the viewer.
    const glm::quat rotation(0.0f, 0.0f, 1.0f, 0.0f);  // w, x, y, z
    KActor* actor = CreateActor(*controller, position, scale, rotation);
    if (!actor) return;
    // Pushes towards the inside of the stage: with a body radius of 0.5, an actor placed at the
    // front limit 2 ends at 2.5, and one at the back limit 10 ends at 9.5. The radius comes from
    // the created actor, so this cannot be done before CreateActor, and an actor without a
    // raycaster handler stays at the limit.
    float push = 0.0f;
    if (KActorRaycasterHandler* touch = actor->GetRaycasterHandler()) {
        const float radius = touch->GetBodyRadius();
        if (positionType == PositionType::FRONTEND) push = radius;
        if (positionType == PositionType::BACKEND) push = -radius;
    }
    if (push != 0.0f) {
        glm::vec3 world = actor->transform().position();
        world.z += push;
        actor->transform().SetPosition(world);
    }
    controller->SetCurrentKActor(actor);
    controller->HideInteractionPanel();
}

void InstantiateTypeItem::PlayDeleteAnimationAndAudio(const DropPlace& place) {
    engine::GameObject* parent = place.parent.get();
    if (engine::GameObject* effect = engine::Resources::InstantiateTemplate(
            DELETE_EFFECT, parent ? &parent->transform() : nullptr)) {
        effect->transform().SetPosition(place.position);
        effect->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        effect->transform().SetLocalScale(glm::vec3(1.0f));
    }
    MaterialLib* lib = materialLib.get();
    if (!lib || !lib->handles.sounds) return;
    // The callback holds its own shared pointer, so the second sound can still play if the cell or
    // the library is gone by then.
    std::shared_ptr<IStageSounds> sounds = lib->handles.sounds;
    sounds->PlaySound(REFUSED_SOUND, [sounds] { sounds->PlayEffect(REFUSED_AFTER_SOUND); });
}

// ---- ReplaceTypeItem ----

KScene* ReplaceTypeItem::CurrentScene() const {
    GameController* controller = Controller();
    return controller ? controller->GetCurrentKScene() : nullptr;
}

void ReplaceTypeItem::OnPointerClick(engine::PointerEventData&) {
    // A locked cell must refuse the tap here, as OnBeginDrag does for the drag.
    if (!TakesTouches()) return;
    Play(TAP_SOUND);
    ExchangeSprite();
}

void ReplaceTypeItem::EndDragHandle(engine::PointerEventData&, const DropPlace&) {
    ExchangeSprite();
}
