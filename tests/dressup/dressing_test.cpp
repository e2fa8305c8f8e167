// Dressing a body: the bones of a part found on the body by name (a bone the
// body lacks left out, its vertices kept on the nearest kept bone above it),
// the parts of the child's body and what each wears, the face, the look read
// back, and a part that follows the child's walk.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <iostream>

#include "dressup/actor_dress_up_manager.h"
#include "dressup/dress_up_tables.h"
#include "dressup/dress_up_templates.h"
#include "engine/animation/animator.h"
#include "engine/core/transform.h"
#include "engine/files/file_util.h"
#include "engine/files/resources.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/testing/harness.h"
#include "framework/helpers/screen_tool.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_face_handler.h"
#include "stage/testing/stage_setup.h"

namespace {

using engine::GameObject;
using Zorvat::DressUP::BindToBody;
using Zorvat::DressUP::PartMesh;

// A mesh of one vertex per joint, each moved by its joint alone.
PartMesh Part(std::vector<std::string> bones, std::vector<int> parents) {
    auto mesh = std::make_shared<engine::Mesh>();
    for (size_t i = 0; i < bones.size(); ++i) {
        engine::MeshVertex v;
        v.position = {0.0f, static_cast<float>(i), 0.0f};
        v.joints = {static_cast<float>(i), 0.0f, 0.0f, 0.0f};
        v.weights = {1.0f, 0.0f, 0.0f, 0.0f};
        mesh->vertices.push_back(v);
        mesh->bindPoses.push_back(glm::translate(glm::mat4(1.0f), {0.0f, -float(i), 0.0f}));
    }
    return {mesh, std::move(bones), std::move(parents), {}};
}

TEST(BindToBodyTest, BonesAreFoundByNameAndThoseTheBodyLacksAreLeftOut) {
    engine::test::Harness h;
    GameObject* hips = GameObject::Create("hips");
    GameObject* head = GameObject::Create("head");
    GameObject* twin = GameObject::Create("head");  // the first of a name is taken
    std::vector<GameObject*> body{hips, head, twin};

    struct Case {
        const char* what;
        std::vector<std::string> bones;
        std::vector<int> parents;
        std::vector<GameObject*> bound;
        std::vector<int> jointOfVertex;  // after binding; the mesh is a copy when one is lost
    };
    const Case cases[] = {
        {"all found: the mesh is shared", {"hips", "head"}, {-1, 0}, {hips, head}, {0, 1}},
        {"a lost tip rides on its parent",
         {"hips", "head", "bow"},
         {-1, 0, 1},
         {hips, head},
         {0, 1, 1}},
        {"a lost middle bone: later bones move up",
         {"hips", "neck", "head"},
         {-1, 0, 1},
         {hips, head},
         {0, 0, 1}},
        {"a lost root: its vertex rides on the first bone",
         {"tail", "head"},
         {-1, -1},
         {head},
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PartMesh part = Part(c.bones, c.parents);
        auto bound = BindToBody(part, body);
        ASSERT_TRUE(bound.mesh);
        EXPECT_EQ(bound.bones, c.bound);
        EXPECT_EQ(bound.dropped, static_cast<int>(c.bones.size() - c.bound.size()));
        EXPECT_EQ(bound.mesh == part.mesh, bound.dropped == 0);
        ASSERT_EQ(bound.mesh->bindPoses.size(), c.bound.size());
        for (size_t v = 0; v < c.jointOfVertex.size(); ++v) {
            EXPECT_EQ(bound.mesh->vertices[v].joints[0], float(c.jointOfVertex[v])) << v;
            EXPECT_FLOAT_EQ(bound.mesh->vertices[v].weights[0], 1.0f) << v;
        }
    }
    // The kept joints keep their own bind poses.
    auto kept = BindToBody(Part({"hips", "neck", "head"}, {-1, 0, 1}), body);
    EXPECT_EQ(kept.mesh->bindPoses[1], glm::translate(glm::mat4(1.0f), {0.0f, -2.0f, 0.0f}));
    EXPECT_FALSE(BindToBody(Part({"wing"}, {-1}), body).mesh);  // nothing to hang it on
}

// The child's body from its template, with the dress-up part templates.
class DressingTest : public ::testing::Test {
  protected:
    DressingTest() {
        h.engine().scenes().Register("DressUp", [](engine::Scene&) {});
        h.LoadScene("DressUp");
        stage_testing::SetUpStage();
        Zorvat::DressUP::RegisterDressUpTemplates();
        body = engine::Resources::InstantiateTemplate(KBODY_TEMPLATE);
        h.Frame();
    }
    ActorDressUpManager& dresser() { return *ActorDressUpManager::GetInstance(); }
    GameObject* PartObject(const std::string& type) {
        engine::Transform* found = body->transform().Find("kid_" + type);
        return found ? found->gameObject() : nullptr;
    }
    engine::SkinnedMeshRenderer* Worn(const std::string& type) {
        GameObject* part = PartObject(type);
        return part && part->activeSelf() ? part->GetComponent<engine::SkinnedMeshRenderer>()
                                          : nullptr;
    }

    engine::test::Harness h;
    GameObject* body = nullptr;
};

TEST_F(DressingTest, EveryPartOfTheTablesIsAModelOnTheChildsSkeleton) {
    dresser().InitOperation(*body);
    const auto& items = DressUpItemManager::Instance();
    for (const DressUpItem& item : items.items) {
        if (!Zorvat::DressUP::IsMeshType(item.type) || item.id.find("DEFAULT") != std::string::npos)
            continue;
        SCOPED_TRACE(item.id);
        dresser().DressUpWithID(item.id);
        engine::SkinnedMeshRenderer* part = Worn(item.type);
        ASSERT_TRUE(part);
        ASSERT_TRUE(part->mesh);
        EXPECT_EQ(part->meshName, item.name);
        EXPECT_EQ(part->bones.size(), part->mesh->bindPoses.size());  // every bone on the body
        std::vector<glm::mat4> joints;
        EXPECT_TRUE(part->JointMatrices(joints));
        EXPECT_EQ(part->gameObject()->layer, Zorvat::DressUP::DRESS_BODY_LAYER);
    }
    EXPECT_FALSE(h.LogContains(engine::LogLevel::Error, ""));
}

// Renders on the software driver: each part shows on the child where it
// belongs. The pictures are kept as a contact sheet ("dress_up_parts.png").
TEST_F(DressingTest, EveryPartShowsOnTheChild) {
    constexpr int W = 96, H = 128;
    body->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});          // facing the camera
    body->GetComponentInChildren<engine::Animator>()->SetEnabled(false);  // standing still
    GameObject* eye = GameObject::Create("PartsCamera");
    eye->transform().SetPosition({0.0f, 0.72f, -2.7f});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = 34.0f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {1.0f, 1.0f, 1.0f, 1.0f};
    auto shoot = [&] {
        h.Frame();
        auto picture = ScreenTool::Capture(camera, W, H);
        engine::RenderTexture::SetActive(nullptr);
        return picture;
    };
    dresser().InitOperation(*body);
    const auto bare = shoot();
    std::vector<std::shared_ptr<engine::Texture2D>> sheet{bare};
    for (const DressUpItem& item : DressUpItemManager::Instance().items) {
        if (!Zorvat::DressUP::IsMeshType(item.type) || item.id.find("DEFAULT") != std::string::npos)
            continue;
        SCOPED_TRACE(item.id);
        dresser().DressUpWithID(item.id);
        auto dressed = shoot();
        dresser().ResetToDefaultItem(item.type);
        // Where the part shows: the rows it changed, top first (0 the picture's top).
        int changed = 0, top = H, bottom = -1;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (glm::distance(glm::vec4(dressed->GetPixel(x, y)),
                                  glm::vec4(bare->GetPixel(x, y))) > 30.0f) {
                    ++changed;
                    top = std::min(top, H - 1 - y);
                    bottom = std::max(bottom, H - 1 - y);
                }
        EXPECT_GT(changed, 15);
        const float middle = (top + bottom) / 2.0f / H;
        if (item.type == "shoes") EXPECT_GT(middle, 0.8f);
        if (item.type == "hair" || item.type == "headJewelry") EXPECT_LT(middle, 0.35f);
        if (item.type == "shirt") EXPECT_NEAR(middle, 0.5f, 0.15f);
        sheet.push_back(dressed);
    }
    engine::Texture2D contact(W * static_cast<int>(sheet.size()), H);
    for (size_t i = 0; i < sheet.size(); ++i)
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                contact.SetPixel(static_cast<int>(i) * W + x, y, sheet[i]->GetPixel(x, y));
    ASSERT_TRUE(engine::WriteFileAtomically("dress_up_parts.png", ScreenTool::EncodePng(contact)));
    std::cout << "The parts: " << std::filesystem::absolute("dress_up_parts.png") << "\n";
}

TEST_F(DressingTest, APartWearsOneItemAndTheLookIsReadBack) {
    // A part the body already has is kept and moved to the dressing layer.
    GameObject* shirt = GameObject::Create("kid_shirt");
    shirt->transform().SetParent(&body->transform(), false);
    dresser().InitOperation(*body);
    EXPECT_EQ(PartObject("shirt"), shirt);
    EXPECT_EQ(shirt->layer, Zorvat::DressUP::DRESS_BODY_LAYER);
    for (const char* type : {"hair", "Face", "Mouth", "headJewelry"}) EXPECT_TRUE(PartObject(type));

    dresser().DressUpWithID("HAIR_01");
    dresser().DressUpWithID("HAIR_02");
    int hairParts = 0;
    for (int i = 0; i < body->transform().childCount(); ++i)
        hairParts += body->transform().GetChild(i)->gameObject()->name == "kid_hair";
    EXPECT_EQ(hairParts, 1);
    EXPECT_EQ(Worn("hair")->meshName, "Hair_Long");
    dresser().DressUpWithID("SHIRT_02");
    dresser().DressFace("FACE_02");
    dresser().DressFace("MOUTH_03");
    EXPECT_EQ(body->GetComponentInChildren<KActorFaceHandler>()->GetCurrentFace(),
              FaceType::Face::HAPPY);

    dresser().ResetToDefaultItem("hair");
    EXPECT_FALSE(Worn("hair"));
    EXPECT_EQ(PartObject("hair")->GetComponent<engine::SkinnedMeshRenderer>()->meshName,
              "Hair_Long");  // kept while hidden
    Zorvat::Def::ActorBaseInfo look = dresser().GetCurrentActor();
    EXPECT_EQ(look.name.size(), 36u);
    EXPECT_EQ(look.hair, "");
    EXPECT_EQ(look.shirt, "SHIRT_02");
    EXPECT_EQ(look.face, "FACE_02");
    EXPECT_EQ(look.mouth, "MOUTH_03");
    EXPECT_TRUE(look.isNewCreate);

    // An id the table does not know changes nothing; from a record it is logged and skipped.
    EXPECT_THROW(dresser().DressUpWithID("HAIR_99"), std::out_of_range);
    EXPECT_EQ(dresser().GetCurrentActor().shirt, "SHIRT_02");
    Zorvat::Def::ActorBaseInfo record;
    record.hair = "HAIR_99";
    record.pant = "PANT_02";
    dresser().DressWithBaseInfo(record);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "HAIR_99"));
    EXPECT_EQ(Worn("pant")->meshName, "Pant_Shorts");
    EXPECT_EQ(Worn("shirt")->meshName, "Shirt_Stripes");  // an empty id leaves the part be
    dresser().DressFace("HAIR_01");
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "无法识别类型:hair"));
}

TEST_F(DressingTest, AMissingPartModelKeepsThePartsMesh) {
    dresser().InitOperation(*body);
    dresser().DressUpWithID("SHOES_01");
    engine::Resources::RegisterTemplate("Prefab/DressUp/shoes/Shoes_Boots",
                                        [] { return GameObject::Create("Empty"); });
    dresser().DressUpWithID("SHOES_02");
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "no mesh named Shoes_Boots"));
    EXPECT_EQ(Worn("shoes")->meshName, "Shoes_Sneakers");
    EXPECT_EQ(dresser().GetCurrentActor().shoes, "SHOES_02");  // recorded before the load
}

// Where a part's vertex is in the world now, as the GPU bends it.
glm::vec3 Skinned(const engine::SkinnedMeshRenderer& part, size_t vertex) {
    std::vector<glm::mat4> joints;
    EXPECT_TRUE(part.JointMatrices(joints));
    const engine::MeshVertex& v = part.mesh->vertices.at(vertex);
    glm::vec4 at(0.0f);
    for (int k = 0; k < 4; ++k)
        at += v.weights[k] * (joints[static_cast<size_t>(v.joints[k])] * glm::vec4(v.position, 1));
    return glm::vec3(at);
}

TEST_F(DressingTest, AShoeFollowsTheChildsWalk) {
    dresser().InitOperation(*body);
    dresser().DressUpWithID("SHOES_01");
    engine::SkinnedMeshRenderer* shoes = Worn("shoes");
    engine::Transform* leg = body->transform().Find("body/kid_body/root/hips/leg_L");
    ASSERT_TRUE(leg);
    // The first vertex is on the left shoe, which the left leg moves.
    auto* animator = body->GetComponentInChildren<engine::Animator>();
    ASSERT_TRUE(animator);
    animator->Play("walk");
    std::vector<glm::vec3> shoe, knee;
    for (int i = 0; i < 3; ++i) {
        h.RunFor(0.2);
        shoe.push_back(Skinned(*shoes, 0));
        knee.push_back(leg->position());
    }
    EXPECT_GT(glm::distance(shoe[0], shoe[1]) + glm::distance(shoe[1], shoe[2]), 0.05f);
    // It keeps its place below the leg's joint.
    for (int i = 1; i < 3; ++i)
        EXPECT_NEAR(glm::distance(shoe[i], knee[i]), glm::distance(shoe[0], knee[0]), 1e-3f);
}

}  // namespace
