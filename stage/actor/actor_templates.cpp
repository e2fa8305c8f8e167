/*
 * Builds the actor and effect templates in code and registers a maker for each under its path. The
 * actor makers follow one course: NewActor creates an inactive root with the common components,
 * the maker adds collider, navigation parts, body and link points, and Finish stores the main
 * animator and activates the root. The kid and the bird also get a face and emotion effects.
 * Activation comes last because the components wake on it and need their fields filled by then.
 * MakeEffect keeps the same order for a single quad.
 */
#include "stage/actor/actor_templates.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/files/resources.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_face_handler.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/actor/visible_effect.h"
#include "stage/movement/k_actor_fly_component.h"
#include "stage/movement/k_actor_point_controller.h"

namespace {

using engine::GameObject;

// Creates a new material on each call, so a texture or colour set on one part does not show on
// another. Without a texture path, _MainTex is left unset.
std::shared_ptr<engine::Material> ActorMaterial(const std::string& name,
                                                const std::string& texture = "") {
    auto material = std::make_shared<engine::Material>(KActor::ACTOR_SHADER_NAME);
    material->name = name;
    material->SetFloat("_Saturation", 1.0f);
    material->SetFloat("_Brightness", 1.0f);
    material->SetFloat("_Contrast", 1.0f);
    if (!texture.empty())
        material->SetTexture("_MainTex", engine::Resources::Load<engine::Texture2D>(texture));
    return material;
}

// The position is in the parent's space, so offsets given to the makers are relative to the actor
// root, the head or whichever object is passed.
GameObject* Child(GameObject* parent, const std::string& name, glm::vec3 position = {}) {
    GameObject* child = GameObject::Create(name);
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalPosition(position);
    return child;
}

engine::SkinnedMeshRenderer* Mesh(GameObject* object, engine::PrimitiveShape shape, glm::vec3 size,
                                  std::shared_ptr<engine::Material> material) {
    auto* renderer = object->AddComponent<engine::SkinnedMeshRenderer>();
    renderer->shape = shape;
    renderer->size = size;
    // The mesh takes the object's name, so the object has to be named before this call.
    renderer->meshName = object->name;
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
}

engine::Animator* Body(GameObject* object, const std::string& controller) {
    return object->AddComponent<engine::Animator>(engine::AnimatorController::Load(controller));
}

// The marker gets a child object of its own, whose place relative to the actor root is the link
// position.
PointMarker* Point(GameObject* actor, const std::string& name, PointType type, glm::vec3 at) {
    auto* marker = Child(actor, name, at)->AddComponent<PointMarker>();
    marker->pointType = type;
    return marker;
}

// The components every actor has; the root stays inactive until it is filled in,
// so that each component wakes with its template fields set.
KActor* NewActor(const std::string& name, KActorType type, glm::vec3 center, glm::vec3 top) {
    GameObject* root = GameObject::Create(name);
    root->SetActive(false);
    auto* actor = root->AddComponent<KActor>();
    actor->kActorType = type;
    actor->centerPoint = Child(root, "CenterPoint", center);
    actor->topPoint = Child(root, "TopPoint", top);
    // Stored in the actor's field at once because the makers add their link points through that
    // field while the root is still inactive.
    actor->kActorPointController = root->AddComponent<KActorPointController>();
    // AddEmojiEffects and Finish fetch this component from the actor and use it unchecked, so it
    // must be added here.
    root->AddComponent<KActorAnimator>();
    root->AddComponent<KActorRaycasterHandler>();
    root->AddComponent<KActorFlyComponent>();
    return actor;
}

// A face or mouth quad: its corners span the atlas's top-left cell, as a
// face mesh's do, and the handler's texture offset moves it to another cell.
engine::SkinnedMeshRenderer* AtlasCell(GameObject* object, glm::vec3 size, float split,
                                       const std::string& texture) {
    auto* renderer =
        Mesh(object, engine::PrimitiveShape::Quad, size, ActorMaterial(object->name, texture));
    // The values are the cell's left and lower edge, then its width and height, with v running
    // upwards. A split of 4 would give {0, 0.75, 0.25, 0.25}, the top-left of sixteen cells.
    renderer->uv = {0.0f, 1.0f - 1.0f / split, 1.0f / split, 1.0f / split};
    return renderer;
}

// Where a model's face sits on its head bone, just before the head, and the
// atlases it shows (tools/make_face_textures.py draws them).
struct FacePlace {
    glm::vec3 face, mouth;
    const char* faceAtlas;
    const char* mouthAtlas;
};

// The handler sits on the actor root, while the two quads hang from the head object and so follow
// it as the skeleton is posed.
void AddFace(KActor* actor, GameObject* head, const FacePlace& place) {
    auto* face = actor->gameObject()->AddComponent<KActorFaceHandler>();
    face->faceSkinnedMeshRenderer = AtlasCell(Child(head, "face", place.face), {0.3f, 0.3f, 0.0f},
                                              KActorFaceHandler::faceSplitFactor, place.faceAtlas);
    face->mouthSkinnedMeshRenderer =
        AtlasCell(Child(head, "mouth", place.mouth), {0.15f, 0.15f, 0.0f},
                  KActorFaceHandler::mouthSplitFactor, place.mouthAtlas);
}

// Effect objects beside the actor, one per emotion that has one.
void AddEmojiEffects(KActor* actor, glm::vec3 at) {
    static const EmojiType kEffects[] = {EmojiType::LOVE,   EmojiType::ANGRY, EmojiType::VERTIGO,
                                         EmojiType::SLEEPY, EmojiType::ENVY,  EmojiType::DOUBT};
    GameObject* others = Child(actor->gameObject(), "others");
    auto* body = actor->GetComponent<KActorAnimator>();
    for (EmojiType type : kEffects) {
        // The trigger name serves as the object's suffix, the material's name and the last part of
        // the controller path, so an emotion added to the table needs a controller of that name.
        // The envy showcase model finds its effect by the object name built here.
        std::string trigger = EmojiTriggerName(type);
        GameObject* effect = Child(others, "emotion@" + trigger, at);
        Mesh(effect, engine::PrimitiveShape::Quad, {0.3f, 0.3f, 0.0f}, ActorMaterial(trigger));
        body->emojiEffects.push_back({type, Body(effect, "Animators/Effects/" + trigger)});
    }
}

// The agent the actor walks with (off until a walk starts) and the obstacle
// that it is while it stands.
engine::NavMeshObstacle* Walker(KActor* actor, float radius, float height) {
    GameObject* root = actor->gameObject();
    auto* agent = root->AddComponent<engine::NavMeshAgent>();
    agent->radius = radius;
    agent->height = height;
    agent->SetAcceleration(8.0f);
    agent->SetAngularSpeed(360.0f);
    agent->SetEnabled(false);
    auto* obstacle = root->AddComponent<engine::NavMeshObstacle>();
    obstacle->radius = radius;
    obstacle->height = height;
    return obstacle;
}

void BoxObstacle(KActor* actor, glm::vec3 center, glm::vec3 size) {
    // The agent's radius comes from the shorter horizontal side. The bird's 0.6 x 0.6 x 0.5 box
    // gives a radius of 0.25 and a height of 0.6, so its long side reaches 0.05 past the agent's
    // circle at either end.
    engine::NavMeshObstacle* obstacle = Walker(actor, std::min(size.x, size.z) / 2.0f, size.y);
    obstacle->shape = engine::NavObstacleShape::Kind::Box;
    obstacle->center = center;
    obstacle->size = size;
}

// Call it last: the animator must be stored before the root is activated, and whatever is added
// afterwards would miss the inactive set-up phase.
GameObject* Finish(KActor* actor, engine::Animator* body) {
    actor->GetComponent<KActorAnimator>()->mainAnimator = body;
    actor->gameObject()->SetActive(true);
    return actor->gameObject();
}

// The offsets are relative to the head. The mouth quad reaches up to 0.08 + 0.075 = 0.155 and the
// face quad down to 0.2 - 0.15 = 0.05, so they overlap; their depths of 0.197 and 0.2 keep them
// out of one plane. The bird's quads overlap in the same way, at 0.17 and 0.175.
constexpr FacePlace kKidFace{{0.0f, 0.2f, 0.2f},
                             {0.0f, 0.08f, 0.197f},
                             "Textures/Faces/face_atlas_01",
                             "Textures/Faces/mouth_atlas_01"};
constexpr FacePlace kBirdFace{{0.0f, 0.05f, 0.175f},
                              {0.0f, -0.04f, 0.17f},
                              "Textures/Faces/face_atlas_02",
                              "Textures/Faces/mouth_atlas_02"};

// A model under body: its mesh object (named meshName) with the body's
// animator posing the skeleton, and the head bone (the mesh's object for a
// model without one). Without the model (logged by the load) a box of
// fallbackSize stands in, its head the body object.
std::pair<engine::Animator*, GameObject*> ModelBody(GameObject* body, const char* modelPath,
                                                    const std::string& meshName,
                                                    const std::string& controller,
                                                    glm::vec3 fallbackSize) {
    auto model = engine::Model::Load(modelPath);
    // A model that loads but has no node called meshName is handled like a missing model.
    int mesh = model ? model->FindNode(meshName) : -1;
    if (mesh < 0) {
        // Raised by half its height so that it stands on the body's origin: the kid's box is 1.2
        // high and is centred at 0.6. It takes the mesh's name, so a look-up by path such as
        // KBody/body/kid_body still finds an object with an animator.
        GameObject* box = Child(body, meshName, {0.0f, fallbackSize.y / 2.0f, 0.0f});
        Mesh(box, engine::PrimitiveShape::Box, fallbackSize, ActorMaterial(meshName));
        return {Body(box, controller), body};
    }
    // The returned objects are indexed like the model's nodes, which is why results of FindNode
    // can be used on them directly. The callback supplies a separate material for a part, with its
    // texture if it has one and its colour.
    std::vector<GameObject*> nodes = model->Instantiate(body, [](const engine::Model::Part& part) {
        auto material = ActorMaterial(part.mesh->name);
        if (part.texture) material->SetTexture("_MainTex", part.texture);
        material->SetColor("_Color", part.colour);
        return material;
    });
    engine::Animator* animator = Body(nodes[mesh], controller);
    // The animator is given this instance's own nodes, so it poses these bones and not those of
    // another actor built from the same model.
    animator->BindModel(model, nodes);
    int head = model->FindNode("head");
    return {animator, nodes[head >= 0 ? head : mesh]};
}

GameObject* MakeKBody() {
    KActor* actor = NewActor("KBody", KActorType::HUMANOID, {0.0f, 0.6f, 0.0f}, {0.0f, 1.4f, 0.0f});
    GameObject* root = actor->gameObject();
    auto* capsule = root->AddComponent<engine::CapsuleCollider>();
    // Centre 0.6 and height 1.2 make the capsule run from 0 to 1.2, with its foot at the actor's
    // origin. The top point at 1.4 lies 0.2 above it. Change these together with the fallback box,
    // which has the same height.
    capsule->center = {0.0f, 0.6f, 0.0f};
    capsule->radius = 0.3f;
    capsule->height = 1.2f;
    Walker(actor, capsule->radius, capsule->height);

    GameObject* body = Child(root, "body");
    auto [kidBody, head] =
        ModelBody(body, KID_MODEL, "kid_body", "Animators/Kid", {0.5f, 1.2f, 0.4f});
    AddFace(actor, head, kKidFace);

    auto* links = actor->kActorPointController.get();
    links->parentPointConfigs.push_back(
        {Point(root, "GrabPoint", PointType::grab, {0.3f, 0.7f, 0.25f}), nullptr});
    // This rest point is of type sit, like the SitPoint on the box, and lies 0.35 below the root's
    // origin. The rest points of the bird and the box are of type stand and lie on the origin.
    links->childPointConfigs.push_back(
        {Point(root, "RestPoint", PointType::sit, {0.0f, -0.35f, 0.0f}), nullptr});

    AddEmojiEffects(actor, {0.45f, 1.3f, 0.0f});
    return Finish(actor, kidBody);
}

GameObject* MakeBird() {
    KActor* actor = NewActor("Bird", KActorType::SPRITE, {0.0f, 0.3f, 0.0f}, {0.0f, 0.7f, 0.0f});
    GameObject* root = actor->gameObject();
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->center = {0.0f, 0.3f, 0.0f};
    box->size = {0.6f, 0.6f, 0.5f};
    // The collider's centre and size are reused, so the physical shape and the navigation obstacle
    // agree.
    BoxObstacle(actor, box->center, box->size);

    GameObject* body = Child(root, "body");
    auto [birdBody, head] =
        ModelBody(body, BIRD_MODEL, "bird_body", "Animators/Sprite", {0.6f, 0.6f, 0.5f});
    AddFace(actor, head, kBirdFace);

    auto* links = actor->kActorPointController.get();
    // The collider is 0.6 high and centred at 0.3, so a height of 0.6 puts the stand point on its
    // upper face.
    links->parentPointConfigs.push_back(
        {Point(root, "StandPoint", PointType::stand, {0.0f, 0.6f, 0.0f}), nullptr});
    links->childPointConfigs.push_back(
        {Point(root, "RestPoint", PointType::stand, {0.0f, 0.0f, 0.0f}), nullptr});

    AddEmojiEffects(actor, {0.35f, 0.7f, 0.0f});
    return Finish(actor, birdBody);
}

GameObject* MakeBox() {
    KActor* actor = NewActor("Box", KActorType::PROP, {0.0f, 0.4f, 0.0f}, {0.0f, 0.8f, 0.0f});
    GameObject* root = actor->gameObject();
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->center = {0.0f, 0.4f, 0.0f};
    box->size = {0.8f, 0.8f, 0.8f};
    BoxObstacle(actor, box->center, box->size);

    // The head object is dropped because this actor gets no face; it has no emotion effects
    // either.
    engine::Animator* boxBody =
        ModelBody(Child(root, "body"), BOX_MODEL, "box_body", "Animators/Prop", {0.8f, 0.8f, 0.8f})
            .first;

    auto* links = actor->kActorPointController.get();
    // The box spans 0 to 0.8, so the sit point lies in the middle of its upper face. It must move
    // if the box's height changes.
    links->parentPointConfigs.push_back(
        {Point(root, "SitPoint", PointType::sit, {0.0f, 0.8f, 0.0f}), nullptr});
    links->childPointConfigs.push_back(
        {Point(root, "RestPoint", PointType::stand, {0.0f, 0.0f, 0.0f}), nullptr});
    return Finish(actor, boxBody);
}

// A quad showing one 128-pixel cell of the effect's 512 x 256 sheet, gone
// once the six cells have played (36 frames) and a moment more.
GameObject* MakeEffect(const char* name, const char* sheet) {
    GameObject* root = GameObject::Create(name);
    root->SetActive(false);
    auto* effect = root->AddComponent<VisibleEffect>();
    effect->duration = 0.8f;
    effect->destroyOnFinish = true;
    // A quad of height 1 centred at 0.5 has its lower edge at the root's origin, so the effect
    // rises from where the root is placed.
    GameObject* quad = Child(root, "quad", {0.0f, 0.5f, 0.0f});
    auto* renderer = quad->AddComponent<engine::MeshRenderer>();
    renderer->shape = engine::PrimitiveShape::Quad;
    renderer->size = {1.0f, 1.0f, 0.0f};
    auto material = std::make_shared<engine::Material>("Unlit/Transparent");
    material->name = name;
    material->SetTexture("_MainTex", engine::Resources::Load<engine::Texture2D>(sheet));
    // The scale cuts the texture down to one cell: 128 / 512 = 0.25 across and 128 / 256 = 0.5
    // down. The sheet thus has room for 4 x 2 = 8 cells, of which six are played.
    material->SetTextureScale("_MainTex",
                              {VisibleEffect::spriteSize / VisibleEffect::spriteWidth,
                               VisibleEffect::spriteSize / VisibleEffect::spriteHeight});
    renderer->SetSharedMaterial(std::move(material));
    // Assigned while the root is still inactive, so the effect has its renderer when it wakes.
    effect->meshRenderer = renderer;
    root->SetActive(true);
    return root;
}

}  // namespace

// Hands over functions, not finished objects. The effects go through lambdas because MakeEffect
// needs a name and a sheet; the actor makers take no arguments and are passed as they are. A new
// template needs its registration here as well as its path constant.
void RegisterActorTemplates() {
    engine::Resources::RegisterTemplate(
        SHOW_EFFECT_TEMPLATE, [] { return MakeEffect("Show", "Textures/Effects/effect_show"); });
    engine::Resources::RegisterTemplate(
        HIDE_EFFECT_TEMPLATE, [] { return MakeEffect("Hide", "Textures/Effects/effect_hide"); });
    engine::Resources::RegisterTemplate(KBODY_TEMPLATE, MakeKBody);
    engine::Resources::RegisterTemplate(BIRD_TEMPLATE, MakeBird);
    engine::Resources::RegisterTemplate(BOX_TEMPLATE, MakeBox);
}
