/*
 * Manages the ground and sky of a scene: swapping them, greying them, and answering where the
 * ground lies under a screen point. A ground found on waking and one made from a template both
 * pass through TakeGround, which stores its collider, renderers and limit positions and then
 * rebuilds the walkable area. The area tests read that stored collider, so they follow the current
 * ground. Names serve as identity for both ground and sky, and setting the same one again changes
 * nothing.
 */
#include "stage/scene/k_terrain.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/files/resources.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/nav_world.h"
#include "engine/render/camera.h"

namespace {
constexpr float DISABLED_SATURATION = 0.15f;

// Full saturation is 1, so enabling again restores the plain look. An empty renderer is skipped,
// as its object may be gone.
void SetSaturation(engine::Renderer* renderer, bool disable) {
    if (renderer)
        renderer->material()->SetFloat("_Saturation", disable ? DISABLED_SATURATION : 1.0f);
}

// Looks at direct children only and returns the first with that name, or null.
engine::GameObject* FindChild(engine::GameObject& root, const char* name) {
    for (int i = 0; i < root.transform().childCount(); ++i) {
        engine::GameObject* child = root.transform().GetChild(i)->gameObject();
        if (child->name == name) return child;
    }
    return nullptr;
}
}  // namespace

// ---- ground ----

void KTerrain::Awake() {
    // A level plane at the height the object has on waking. TerrainAreaHitTest meets this plane
    // and not the ground's mesh, and moving the object later does not move it.
    plane = engine::Plane({0.0f, 1.0f, 0.0f}, transform().position());
    if (!kTerrainRaycasterHandler)
        kTerrainRaycasterHandler =
            gameObject()->GetComponentInChildren<KTerrainRaycasterHandler>(true);
    // Without an assigned ground, the first child is taken as the ground, so the order of the
    // children matters.
    if (!terrainObject && transform().childCount() > 0)
        terrainObject = transform().GetChild(0)->gameObject();
    if (terrainObject) TakeGround();
}

void KTerrain::OnInstantiated(const engine::InstantiateMap& map) {
    terrainObject = map.Remap(terrainObject);
    terrainMeshCollider = map.Remap(terrainMeshCollider);
    for (auto& renderer : terrainMeshRenderers) renderer = map.Remap(renderer);
    kTerrainRaycasterHandler = map.Remap(kTerrainRaycasterHandler);
}

void KTerrain::SetTerrainObject(const std::shared_ptr<engine::ObjectTemplate>& groundTemplate) {
    if (!groundTemplate) {
        engine::Log::Error("ground of {}: no ground template, the ground stays",
                           gameObject()->name);
        return;
    }
    if (terrainObject && terrainObject->name == groundTemplate->name) return;
    // The new ground is made before the old one is destroyed, so a failed build leaves the scene
    // with its present ground.
    engine::GameObject* ground = groundTemplate->Instantiate(&transform());
    if (!ground) return;  // the template reported it
    if (terrainObject) engine::DestroyImmediate(terrainObject.get());
    // The comparison above and KScene::CopySkyAndTerrain both read this name as the template's
    // name.
    ground->name = groundTemplate->name;
    ground->transform().SetLocalScale(glm::vec3(1.0f));
    terrainObject = ground;
    TakeGround();
}

// Needs terrainObject to be set; both callers make sure of it.
void KTerrain::TakeGround() {
    engine::GameObject& ground = *terrainObject;
    terrainMeshCollider = ground.GetComponentInChildren<engine::MeshCollider>(true);
    // Cleared first, or the renderers of the previous ground would stay in the list.
    terrainMeshRenderers.clear();
    for (auto* renderer : ground.GetComponentsInChildren<engine::MeshRenderer>(true))
        terrainMeshRenderers.emplace_back(renderer);
    if (engine::GameObject* front = FindChild(ground, FRONTEND_LIMIT))
        frontendLimitPosition = front->transform().position();
    if (engine::GameObject* back = FindChild(ground, BACKEND_LIMIT))
        backendLimitPosition = back->transform().position();
    if (!terrainMeshCollider) {
        engine::Log::Error("ground {} has no mesh collider: nothing to walk on", ground.name);
        return;
    }
    BuildWalkableMesh();
}

// Only the centre and the x and z sizes of the collider's bounds are used, so a ground 10 by 6
// gives a 10 by 6 rectangle whatever the outline of its mesh.
void KTerrain::BuildWalkableMesh() const {
    if (!terrainMeshCollider) return;
    const engine::Bounds floor = terrainMeshCollider->bounds();
    engine::NavGeometry walkable;
    walkable.AddGround(floor.center, floor.size.x, floor.size.z);
    engine::Engine::Current().navigation().Build(walkable);
}

engine::GameObject* KTerrain::GetGroundObject() const {
    return terrainMeshCollider ? terrainMeshCollider->gameObject() : nullptr;
}

const TerrainVerticalBoundaryPosition& KTerrain::GetBoundaryVerticalPosition() {
    // Refilled on each call and returned by reference, so a caller that keeps the reference sees
    // later values; copy it to keep the old ones.
    terrainVerticalBoundaryPosition = {frontendLimitPosition, backendLimitPosition};
    return terrainVerticalBoundaryPosition;
}

// Takes exactly one of the two outcomes. No main camera, a ray that misses the plane and a point
// outside the ground all lead to failureCB; an empty callback is skipped.
void KTerrain::TerrainAreaHitTest(glm::vec2 pos, const std::function<void(glm::vec3)>& successCB,
                                  const std::function<void()>& failureCB) const {
    if (engine::Camera* camera = engine::Camera::main()) {
        const engine::Ray ray = camera->ScreenPointToRay({pos, 0.0f});
        if (std::optional<float> distance = plane.Raycast(ray)) {
            const glm::vec3 point = ray.origin + ray.direction * *distance;
            if (IsInTerrainArea(point)) {
                if (successCB) successCB(point);
                return;
            }
        }
    }
    if (failureCB) failureCB();
}

bool KTerrain::IsInTerrainArea(glm::vec3 point) const {
    if (!terrainMeshCollider) return false;
    const engine::Bounds bounds = terrainMeshCollider->bounds();
    // Height is ignored and the edges count as outside: with x bounds of -5 and 5, 4.9 is inside
    // and 5 is not.
    return bounds.min().x < point.x && point.x < bounds.max().x && bounds.min().z < point.z &&
           point.z < bounds.max().z;
}

void KTerrain::SetTerrainDisable(bool disable) {
    for (const auto& renderer : terrainMeshRenderers) SetSaturation(renderer.get(), disable);
}

// ---- sky ----

void KSky::Awake() {
    if (!skyMeshRenderer)
        skyMeshRenderer = gameObject()->GetComponentInChildren<engine::MeshRenderer>(true);
    if (!kSkyRaycasterHandler)
        kSkyRaycasterHandler = gameObject()->GetComponentInChildren<KSkyRaycasterHandler>(true);
}

void KSky::OnInstantiated(const engine::InstantiateMap& map) {
    skyMeshRenderer = map.Remap(skyMeshRenderer);
    kSkyRaycasterHandler = map.Remap(kSkyRaycasterHandler);
}

void KSky::SetSkyMainTexture(const std::shared_ptr<engine::Texture2D>& texture) {
    if (!texture || !skyMeshRenderer) {
        engine::Log::Error("sky of {}: {}, the sky stays", gameObject()->name,
                           texture ? "no sky renderer" : "no sky texture");
        return;
    }
    engine::Material* material = skyMeshRenderer->material();
    // The material's name records which texture is showing, so setting the same sky twice stops
    // here. It must be updated together with the texture below.
    if (material->name == texture->name) return;
    material->SetTexture("_MainTex", texture);
    material->name = texture->name;
}

std::shared_ptr<engine::Texture2D> KSky::GetSkyTexture() const {
    // Null without a renderer; SetSkyMainTexture answers a null texture by logging and keeping its
    // sky, so the result can be passed straight on.
    return skyMeshRenderer ? skyMeshRenderer->material()->GetTexture("_MainTex") : nullptr;
}

void KSky::SetSkyDisable(bool disable) { SetSaturation(skyMeshRenderer.get(), disable); }
