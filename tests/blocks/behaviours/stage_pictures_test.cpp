// The stage as the camera draws it (headless, on the GPU or Mesa's software
// driver): an actor's face shows its atlas cell after an "emoji" block and
// its mouth each syllable's cell while it talks,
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

int Distance(glm::ivec4 a, glm::ivec4 b) {
    glm::ivec3 d = glm::abs(glm::ivec3(a) - glm::ivec3(b));
    return d.x + d.y + d.z;
}

// The largest channel minus the smallest: how far a colour is from grey.
int Colourfulness(glm::ivec4 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

// Every cell a face or mouth table's key frames show.
template <class Table>
std::vector<glm::ivec2> NamedCells(const Table& table) {
    std::vector<glm::ivec2> cells;
    for (const auto& [kind, config] : table)
        for (const KeyFrame& frame : config.keyFrames) {
            glm::ivec2 cell(frame.position);
            if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
        }
    return cells;
}

// Which of the named cells of its atlas an atlas quad shows: the cell whose
// drawing, laid over what the camera sees without the quad (the atlas's
// transparent parts are dropped by the actors' shader), the picture matches
// best at probes all over the quad.
class CellReader {
  public:
    CellReader(engine::Camera& camera, engine::SkinnedMeshRenderer& quad, int split,
               std::vector<glm::ivec2> cells)
        : camera_(camera), quad_(quad), split_(split), cells_(std::move(cells)) {
        atlas_ = quad.sharedMaterial()->GetTexture("_MainTex");
    }

    glm::ivec2 Shown() {
        const engine::RenderTexture& seen = *camera_.targetTexture;
        quad_.SetEnabled(false);
        camera_.Render();
        std::vector<glm::ivec4> behind;
        for (int y = 0; y < seen.height(); ++y)
            for (int x = 0; x < seen.width(); ++x) behind.push_back(seen.GetPixel(x, y));
        quad_.SetEnabled(true);
        camera_.Render();
        const int cellPixels = atlas_->width() / split_;
        glm::ivec2 best(-1);
        long bestTotal = -1, secondTotal = -1, probes = 0;
        for (glm::ivec2 cell : cells_) {
            long total = 0;
            probes = 0;
            for (int v = 0; v < kProbes; ++v)
                for (int u = 0; u < kProbes; ++u) {
                    // Cell-local, v up as texture coordinates count.
                    glm::vec2 p{(u + 0.5f) / kProbes, (v + 0.5f) / kProbes};
                    glm::vec3 world = quad_.transform().TransformPoint(
                        {(p.x - 0.5f) * quad_.size.x, (p.y - 0.5f) * quad_.size.y, 0.0f});
                    glm::vec3 screen = camera_.WorldToScreenPoint(world);
                    int sx = static_cast<int>(screen.x), sy = static_cast<int>(screen.y);
                    if (sx < 0 || sy < 0 || sx >= seen.width() || sy >= seen.height()) continue;
                    glm::ivec4 drawn(atlas_->GetPixel(static_cast<int>((cell.x + p.x) * cellPixels),
                                                      atlas_->height() - (cell.y + 1) * cellPixels +
                                                          static_cast<int>(p.y * cellPixels)));
                    glm::ivec4 expected = drawn.a >= 128 ? drawn : behind[sy * seen.width() + sx];
                    total += Distance(glm::ivec4(seen.GetPixel(sx, sy)), expected);
                    ++probes;
                }
            if (bestTotal < 0 || total < bestTotal) {
                secondTotal = bestTotal;
                bestTotal = total, best = cell;
            } else if (secondTotal < 0 || total < secondTotal) {
                secondTotal = total;
            }
        }
        // The drawing matched closely (only the soft edges differ), and no
        // other cell as well.
        EXPECT_GT(probes, kProbes * kProbes / 2);
        EXPECT_LE(bestTotal, 8 * probes) << "cell " << glm::to_string(best);
        EXPECT_LT(bestTotal, secondTotal) << "cell " << glm::to_string(best);
        return best;
    }

  private:
    static constexpr int kProbes = 32;
    engine::Camera& camera_;
    engine::SkinnedMeshRenderer& quad_;
    int split_;
    std::vector<glm::ivec2> cells_;
    std::shared_ptr<engine::Texture2D> atlas_;
};

// Only the given renderer of the actor draws.
void ShowOnly(KActor* actor, const engine::Renderer* shown) {
    for (auto* r : actor->gameObject()->GetComponentsInChildren<engine::Renderer>())
        r->SetEnabled(r == shown);
}

glm::ivec2 FirstCell(const FaceAnimationConfig& config) {
    return glm::ivec2(config.keyFrames.front().position);
}

TEST_F(StagePicturesTest, AfterAnEmojiBlockTheFaceShowsItsAtlasCell) {
    KActor* kid = Create("KBody", "kid", {0, 0, 0});
    Step();
    auto& quad = *kid->faceHandler->faceSkinnedMeshRenderer;
    ShowOnly(kid, &quad);
    Face(quad.transform());
    const auto& faces = FaceConfigLoader::GetInstance()->GetFaceConfigDict();
    CellReader reader(*camera, quad, static_cast<int>(KActorFaceHandler::faceSplitFactor),
                      NamedCells(faces));
    // Faces of every row the tables use, so that rows as well as columns count.
    for (FaceType::Face face : {FaceType::Face::ANGRY, FaceType::Face::SAD, FaceType::Face::ENVY,
                                FaceType::Face::PROUD, FaceType::Face::IDLE}) {
        kid->faceHandler->SwitchFace(face);
        Step();
        EXPECT_EQ(reader.Shown(), FirstCell(faces.at(face))) << EnumName(face);
    }

    StartRun({{"kid", {Program({Block("e", "emoji", {{"EMOJI_TYPE", "love"}})})}}});
    Step(2);
    EXPECT_EQ(reader.Shown(), FirstCell(faces.at(FaceType::Face::LOVE)));
    ASSERT_NE(FirstCell(faces.at(FaceType::Face::LOVE)), FirstCell(faces.at(FaceType::Face::IDLE)));
}

TEST_F(StagePicturesTest, ATalkingMouthShowsEachSyllablesCellInTurn) {
    KActor* kid = Create("KBody", "kid", {0, 0, 0});
    Step();
    auto& quad = *kid->faceHandler->mouthSkinnedMeshRenderer;
    ShowOnly(kid, &quad);
    Face(quad.transform(), 0.25f);
    const auto& mouths = FaceConfigLoader::GetInstance()->GetMouthConfigDict();
    CellReader reader(*camera, quad, static_cast<int>(KActorFaceHandler::mouthSplitFactor),
                      NamedCells(mouths));
    const auto& talk = mouths.at(FaceType::Mouth::TALK);
    ASSERT_GE(talk.keyFrames.size(), 2u);
    kid->faceHandler->SwitchMouth(FaceType::Mouth::TALK);
    // Each syllable's cell for its frames, in turn, round again after the last.
    for (int round = 0; round < 2; ++round)
        for (const KeyFrame& frame : talk.keyFrames)
            for (int f = 0; f < frame.duration; ++f) {
                EXPECT_EQ(reader.Shown(), glm::ivec2(frame.position)) << "round " << round;
                h.Frame();
            }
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
