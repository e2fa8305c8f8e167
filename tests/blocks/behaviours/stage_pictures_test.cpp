// The stage as the camera draws it (headless, on the GPU or Mesa's software
// driver): an actor's face shows its atlas cell after an "emoji" block,
// actors greyed for a debug run lose their colour while the others keep it,
// and the show effect plays its sprite cells frame by frame.
#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

#include "engine/files/resources.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "stage/actor/actor_templates.h"
#include "stage/actor/k_actor_face_handler.h"
#include "stage/actor/visible_effect.h"
#include "stage/controller/k_actor_table.h"
#include "stage/scene/k_scene.h"
#include "tests/blocks/blocks_fixture.h"

namespace blocks_test {
namespace {

constexpr int SIZE = 64;

class StagePicturesTest : public BlocksFixture {
  protected:
    void SetUp() override {
        BlocksFixture::SetUp();
        engine::GameObject* eye = engine::GameObject::Create("Camera");
        camera = eye->AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = {0, 0, 1, 1};
        camera->fieldOfView = 30.0f;
        camera->nearClipPlane = 0.05f;
        camera->targetTexture = std::make_shared<engine::RenderTexture>(SIZE, SIZE);
    }
    // The camera half a unit in front of the object's quad, looking at it.
    void Face(engine::Transform& quad, float distance = 0.5f) {
        camera->transform().SetPosition(quad.position() + quad.forward() * distance);
        camera->transform().LookAt(quad.position());
    }
    glm::ivec4 Centre() {
        camera->Render();
        return glm::ivec4(camera->targetTexture->GetPixel(SIZE / 2, SIZE / 2));
    }
    static engine::Transform& FaceOf(KActor* actor) {
        return actor->faceHandler->faceSkinnedMeshRenderer->transform();
    }

    engine::Camera* camera = nullptr;
};

// The mean colour of cell (x, y) of an atlas split in `split` by `split`,
// cells counted from the top left, as the face handler names them.
glm::ivec4 CellColour(const engine::Texture2D& atlas, int x, int y, int split) {
    int w = atlas.width() / split, h = atlas.height() / split;
    glm::ivec4 sum(0);
    for (int ty = 0; ty < h; ++ty)
        for (int tx = 0; tx < w; ++tx)
            sum += glm::ivec4(atlas.GetPixel(x * w + tx, atlas.height() - (y + 1) * h + ty));
    return sum / (w * h);
}

int Distance(glm::ivec4 a, glm::ivec4 b) {
    glm::ivec3 d = glm::abs(glm::ivec3(a) - glm::ivec3(b));
    return d.x + d.y + d.z;
}

// Red minus the larger of green and blue: the face atlas's cells are shades of red and green.
int Colourfulness(glm::ivec4 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

TEST_F(StagePicturesTest, AfterAnEmojiBlockTheFaceShowsItsAtlasCell) {
    KActor* kid = Create("KBody", "kid", {0, 0, 0});
    Step();
    Face(FaceOf(kid));
    auto atlas = engine::Resources::Load<engine::Texture2D>("Textures/Faces/face_atlas_01");
    ASSERT_TRUE(atlas);
    const int split = static_cast<int>(KActorFaceHandler::faceSplitFactor);
    // The cell of the face's first key frame, by name.
    auto cellOf = [&](FaceType::Face face) {
        const auto& frames =
            FaceConfigLoader::GetInstance()->GetFaceConfigDict().at(face).keyFrames;
        return glm::ivec2(frames.front().position);
    };
    auto shownCell = [&] {
        // The cell whose colour the face's middle comes nearest.
        glm::ivec4 seen = Centre();
        glm::ivec2 best(-1);
        int bestDistance = 1 << 30;
        for (int y = 0; y < split; ++y)
            for (int x = 0; x < split; ++x)
                if (int d = Distance(seen, CellColour(*atlas, x, y, split)); d < bestDistance)
                    bestDistance = d, best = {x, y};
        EXPECT_LE(bestDistance, 12) << "seen " << glm::to_string(seen);
        return best;
    };
    kid->faceHandler->SwitchFace(FaceType::Face::IDLE);
    Step();
    EXPECT_EQ(shownCell(), cellOf(FaceType::Face::IDLE));

    StartRun({{"kid", {Program({Block("e", "emoji", {{"EMOJI_TYPE", "love"}})})}}});
    Step(2);
    EXPECT_EQ(shownCell(), cellOf(FaceType::Face::LOVE));
    ASSERT_NE(cellOf(FaceType::Face::LOVE), cellOf(FaceType::Face::IDLE));
}

TEST_F(StagePicturesTest, ActorsGreyedForADebugRunLoseTheirColourAndTheOthersKeepIt) {
    KActor* greyed = Create("KBody", "greyed", {-3, 0, 0});
    KActor* kept = Create("KBody", "kept", {3, 0, 0});
    Step();
    for (KActor* a : {greyed, kept}) a->faceHandler->SwitchFace(FaceType::Face::LOVE);
    Step();
    Face(FaceOf(greyed));
    int before = Colourfulness(Centre());
    KActorTable some;
    some.Set("greyed", greyed);
    KScene::SetKActorsDisable(some, true);
    int greyedNow = Colourfulness(Centre());
    Face(FaceOf(kept));
    int keptNow = Colourfulness(Centre());
    EXPECT_GT(before, 60);
    EXPECT_LT(greyedNow, before * 0.5f);  // saturation 0.4, then contrast 0.8
    EXPECT_NEAR(keptNow, before, 3);

    KScene::SetKActorsDisable(some, false);
    Face(FaceOf(greyed));
    EXPECT_NEAR(Colourfulness(Centre()), before, 3);
}

TEST_F(StagePicturesTest, TheShowEffectPlaysItsSpriteCellsFrameByFrame) {
    auto sheet = engine::Resources::Load<engine::Texture2D>("Textures/Effects/effect_show");
    ASSERT_TRUE(sheet);
    engine::GameObject* effect = engine::Resources::InstantiateTemplate(SHOW_EFFECT_TEMPLATE);
    ASSERT_NE(effect, nullptr);
    engine::Transform& quad = *effect->transform().Find("quad");
    camera->fieldOfView = 60.0f;
    Face(quad, 0.87f);  // the quad's unit square just fills the view
    // Probes over the quad, in its 0..1 square (the rings of the later cells
    // leave the middle empty), and what each cell shows there
    // over the blue background.
    std::vector<glm::vec2> probes;
    for (int v = 0; v < 12; ++v)
        for (int u = 0; u < 12; ++u) probes.push_back({(u + 0.5f) / 12.0f, (v + 0.5f) / 12.0f});
    const glm::ivec2 cells[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}};
    auto expected = [&](glm::ivec2 cell, glm::vec2 p) {
        int cellSize = static_cast<int>(VisibleEffect::spriteSize);
        glm::vec4 t = glm::vec4(sheet->GetPixel(static_cast<int>((cell.x + p.x) * cellSize),
                                                static_cast<int>((cell.y + p.y) * cellSize))) /
                      255.0f;
        glm::vec3 over = glm::vec3(t) * t.a + glm::vec3(0, 0, 1) * (1.0f - t.a);
        return glm::ivec4(glm::ivec3(over * 255.0f + 0.5f), 255);
    };
    auto shownCell = [&] {
        camera->Render();
        // Where the probes land: the camera looks at the quad's middle, square on.
        int best = -1, bestDistance = 1 << 30;
        for (int i = 0; i < 6; ++i) {
            int total = 0;
            for (glm::vec2 p : probes) {
                glm::vec3 world = quad.TransformPoint({p.x - 0.5f, p.y - 0.5f, 0.0f});
                glm::vec3 screen = camera->WorldToScreenPoint(world);
                total += Distance(glm::ivec4(camera->targetTexture->GetPixel(
                                      static_cast<int>(screen.x), static_cast<int>(screen.y))),
                                  expected(cells[i], p));
            }
            if (total < bestDistance) bestDistance = total, best = i;
        }
        return best;
    };
    // Each cell shows for six frames, in order, from the first frame on.
    std::vector<int> seen;
    for (int frame = 0; frame < 6 * VisibleEffect::FRAMES_PER_CELL; ++frame) {
        seen.push_back(shownCell());
        h.Frame();
    }
    for (int frame = 0; frame < static_cast<int>(seen.size()); ++frame)
        EXPECT_EQ(seen[frame], frame / VisibleEffect::FRAMES_PER_CELL) << "frame " << frame;
}

}  // namespace
}  // namespace blocks_test
