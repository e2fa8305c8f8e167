#pragma once
// A cell of the material library that the child pulls out onto the stage.
//
// A drag that starts sideways (more than 30 degrees from the vertical) pulls
// the cell out: a copy of it, the drag image, follows the finger on the
// screen's canvas until the release, when it goes and the cell's drop runs,
// unless the finger is back over the right-hand strip. Any other drag scrolls
// the library's list. Two fingers do neither.
//
// InstantiateTypeItem drops a new actor: on the ground where it lands, but
// never in front of the ground's front limit nor behind its back limit, and
// on the sky at the back limit; an actor placed against a limit is pushed off
// it by its body radius. A scene that already holds its limit of actors
// refuses the drop with the delete effect where the drag image last stood.
// ReplaceTypeItem exchanges the stage's ground or sky, on a drop outside the
// strip or on a tap.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>

#include "creation/screen/library/material_lib.h"
#include "engine/physics/physics.h"
#include "engine/ui/pointer_events.h"

class KActor;
class KScene;

class MaterialItem : public MaterialLibrary::Interactable,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
  public:
    static constexpr int DRAG_SOUND = 3002;

    bool isDragging = false;
    engine::Ref<engine::GameObject> previewItemTransform;  // the drag image
    glm::vec4 pressedColor{0.9f, 0.9f, 0.9f, 0.9f};
    engine::Ref<engine::ScrollRect> scrollRect;

    // The pressed colour of the cell's button; its other colours stay.
    void SetPressedColor(glm::vec4 color);
    // Whether a screen point lies over the right-hand strip.
    bool IsInProgramArea(glm::vec2 screen) const;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

  protected:
    // Where the drag image stood when the finger let go, and under what.
    struct DropPlace {
        glm::vec3 position{0.0f};
        engine::Ref<engine::GameObject> parent;
    };

    void Start() override;
    // The drop outside the strip; the drag image is gone by now.
    virtual void EndDragHandle(engine::PointerEventData& eventData, const DropPlace& place) {}
    // The drag image follows the finger; a cell may change how it looks.
    virtual void OnDragImageMoved(engine::GameObject& image) {}

    // Whether the cell takes touches now.
    bool TakesTouches() const;
    void Play(int soundId) const;
    GameController* Controller() const;
    // What the pointer's ray from the main camera hits first.
    static std::optional<engine::RaycastHit> HitUnderPointer(glm::vec2 screen);

  private:
    void MakeDragImage();
    void MoveDragImage(const engine::PointerEventData& eventData);
};

// A cell whose drop places a new actor.
class InstantiateTypeItem : public MaterialItem {
  public:
    enum class PositionType { NORMAL = 0, FRONTEND = 1, BACKEND = 2 };
    static constexpr int DROP_SOUND = 3003;
    static constexpr int REFUSED_SOUND = 4006;
    static constexpr int REFUSED_AFTER_SOUND = 3013;
    static constexpr const char* DELETE_EFFECT = "Prefab/IDE/Effect/DeleteAnimation";

    PositionType positionType = PositionType::NORMAL;

    // Places the cell's actor at a stage position, then pushes it off the
    // limit it was placed against and makes it the current actor.
    void InstantiateSprite(const glm::vec3& position);
    // The delete effect where the drag image last stood, then sounds 4006 and 3013.
    void PlayDeleteAnimationAndAudio(const DropPlace& place);

  protected:
    void EndDragHandle(engine::PointerEventData& eventData, const DropPlace& place) override;
    // Creates the actor; null when none was made.
    virtual KActor* CreateActor(GameController& controller, const glm::vec3& position,
                                const glm::vec3& scale, const glm::quat& rotation) = 0;
    // Whether the drop may go ahead; the refusal is the cell's to report.
    virtual bool CanCreate() const { return true; }
};

// A cell whose drop or tap exchanges the stage's ground or sky.
class ReplaceTypeItem : public MaterialItem, public engine::IPointerClickHandler {
  public:
    static constexpr int TAP_SOUND = 4001;

    virtual void ExchangeSprite() = 0;
    // A tap (not the end of a drag): the click sound and the exchange.
    void OnPointerClick(engine::PointerEventData& eventData) override;

  protected:
    // Wherever it lands outside the strip, without a ray test.
    void EndDragHandle(engine::PointerEventData& eventData, const DropPlace& place) override;
    KScene* CurrentScene() const;
};
