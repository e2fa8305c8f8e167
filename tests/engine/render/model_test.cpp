// Models from glTF files: the child's committed model as the actors use it
// (skeleton, clips at the controller's lengths, a skin the GPU bends), and
// damaged or outside-reaching files refused with a reason.
#include "engine/render/model.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/files/file_util.h"
#include "engine/files/resources.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

class ModelTest : public ::testing::Test {
  protected:
    // Fails softly, because gtest's ASSERT macros can't be used in a function that returns a
    // value. Callers therefore assert the pointer again before they use it.
    std::shared_ptr<const Model> Kid() {
        auto model = Model::Load("Models/Kid");
        EXPECT_TRUE(model);
        return model;
    }
    test::Harness h;
};

// One case of the suite below: a model, the controller that plays its clips, and the bones that
// must be found in it by name.
struct Actor {
    const char* model;
    const char* controller;
    std::vector<const char*> bones;
};

class ActorModelTest : public ::testing::TestWithParam<Actor> {
  protected:
    test::Harness h;
};

// Ties two separately loaded files together: each state in the controller names a clip, and the
// model must have that clip at the length the controller states. A clip renamed or retimed in one
// file alone fails here.
TEST_P(ActorModelTest, HasItsSkeletonAndOneClipPerControllerStateAtItsLength) {
    auto model = Model::Load(GetParam().model);
    ASSERT_TRUE(model);
    for (const char* bone : GetParam().bones) EXPECT_GE(model->FindNode(bone), 0) << bone;
    // The checks below index parts[0], so a wrong count has to stop the test here.
    ASSERT_EQ(model->parts.size(), 1u);
    EXPECT_TRUE(model->parts[0].mesh->skinned());
    EXPECT_TRUE(model->parts[0].texture);
    // A skin needs one bind pose for each joint, matched by index.
    EXPECT_EQ(model->parts[0].mesh->bindPoses.size(), model->joints.size());

    auto controller = AnimatorController::Load(GetParam().controller);
    ASSERT_TRUE(controller);
    for (const auto& layer : controller->layers)
        for (const auto& state : layer.states) {
            const Model::Clip* clip = model->FindClip(state.clip);
            // Stops the test before a missing clip is dereferenced for its length.
            ASSERT_NE(clip, nullptr) << state.clip;
            EXPECT_FLOAT_EQ(clip->length, state.length) << state.clip;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Actors, ActorModelTest,
    ::testing::Values(Actor{"Models/Kid",
                            "Animators/Kid",
                            {"root", "hips", "spine", "head", "arm_L", "arm_R", "leg_L", "leg_R"}},
                      Actor{"Models/Bird",
                            "Animators/Sprite",
                            {"root", "body", "head", "wing_L", "wing_R", "tail"}},
                      Actor{"Models/Box", "Animators/Prop", {"root", "body"}}));

TEST_F(ModelTest, ABoundAnimatorTakesTheModelsClipLengthsAndPosesTheBones) {
    auto model = Kid();
    ASSERT_TRUE(model);
    std::string error;
    // The length 7 is deliberately unlike the model's walk clip, so the checks can tell which
    // source the animator is using.
    auto controller = AnimatorController::Parse(
        R"({"layers":[{"name":"Base Layer","entry":"walk","states":[{"name":"walk","length":7}]}]})",
        "test", &error);
    ASSERT_TRUE(controller) << error;
    GameObject* holder = GameObject::Create("holder");
    auto nodes = model->Instantiate(
        holder, [](const Model::Part&) { return std::make_shared<Material>("Unlit"); });
    // The nodes come back in the order of the model's own nodes, so an index from FindNode picks
    // the matching object.
    auto* animator = nodes[model->FindNode("kid_body")]->AddComponent<Animator>(controller);
    EXPECT_FLOAT_EQ(animator->GetClipLength("walk"), 7.0f);
    // From here the model's clip length replaces the 7 seconds, both for the lookup by name and
    // for the state already playing.
    animator->BindModel(model, nodes);
    EXPECT_FLOAT_EQ(animator->GetClipLength("walk"), model->FindClip("walk")->length);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f);

    Transform& leg = nodes[model->FindNode("leg_L")]->transform();
    glm::quat start = leg.localRotation();
    // Advance moves the time on and Pose writes the bones, so the leg is read only after both.
    animator->Advance(0.5f);
    animator->Pose();
    // The dot of two unit quaternions is the cosine of half the angle between them, and abs treats
    // q and -q as the same rotation. Below 0.99 means a turn of more than about 16 degrees; above
    // 0.999, less than about 5.
    EXPECT_LT(std::abs(glm::dot(start, leg.localRotation())), 0.99f);  // the leg swung
    animator->Advance(0.5f);  // a whole cycle: back where it started
    animator->Pose();
    EXPECT_GT(std::abs(glm::dot(start, leg.localRotation())), 0.999f);

    // A copy's animator poses the copy's bones, its renderer bends by them.
    GameObject* copy = Instantiate(*holder);
    auto* copiedMesh = copy->transform().Find("kid_body")->gameObject();
    auto* renderer = copiedMesh->GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(renderer);
    // Bones still pointing at the original would make the copied mesh bend with the wrong
    // skeleton.
    for (const auto& bone : renderer->bones)
        EXPECT_TRUE(bone->transform().IsChildOf(copy->transform()));
    // A quarter of the cycle on the copy alone; if the animator still drove the original's bones,
    // the leg checked next would move.
    copiedMesh->GetComponent<Animator>()->Advance(0.25f);
    copiedMesh->GetComponent<Animator>()->Pose();
    EXPECT_GT(std::abs(glm::dot(start, leg.localRotation())), 0.999f);  // the original stays
}

TEST_F(ModelTest, TheSkinBendsTheMeshOnTheGpu) {
    auto model = Kid();
    ASSERT_TRUE(model);
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 1, 1};
    camera->targetTexture = std::make_shared<RenderTexture>(32, 32, 24);
    camera->transform().SetPosition({0.0f, 0.6f, 3.0f});
    camera->transform().LookAt({0.0f, 0.6f, 0.0f});
    GameObject* holder = GameObject::Create("holder");
    auto nodes = model->Instantiate(holder, [](const Model::Part& part) {
        auto material = std::make_shared<Material>("Unlit");
        material->SetTexture("_MainTex", part.texture);
        return material;
    });
    // Renders afresh and marks each pixel whose blue is below 200 as covered by the model, since
    // the background is full blue. The result is a separate list, so an earlier picture can be
    // compared with a later one.
    auto covered = [&] {
        camera->Render();
        std::vector<bool> out;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                out.push_back(camera->targetTexture->GetPixel(x, y).b < 200);
        return out;
    };
    std::vector<bool> rest = covered();
    // Guards the comparison at the end: without some of the 1024 pixels covered at rest, the test
    // would not be looking at the model.
    EXPECT_GT(std::count(rest.begin(), rest.end(), true), 20);
    // Raising both arms moves the picture though no mesh object moved.
    nodes[model->FindNode("arm_L")]->transform().SetLocalRotation(
        glm::angleAxis(glm::radians(170.0f), glm::vec3(0, 0, 1)));
    nodes[model->FindNode("arm_R")]->transform().SetLocalRotation(
        glm::angleAxis(glm::radians(-170.0f), glm::vec3(0, 0, 1)));
    EXPECT_NE(covered(), rest);
}

// A damaged input and what its error must mention. The text is a std::string because binary input
// may contain zero bytes.
struct BadModel {
    const char* name;
    std::string text;
    const char* reason;  // a part of the error
};

class BadModelTest : public ::testing::TestWithParam<BadModel> {
  protected:
    test::Harness h;
};

// Refusal means a null model together with a filled error string, not a crash or a partly built
// model.
TEST_P(BadModelTest, IsRefusedWithAReason) {
    const BadModel& bad = GetParam();
    std::vector<unsigned char> bytes(bad.text.begin(), bad.text.end());
    std::string error;
    EXPECT_EQ(Model::Parse(bytes, "bad", &error), nullptr);
    EXPECT_NE(error.find(bad.reason), std::string::npos) << error;
}

// glTF requires this block, so the JSON models below carry it and are judged on their intended
// fault instead.
const std::string kAsset = R"("asset":{"version":"2.0"})";
// One triangle whose positions lie in buffer 0.
std::string Triangle(const std::string& buffer, int count = 3) {
    // A position is three 4-byte floats, 12 bytes, so three of them fill the 36-byte view exactly.
    // A count of 4 would need 48 bytes and reads past it.
    return "{" + kAsset +
           R"(,"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"name":"t","mesh":0}],)"
           R"("meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],)"
           R"("accessors":[{"bufferView":0,"componentType":5126,"count":)" +
           std::to_string(count) +
           R"(,"type":"VEC3","min":[0,0,0],"max":[1,1,0]}],)"
           R"("bufferViews":[{"buffer":0,"byteLength":36}],"buffers":[)" +
           buffer + "]}";
}

// A triangle facing +z (counter-clockwise seen from there) under a material
// that is double-sided or not, seen from in front and from behind.
TEST(ModelFaces, ASingleSidedModelShowsOnlyItsFrontAndADoubleSidedOneBoth) {
    test::Harness h;
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 1, 1};
    camera->targetTexture = std::make_shared<RenderTexture>(8, 8, 24);
    // Aims straight along z at (0.3, 0.3, 0), which lands mid-picture. The background has no red,
    // so a red pixel means the triangle was drawn.
    auto seen = [&](float z) {
        camera->transform().SetPosition({0.3f, 0.3f, z});
        camera->transform().LookAt({0.3f, 0.3f, 0.0f});
        camera->Render();
        return camera->targetTexture->GetPixel(4, 4).r > 128;
    };
    for (bool doubleSided : {false, true}) {
        SCOPED_TRACE(doubleSided ? "double-sided" : "single-sided");
        std::string text =
            "{" + kAsset +
            R"(,"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"name":"t","mesh":0}],)"
            R"("meshes":[{"primitives":[{"attributes":{"POSITION":0},"material":0}]}],)"
            R"("materials":[{"doubleSided":)" +
            (doubleSided ? "true" : "false") +
            R"(}],"accessors":[{"bufferView":0,"componentType":5126,"count":3,)"
            R"("type":"VEC3","min":[0,0,0],"max":[1,1,0]}],)"
            R"("bufferViews":[{"buffer":0,"byteLength":36}],"buffers":[{"byteLength":36,)"
            R"("uri":"data:application/octet-stream;base64,)"
            R"(AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}]})";
        std::vector<unsigned char> bytes(text.begin(), text.end());
        std::string error;
        auto model = Model::Parse(bytes, "triangle", &error);
        ASSERT_TRUE(model) << error;
        GameObject* holder = GameObject::Create("holder");
        // The material made here says nothing about sides, so the difference between the two
        // passes comes from the model's own doubleSided flag.
        model->Instantiate(holder, [](const Model::Part&) {
            auto material = std::make_shared<Material>("Unlit");
            material->SetColor("_Color", {1, 0, 0, 1});
            return material;
        });
        EXPECT_TRUE(seen(2.0f));
        EXPECT_EQ(seen(-2.0f), doubleSided);
        // Removed so that the next pass sees only its own triangle.
        DestroyImmediate(holder);
        h.Frame();
    }
}

// The truncated binary is given its length, 8, because a plain literal would end at its first zero
// byte. The cycle has node 0 holding node 1 and node 1 holding node 0, which a recursive walk
// would never finish. The last argument turns each name into part of the test's name, so names
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, BadModelTest,
    ::testing::Values(
        BadModel{"Empty", "", ""},
        BadModel{"TruncatedBinary", std::string("glTF\x02\0\0\0", 8), ""},
        BadModel{"OutsideBuffer", Triangle(R"({"byteLength":36,"uri":"../../secret.bin"})"),
                 "not found"},
        BadModel{"AccessorPastItsBuffer",
                 Triangle(R"({"byteLength":36,"uri":"data:application/octet-stream;base64,)"
                          R"(AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"})",
                          4),
                 "positions"},
        BadModel{
            "NodeCycle",
            "{" + kAsset +
                R"(,"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"children":[1]},{"children":[0]}]})",
            "tree"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
