// The grounds a scene can stand on and the objects of a scene's ground and sky.
#include "engine/files/resources.h"
#include "engine/render/material.h"
#include "stage/scene/k_terrain.h"

namespace {

using engine::GameObject;

GameObject* Child(GameObject* parent, const char* name, glm::vec3 at) {
    GameObject* child = GameObject::Create(name);
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalPosition(at);
    return child;
}

// A flat floor width x depth around the origin, its placing area between
// frontZ (the camera side) and backZ.
GameObject* MakeGround(const char* name, float width, float depth, glm::vec4 colour, float frontZ,
                       float backZ) {
    GameObject* root = GameObject::Create(name);
    GameObject* floor = Child(root, "Floor", {0, 0, 0});
    auto* renderer = floor->AddComponent<engine::MeshRenderer>();
    renderer->shape = engine::PrimitiveShape::Box;
    renderer->size = {width, 0.02f, depth};
    renderer->center = {0, -0.01f, 0};
    renderer->baseColor = colour;
    auto material = std::make_shared<engine::Material>();
    material->name = name;
    renderer->SetSharedMaterial(material);
    floor->AddComponent<engine::MeshCollider>()->size = {width, 0.0f, depth};
    Child(root, KTerrain::FRONTEND_LIMIT, {0, 0, frontZ});
    Child(root, KTerrain::BACKEND_LIMIT, {0, 0, backZ});
    return root;
}

// The ground object of a scene: the first ground, the plane through y = 0 and the touch handler.
GameObject* MakeTerrain() {
    GameObject* root = GameObject::Create("Terrain");
    root->SetActive(false);
    root->AddComponent<KTerrainRaycasterHandler>();
    auto ground = engine::Resources::Load<engine::ObjectTemplate>(GRASS_TERRAIN);
    GameObject* first = ground->Instantiate(&root->transform());
    first->name = ground->name;
    root->AddComponent<KTerrain>();
    root->SetActive(true);
    return root;
}

// A wall behind the stage showing the sky texture; its collider object is "Sky".
GameObject* MakeSky() {
    GameObject* root = GameObject::Create("Sky");
    root->SetActive(false);
    root->transform().SetLocalPosition({0, 6, 12});
    auto* renderer = root->AddComponent<engine::MeshRenderer>();
    renderer->shape = engine::PrimitiveShape::Quad;
    renderer->size = {48, 16, 1};
    renderer->baseColor = {0.55f, 0.75f, 0.95f, 1};
    auto material = std::make_shared<engine::Material>();
    material->name = "Sky";
    renderer->SetSharedMaterial(material);
    root->AddComponent<engine::BoxCollider>()->size = {48, 16, 0.1f};
    root->AddComponent<KSkyRaycasterHandler>();
    root->AddComponent<KSky>();
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterTerrainTemplates() {
    engine::Resources::RegisterTemplate(GRASS_TERRAIN, [] {
        return MakeGround("Grass", 20, 20, {0.45f, 0.75f, 0.35f, 1}, -4, 6);
    });
    engine::Resources::RegisterTemplate(SAND_TERRAIN, [] {
        return MakeGround("Sand", 16, 12, {0.93f, 0.83f, 0.6f, 1}, -3, 4);
    });
    engine::Resources::RegisterTemplate(TERRAIN_TEMPLATE, MakeTerrain);
    engine::Resources::RegisterTemplate(SKY_TEMPLATE, MakeSky);
}
