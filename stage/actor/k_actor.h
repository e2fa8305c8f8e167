#pragma once
// An actor on the stage: the component at the root of the actor's object. Its
// id is its object's name (a GUID text, also the key of its scene's actor
// table). It holds the actor's kind, event programs, editing snapshot, action
// states and turning tweens, and reaches the actor's other components.
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/files/resources.h"
#include "engine/render/renderer.h"
#include "engine/timing/routine.h"
#include "model/editor/block_data.h"
#include "stage/actor/emotion.h"
#include "stage/actor/k_actor_state.h"
#include "stage/actor/k_actor_type.h"
#include "stage/movement/k_actor_point_controller.h"

class KActorAnimator;
class KActorFaceHandler;
class KActorFlyComponent;
class KActorNavComponent;
class KActorRaycasterHandler;

// The editing snapshot that every run returns to.
struct EditingData {
    glm::vec3 position{0.0f};
    glm::quat rotation{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{0.0f};
    ParentActorInfo parentInfo;
    glm::vec3 originScale{0.0f};
    FaceType::Face faceType = FaceType::Face::IDLE;
    FaceType::Mouth mouthType = FaceType::Mouth::IDLE;
};

class KActor : public engine::Component {
  public:
    static constexpr float LOOK_AT_DURATION = 0.8f;
    static constexpr float COPY_OFFSET = 0.3f;
    static constexpr float NAV_SPEED = 1.7f;
    static constexpr float ROTATE_SPEED = 40.0f;
    static constexpr float ROTATE_DURATION = 1.067f;
    static constexpr const char* ACTOR_SHADER_NAME = "Custom/Unlit/Transparent Cutout";

    std::vector<KEvent> eventsData;
    EditingData editingData;
    engine::Ref<KActorAnimator> animator;
    engine::Ref<KActorFaceHandler> faceHandler;
    engine::Ref<KActorPointController> kActorPointController;  // set on the template
    KActorType kActorType = KActorType::HUMANOID;              // set on the template
    std::string dressName;
    std::string prefabName;
    std::shared_ptr<engine::Sprite> actorIcon;
    engine::Ref<engine::GameObject> centerPoint;  // set on the template
    engine::Ref<engine::GameObject> topPoint;     // set on the template
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> skinnedMeshRenderers;
    engine::Ref<KActorRaycasterHandler> kActorRaycasterHandler;
    engine::Ref<KActorFlyComponent> flyComponent;
    bool isDisabled = false;
    engine::Tween lookAtTweener;
    engine::Tween scaleTweener;
    engine::Tween rotateTweener;
    std::string currentBlockTaskID;
    engine::Ref<KActorNavComponent> kActorNavComponent;
    bool needToUpdateTargetPosition = true;
    std::vector<KActorStateInfoPtr> kActorStateInfoList;  // oldest first

    // The object's name.
    const std::string& GetId() const { return gameObject()->name; }

    // ---- identity, programs, icon ----
    std::vector<KEvent> ExportEventsData(bool newId) const;
    void ClearEventsData() { eventsData.clear(); }
    void SetSelectActorIcon(const std::string& dressName);
    const std::shared_ptr<engine::Sprite>& GetActorIcon() const { return actorIcon; }
    void SetActorIcon(std::shared_ptr<engine::Sprite> icon) { actorIcon = std::move(icon); }
    glm::vec3 GetCenterPoint() const;
    glm::vec3 GetTopPoint() const;

    // ---- components ----
    // Adds a walking component on first demand.
    KActorNavComponent* GetKActorNavComponent();
    void SetNavAgentEnabled(bool enabled);
    KActorRaycasterHandler* GetRaycasterHandler() const;
    KActorFlyComponent* GetFlyComponent() const;
    void RemoveComponents();
    void DisableEffect();

    // ---- geometry ----
    // Half the box collider's depth, else the capsule's radius; unscaled.
    float GetRadius() const;
    // Degrees (0 to 180) between forward and the direction to target.
    float LookAtAngle(const glm::vec3& target) const;
    float LookAtDuration(const glm::vec3& target) const;

    // ---- turning ----
    void LookAtCamera(bool withAnimation, std::function<void()> action = {});
    void LookAtAngle(const glm::vec3& angle, float duration, std::function<void()> finish = {});
    void LookAtPosition(const glm::vec3& target, float duration,
                        std::function<void()> callBack = {});
    // Follows a moving target until it stands still, then calls back once.
    void LookAtKActor(KActor* target, std::function<void()> callBack = {});
    void BreakLookAtTween();
    void KillLookAtTweener() { BreakLookAtTween(); }
    void KillRotateTweener() { rotateTweener.Kill(); }
    void KillScaleTweener() { scaleTweener.Kill(); }
    void KillAllTweener();
    const engine::Tween& GetScaleTweener() const { return scaleTweener; }
    void SetScaleTweener(engine::Tween tween) { scaleTweener = std::move(tween); }

    // ---- carrying ----
    ParentActorInfo GetParentInfo() const;
    void SetParent(engine::Transform& parentPoint, bool setRotation);
    void SetParent(KActor* parent, engine::Transform& parentPoint);
    // The first point marker named parentPoint in parent's tree; nothing when none.
    void SetParent(KActor* parent, const std::string& parentPoint);

    // ---- editing snapshot and reset ----
    void RecordEditingData();
    void ResetKActorEditingData();
    void ResetKActorParentRelation();
    void ResetAnimation(bool random);
    void InitFaceAndMouthType(FaceType::Face face, FaceType::Mouth mouth);
    void ResetFaceAndMouth();

    // ---- appearance ----
    void SetDisabled(bool disable);
    void ResetAppearance();
    // A short flash; completes when the flash has played.
    engine::Task<> AnimateHighlight();

    void SetCurrentBlockTaskID(std::string id) { currentBlockTaskID = std::move(id); }
    const std::string& GetCurrentBlockTaskID() const { return currentBlockTaskID; }

  protected:
    void Awake() override;
    void Start() override;
    void OnInstantiated(const engine::InstantiateMap& map) override;

  private:
    std::vector<engine::Material*> ActorMaterials() const;
};
