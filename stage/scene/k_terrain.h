#pragma once
// The ground of a scene: an instance of a ground template (a walkable floor
// with its collider, renderers and the two limits "FrontendLimit" and
// "BackendLimit" of the placing area), the horizontal plane through the
// ground object that screen points are turned into stage points on, and the
// touch handler. Replacing the ground rebuilds the navigation mesh from the
// new floor.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/physics/physics.h"
#include "engine/physics/ray.h"
#include "engine/render/renderer.h"
#include "stage/scene/stage_surfaces.h"

namespace engine {
struct ObjectTemplate;
}

struct TerrainVerticalBoundaryPosition {
    glm::vec3 front{0.0f};
    glm::vec3 back{0.0f};
    TerrainVerticalBoundaryPosition() = default;
    TerrainVerticalBoundaryPosition(glm::vec3 front, glm::vec3 back) : front(front), back(back) {}
};

class KTerrain : public engine::Component {
  public:
    static constexpr const char* FRONTEND_LIMIT = "FrontendLimit";
    static constexpr const char* BACKEND_LIMIT = "BackendLimit";

    engine::Ref<engine::GameObject> terrainObject;
    engine::Ref<engine::MeshCollider> terrainMeshCollider;
    std::vector<engine::Ref<engine::MeshRenderer>> terrainMeshRenderers;
    engine::Plane plane;
    engine::Ref<KTerrainRaycasterHandler> kTerrainRaycasterHandler;
    glm::vec3 frontendLimitPosition{0.0f};
    glm::vec3 backendLimitPosition{0.0f};
    TerrainVerticalBoundaryPosition terrainVerticalBoundaryPosition;

    // Replaces the ground by an instance of the template, unless the ground is
    // already one of it (same name). A null template or one that builds nothing
    // keeps the ground, and says so in the log.
    void SetTerrainObject(const std::shared_ptr<engine::ObjectTemplate>& groundTemplate);
    // The object whose collider is the ground: physics hits on it are ground hits.
    engine::GameObject* GetGroundObject() const;
    const TerrainVerticalBoundaryPosition& GetBoundaryVerticalPosition();
    // The stage point on the ground under a screen point, through the scene camera.
    void TerrainAreaHitTest(glm::vec2 pos, const std::function<void(glm::vec3)>& successCB,
                            const std::function<void()>& failureCB = nullptr) const;
    // Strictly inside the ground collider's bounds in x and z.
    bool IsInTerrainArea(glm::vec3 point) const;
    // The greyed look of a debug run.
    void SetTerrainDisable(bool disable);
    // The engine's one walkable mesh becomes this ground's floor. Every ground
    // builds it when laid; the scene shown builds it again, since the scenes
    // of a project may lie on different grounds. The same floor costs nothing.
    void BuildWalkableMesh() const;

    const engine::Plane& GetPlane() const { return plane; }
    KTerrainRaycasterHandler* GetRaycasterHandler() const { return kTerrainRaycasterHandler.get(); }
    engine::GameObject* GetTerrainObject() const { return terrainObject.get(); }
    void SetTerrainMeshCollider(engine::MeshCollider* collider) { terrainMeshCollider = collider; }
    void SetTerrainMeshRenderers(std::vector<engine::Ref<engine::MeshRenderer>> renderers) {
        terrainMeshRenderers = std::move(renderers);
    }

  protected:
    void Awake() override;
    void OnInstantiated(const engine::InstantiateMap& map) override;

  private:
    // Collider, renderers and limits of the current ground instance, and the
    // walkable mesh built from its floor.
    void TakeGround();
};

class KSky : public engine::Component {
  public:
    // Shows the sky texture; its material bears the texture's name.
    engine::Ref<engine::MeshRenderer> skyMeshRenderer;
    engine::Ref<KSkyRaycasterHandler> kSkyRaycasterHandler;

    // Nothing changes when the texture shown already has that name; a null
    // texture keeps the sky.
    void SetSkyMainTexture(const std::shared_ptr<engine::Texture2D>& texture);
    // Its name is what a project stores for the sky.
    std::shared_ptr<engine::Texture2D> GetSkyTexture() const;
    void SetSkyDisable(bool disable);

    void SetSkyMeshRenderer(engine::MeshRenderer* renderer) { skyMeshRenderer = renderer; }
    KSkyRaycasterHandler* GetRaycasterHandler() const { return kSkyRaycasterHandler.get(); }

  protected:
    void Awake() override;
    void OnInstantiated(const engine::InstantiateMap& map) override;
};

// Saved ground names are template names under this folder, sky names texture names under the other.
inline constexpr const char* TERRAIN_TEMPLATE_FOLDER = "Prefab/Terrain/";
inline constexpr const char* SKY_TEXTURE_FOLDER = "Textures/SkyBox/";
inline constexpr const char* GRASS_TERRAIN = "Prefab/Terrain/Grass";
inline constexpr const char* SAND_TERRAIN = "Prefab/Terrain/Sand";
// A scene's ground object (on "Grass") and its sky.
inline constexpr const char* TERRAIN_TEMPLATE = "Prefab/IDE/Terrain";
inline constexpr const char* SKY_TEMPLATE = "Prefab/IDE/Sky";
void RegisterTerrainTemplates();
