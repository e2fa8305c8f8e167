// The child as the camera draws it (headless, Mesa's software driver where
// there is no GPU): its skinned model moves with the clips its animator plays.
// A contact sheet of the child in every clip is kept as
// "contact_sheet.png" (the child, the bird, then the box, each emotion with its
// face) beside the test for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/files/resources.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "framework/helpers/screen_tool.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_face_handler.h"
#include "tests/stage/stage_fixture.h"

namespace {

// Large and near enough that one pose differs from another by hundreds of
// pixels, so the checks do not hang on how a driver rounds a thin limb.
constexpr int SIZE = 96;

class KidPicturesTest : public StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = {0, 0, 1, 1};
        camera->targetTexture = std::make_shared<engine::RenderTexture>(SIZE, SIZE, 24);
        camera->transform().SetPosition({0.0f, 0.6f, 1.8f});
        camera->transform().LookAt({0.0f, 0.6f, 0.0f});
        kid = Place(KBODY_TEMPLATE, "kid", {0, 0, 0});
        h.Frame();
        body =
            kid->transform().Find("body/kid_body")->gameObject()->GetComponent<engine::Animator>();
    }
    // Which pixels of rows [from, to) the child covers.
    std::vector<bool> Covered(int from = 0, int to = SIZE) {
        camera->Render();
        std::vector<bool> out;
        const int width = camera->targetTexture->width();
        for (int y = from; y < std::min(to, camera->targetTexture->height()); ++y)
            for (int x = 0; x < width; ++x)
                out.push_back(camera->targetTexture->GetPixel(x, y).b < 200);
        return out;
    }
    static long Count(const std::vector<bool>& covered) {
        return std::count(covered.begin(), covered.end(), true);
    }
    static int Changed(const std::vector<bool>& a, const std::vector<bool>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
        return n;
    }

    engine::Camera* camera = nullptr;
    KActor* kid = nullptr;
    engine::Animator* body = nullptr;
};

TEST_F(KidPicturesTest, AWalkingChildsLegsAreElsewhereInTwoFramesOfItsWalk) {
    ASSERT_TRUE(body);
    body->SetTrigger("walk");
    h.RunFor(0.05);
    ASSERT_TRUE(body->GetCurrentAnimatorStateInfo(0).IsName("walk"));
    camera->transform().SetPosition({1.8f, 0.6f, 0.0f});  // from the side
    camera->transform().LookAt({0.0f, 0.6f, 0.0f});
    std::vector<bool> stride = Covered(0, SIZE / 2);  // the bottom half: the legs
    EXPECT_GT(Count(stride), 40);
    h.RunFor(0.5);  // half a step on
    std::vector<bool> later = Covered(0, SIZE / 2);
    EXPECT_GT(Changed(stride, later), 40) << Count(stride) << " then " << Count(later);
}

TEST_F(KidPicturesTest, AClipLeavesNoPartOfTheLastOnesPoseBehind) {
    ASSERT_TRUE(body);
    auto still = [&](const char* state) {
        body->Play(state, 0, 0.5f);
        body->Pose();
        return Covered();
    };
    std::vector<bool> idle = still("idle");
    std::vector<bool> sitting = still("idle_sit");
    EXPECT_GT(Count(idle), 100) << h.LogText();  // the log names the driver that drew
    EXPECT_GT(Changed(idle, sitting), 64)
        << Count(idle) << " then " << Count(sitting);  // legs bend
    EXPECT_EQ(Changed(idle, still("idle")), 0);        // and straighten again
}

class KidPoseTest : public KidPicturesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KidPoseTest, TheClipChangesThePose) {
    ASSERT_TRUE(body);
    std::vector<bool> idle = Covered();
    body->SetTrigger(GetParam());
    h.RunFor(0.45);
    ASSERT_TRUE(body->GetCurrentAnimatorStateInfo(0).IsName(GetParam()));
    std::vector<bool> posed = Covered();
    EXPECT_GT(Changed(idle, posed), 64)
        << GetParam() << ": " << Count(idle) << " then " << Count(posed);
}

INSTANTIATE_TEST_SUITE_P(Clips, KidPoseTest, ::testing::Values("throw", "pick", "happy", "cry"));

TEST_F(KidPicturesTest, AContactSheetShowsEveryActorInEveryClipItsOwnWay) {
    ASSERT_TRUE(body);
    KActor* bird = Place(BIRD_TEMPLATE, "bird", {10, 0, 0});
    KActor* box = Place(BOX_TEMPLATE, "box", {20, 0, 0});
    h.Frame();
    struct Row {
        KActor* actor;
        glm::vec3 eye, at;
    };
    const Row actors[] = {{kid, {0.0f, 0.7f, 1.7f}, {0.0f, 0.62f, 0.0f}},
                          {bird, {10.0f, 0.4f, 1.1f}, {10.0f, 0.35f, 0.0f}},
                          {box, {20.0f, 0.9f, 2.0f}, {20.0f, 0.4f, 0.0f}}};
    // Cells large enough to read the faces by.
    const int columns = 8, cellSize = 96;
    camera->targetTexture = std::make_shared<engine::RenderTexture>(cellSize, cellSize, 24);
    int rows = 0;
    for (const Row& row : actors) {
        ASSERT_TRUE(row.actor->animator->mainAnimator) << row.actor->gameObject()->name;
        rows += (static_cast<int>(
                     row.actor->animator->mainAnimator->controller()->layers[0].states.size()) +
                 columns - 1) /
                columns;
    }
    engine::Texture2D sheet(columns * cellSize, rows * cellSize);
    int cell = 0;
    for (const Row& row : actors) {
        engine::Animator& animator = *row.actor->animator->mainAnimator;
        camera->transform().SetPosition(row.eye);
        camera->transform().LookAt(row.at);
        const auto& states = animator.controller()->layers[0].states;
        std::vector<std::vector<bool>> poses;
        for (const auto& state : states) {
            // An emotion's clip with its face, the other clips with the resting one.
            if (KActorFaceHandler* face = row.actor->faceHandler.get()) {
                std::string name = state.name;
                for (char& c : name) c = static_cast<char>(std::toupper(c));
                auto shown = FindEnumByName<FaceType::Face>(name).value_or(FaceType::Face::IDLE);
                face->SwitchFace(shown);
                face->SwitchMouth(static_cast<FaceType::Mouth>(shown));
            }
            animator.Play(state.name, 0, 0.45f);
            animator.Pose();
            poses.push_back(Covered(0, cellSize));
            int cx = cell % columns, cy = rows - 1 - cell / columns;
            for (int y = 0; y < cellSize; ++y)
                for (int x = 0; x < cellSize; ++x)
                    sheet.SetPixel(cx * cellSize + x, cy * cellSize + y,
                                   camera->targetTexture->GetPixel(x, y));
            ++cell;
        }
        cell = (cell + columns - 1) / columns * columns;  // each actor from a new row
        // Every clip but a few rests strikes a pose of its own at that moment.
        int distinct = 0;
        for (const auto& pose : poses) distinct += Changed(pose, poses[0]) > 16;
        EXPECT_GE(distinct, static_cast<int>(poses.size()) - 4) << animator.controller()->name;
    }
    std::ofstream("contact_sheet.png", std::ios::binary) << ScreenTool::EncodePng(sheet);
    std::cout << "The actors' clips: " << std::filesystem::absolute("contact_sheet.png") << "\n";
}

}  // namespace
