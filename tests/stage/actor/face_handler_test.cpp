/*
 * Checks the face and mouth animation of an actor on two levels. The fixture fills the loader's
 * dictionaries by hand, gives one handler two meshes and steps the engine frame by frame, reading
 * texture offsets to see which cell shows and the shared TimerHelper to see what is still
 * scheduled. The later tests feed JSON text or files to the loader and look at the entries,
 * exceptions and log that result. Frame counts matter: a switch shows its first cell at once, and
 * the next one comes when that cell's duration has run out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/files/paths.h"
#include "engine/render/renderer.h"
#include "engine/testing/harness.h"
#include "framework/core/timer_helper.h"
#include "stage/actor/face_config_loader.h"
#include "stage/actor/k_actor_face_handler.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using Face = FaceType::Face;
using Mouth = FaceType::Mouth;

// The braces fill the config in the order key frames, loop, name, sprite index. The last two get
// neutral values, since the handler tests depend on the cells and the loop flag.
FaceAnimationConfig Sequence(std::vector<KeyFrame> frames, bool loop) {
    return {std::move(frames), loop, "", 0};
}

class FaceHandlerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h.engine().scenes().Register("Main", [](engine::Scene&) {});
        h.LoadScene("Main");
        auto* loader = FaceConfigLoader::GetInstance();
        // Assigning the dictionaries replaces whatever they held, so the frame numbers in the
        // tests don't depend on config files. A key frame reads {{column, row}, frames to show}.
        // HAPPY must stay out of this table, because one test needs a face without an entry.
        loader->faceConfigDict = {
            {Face::IDLE, Sequence({{{0, 0}, 3}, {{1, 0}, 3}}, true)},
            {Face::SAD, Sequence({{{2, 1}, 5}}, true)},
            {Face::CRY, Sequence({{{3, 0}, 2}, {{4, 0}, 2}}, false)},
            {Face::SHY, Sequence({}, false)},
        };
        loader->mouthConfigDict = {
            {Mouth::TALK, Sequence({{{0, 2}, 2}, {{1, 2}, 2}}, true)},
            {Mouth::IDLE, Sequence({{{5, 5}, 1}}, false)},
        };
        engine::GameObject* actor = engine::GameObject::Create("actor");
        handler = actor->AddComponent<KActorFaceHandler>();
        handler->faceSkinnedMeshRenderer = Mesh(actor, "face");
        handler->mouthSkinnedMeshRenderer = Mesh(actor, "mouth");
    }

    static engine::SkinnedMeshRenderer* Mesh(engine::GameObject* actor, const char* name) {
        engine::GameObject* mesh = engine::GameObject::Create(name);
        mesh->transform().SetParent(&actor->transform(), false);
        return mesh->AddComponent<engine::SkinnedMeshRenderer>();
    }
    // A cell {x, y} is expected as the offset (x / 8, -y / 8): SAD's {2, 1} reads back as (0.25,
    // -0.125).
    glm::vec2 FaceOffset() {
        return handler->faceSkinnedMeshRenderer->material()->GetTextureOffset("_MainTex");
    }
    glm::vec2 MouthOffset() {
        return handler->mouthSkinnedMeshRenderer->material()->GetTextureOffset("_MainTex");
    }

    engine::test::Harness h;
    // Not deleted by the fixture, and dangling once a test destroys the component, so it must not
    // be used after that.
    KActorFaceHandler* handler = nullptr;
};

// IDLE has two cells of 3 frames, so a loop takes 6 frames. The five rounds run 15 frames, two
// whole loops and the first cell of a third, and the token must stay set all along because the
// loop can still be cancelled.
TEST_F(FaceHandlerTest, LoopingSequenceStepsCellsEveryFewFrames) {
    handler->SwitchFace(Face::IDLE);
    const glm::vec2 expected[] = {{0, 0}, {0.125f, 0}, {0, 0}, {0.125f, 0}, {0, 0}};
    for (const glm::vec2& offset : expected) {
        EXPECT_EQ(FaceOffset(), offset) << "frame " << h.engine().time().frameCount;
        EXPECT_TRUE(handler->faceCancellationTokens);
        h.Frames(2);
        EXPECT_EQ(FaceOffset(), offset);  // still the same cell two frames on
        h.Frame();
    }
}

// SAD is marked as looping, but a single cell has nothing to change to, so neither a token nor a
// timer may remain.
TEST_F(FaceHandlerTest, OneCellIsShownAtOnceAndNeverLoops) {
    handler->SwitchFace(Face::SAD);
    EXPECT_EQ(FaceOffset(), glm::vec2(0.25f, -0.125f));
    EXPECT_FALSE(handler->faceCancellationTokens);
    EXPECT_EQ(TimerHelper::GetInstance()->PendingFrames(), 0u);
}

// CRY shows {3, 0} for 2 frames and then {4, 0}, which is 4 / 8 = 0.5. When the second cell's 2
// frames are over it stays visible, while token and timer are gone.
TEST_F(FaceHandlerTest, SequenceWithoutLoopEndsWithoutAToken) {
    handler->SwitchFace(Face::CRY);
    h.Frames(2);
    EXPECT_EQ(FaceOffset(), glm::vec2(0.5f, 0));
    h.Frames(2);
    EXPECT_EQ(FaceOffset(), glm::vec2(0.5f, 0));
    EXPECT_FALSE(handler->faceCancellationTokens);
    EXPECT_EQ(TimerHelper::GetInstance()->PendingFrames(), 0u);
}

// An empty sequence still counts as a switch: it stops the running loop and changes currentFace,
// but leaves the last drawn cell, here IDLE's {1, 0}, on the mesh.
TEST_F(FaceHandlerTest, EmptySequenceShowsNothing) {
    handler->SwitchFace(Face::IDLE);
    h.Frames(3);
    handler->SwitchFace(Face::SHY);
    EXPECT_EQ(handler->currentFace, Face::SHY);
    EXPECT_EQ(FaceOffset(), glm::vec2(0.125f, 0));
    h.Frames(10);
    EXPECT_EQ(FaceOffset(), glm::vec2(0.125f, 0));
    EXPECT_EQ(TimerHelper::GetInstance()->PendingFrames(), 0u);
}

TEST_F(FaceHandlerTest, SecondSwitchInTheSameFrameLeavesOnlyItsSequence) {
    handler->SwitchFace(Face::CRY);
    handler->SwitchFace(Face::IDLE);
    // One pending timer means that the second switch removed CRY's. Had it survived, it would have
    // drawn {4, 0} two frames later, over IDLE.
    EXPECT_EQ(TimerHelper::GetInstance()->PendingFrames(), 1u);
    h.Frames(3);
    EXPECT_EQ(FaceOffset(), glm::vec2(0.125f, 0));  // IDLE's second cell, not CRY's
    handler->SwitchFace(Face::SAD);                 // a later switch still stops it
    // Twelve frames are two full IDLE loops, long enough for a surviving timer to overwrite SAD's
    // cell.
    h.Frames(12);
    EXPECT_EQ(FaceOffset(), glm::vec2(0.25f, -0.125f));
    EXPECT_EQ(TimerHelper::GetInstance()->PendingFrames(), 0u);
}

TEST_F(FaceHandlerTest, StopKeepsTheCellAndTheCurrentValue) {
    handler->SwitchMouth(Mouth::TALK);
    h.Frames(2);
    // Two frames bring TALK to its second cell, {1, 2}. Stopping clears the token but neither
    // rewinds the cell nor resets the current value.
    handler->StopMouthAnimationTask();
    EXPECT_FALSE(handler->mouthCancellationTokens);
    h.Frames(10);
    EXPECT_EQ(MouthOffset(), glm::vec2(0.125f, -0.25f));
    EXPECT_EQ(handler->GetCurrentMouth(), Mouth::TALK);
}

TEST_F(FaceHandlerTest, ChannelsAreIndependent) {
    handler->SwitchFace(Face::IDLE);
    handler->SwitchMouth(Mouth::TALK);
    // Holding the face token makes it possible to compare identity: a mouth switch must leave the
    // very same token in place, not an equal new one.
    CancelTokenPtr faceToken = handler->faceCancellationTokens;
    handler->SwitchMouth(Mouth::IDLE);
    EXPECT_EQ(handler->faceCancellationTokens, faceToken);
    h.Frames(3);
    EXPECT_EQ(FaceOffset(), glm::vec2(0.125f, 0));
    EXPECT_EQ(MouthOffset(), glm::vec2(0.625f, -0.625f));
}

TEST_F(FaceHandlerTest, SwitchWithoutEntryOrMeshIsIgnored) {
    handler->SwitchFace(Face::IDLE);
    // A rejected switch must return before it stops anything, so IDLE stays current and its loop
    // goes on to the second cell.
    handler->SwitchFace(Face::HAPPY);  // no entry
    EXPECT_EQ(handler->GetCurrentFace(), Face::IDLE);
    h.Frames(3);
    EXPECT_EQ(FaceOffset(), glm::vec2(0.125f, 0));

    handler->mouthSkinnedMeshRenderer = nullptr;  // a prop
    handler->SwitchMouth(Mouth::TALK);
    // IDLE is what the mouth had before any switch, so the refused TALK left no trace in the
    // current value.
    EXPECT_EQ(handler->GetCurrentMouth(), Mouth::IDLE);
    EXPECT_FALSE(handler->mouthCancellationTokens);
}

TEST_F(FaceHandlerTest, DestroyingTheHandlerStopsBothChannels) {
    handler->SwitchFace(Face::IDLE);
    handler->SwitchMouth(Mouth::TALK);
    engine::DestroyImmediate(handler);
    EXPECT_EQ(TimerHelper::GetInstance()->PendingFrames(), 0u);
    // Running on after the destruction would expose a callback that still reaches for the
    // destroyed handler.
    h.Frames(5);
}

// ---- the tables ----

TEST(FaceConfigTest, ReadsEntriesInOrder) {
    engine::test::Harness h;
    std::map<Face, FaceAnimationConfig> table;
    ASSERT_NO_THROW(FaceConfigLoader::ReadFaceTable(
        R"([{"keyFrames": [{"position": {"x": 1, "y": 2}, "duration": 4}], "loop": true,
             "name": "HAPPY", "spriteIndex": -3}])",
        "test", table));
    ASSERT_EQ(table.count(Face::HAPPY), 1u);
    const FaceAnimationConfig& happy = table.at(Face::HAPPY);
    EXPECT_EQ(happy.keyFrames.size(), 1u);
    EXPECT_EQ(happy.keyFrames[0].position, glm::vec2(1, 2));
    EXPECT_EQ(happy.keyFrames[0].duration, 4);
    EXPECT_TRUE(happy.loop);
    EXPECT_EQ(happy.spriteIndex, -3);
}

// The text of the error that reading text as the mouth table stops with; "" when none.
std::string MouthTableError(const std::string& text, std::map<Mouth, FaceAnimationConfig>& table) {
    try {
        FaceConfigLoader::ReadMouthTable(text, "Configs/MouthConfig", table);
        return "";
    } catch (const std::runtime_error& error) {
        return error.what();
    }
}

TEST(FaceConfigTest, FaultsStopTheLoadKeepingEarlierEntries) {
    const std::string idle =
        R"({"keyFrames": [], "loop": false, "name": "IDLE", "spriteIndex": 0})";
    // Both numbers are passed as raw JSON text, so a case can insert a fraction, an exponent or a
    // quoted string that a C++ integer parameter could not carry.
    auto sad = [](const std::string& duration, const std::string& spriteIndex) {
        return R"({"keyFrames": [{"position": {"x": 0, "y": 0}, "duration": )" + duration +
               R"(}], "loop": false, "name": "SAD", "spriteIndex": )" + spriteIndex + "}";
    };
    struct Case {
        std::string text;
        const char* error;
        size_t kept;
    };
    // "kept" is the number of entries stored before the fault. Broken JSON keeps 0 even after a
    // good first entry, because the text is parsed as a whole before entries are read, while a bad
    // second entry keeps 1. Names are case-sensitive, so 'idle' is refused.
    const std::vector<Case> cases = {
        {"[" + idle + "," + idle + "]", "entry 2 ('IDLE'): 'IDLE' appears twice", 1},
        {"[" + idle + R"(,{"keyFrames": [], "loop": false, "name": "idle", "spriteIndex": 0}])",
         "entry 2 ('idle'): 'idle' is not a face name", 1},
        {"[" + idle + R"(,{"loop": false, "name": "SAD", "spriteIndex": 0}])", "keyFrames", 1},
        {"[" + idle, "parse error", 0},
        {"{}", "not a JSON array", 0},
        // Converting these to the entry's integers was undefined or wrapped silently.
        {"[" + idle + "," + sad("2.5", "0") + "]", "entry 2 ('SAD'): \"duration\" is 2.5", 1},
        {"[" + idle + "," + sad("1e300", "0") + "]", "entry 2 ('SAD'): \"duration\"", 1},
        {"[" + idle + "," + sad("4294967296", "0") + "]", "\"duration\" is 4294967296", 1},
        {"[" + idle + "," + sad("\"3\"", "0") + "]", "\"duration\" is \"3\"", 1},
        {"[" + idle + "," + sad("3", "40000") + "]", "\"spriteIndex\" is 40000", 1},
        {"[" + idle + "," + sad("3", "-32769") + "]", "\"spriteIndex\" is -32769", 1},
        {"[" + idle + "," + sad("3", "1.5") + "]", "\"spriteIndex\" is 1.5", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::map<Mouth, FaceAnimationConfig> table;
        const std::string error = MouthTableError(c.text, table);
        EXPECT_NE(error.find("Configs/MouthConfig"), std::string::npos) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(table.size(), c.kept);
    }
    std::map<Mouth, FaceAnimationConfig> table;
    // The largest duration and the smallest sprite index that fit are accepted; the cases above go
    // one past the lower sprite limit with -32769.
    EXPECT_EQ(MouthTableError("[" + sad("2147483647", "-32768") + "]", table), "");
}

TEST(FaceConfigTest, ADamagedFaceTableStopsInitWithAnErrorForItsCaller) {
    // Declared before the harness and therefore destroyed after it, so the directory object
    // outlives the engine that reads from it.
    fixtures::TempDir assets;
    engine::test::Harness h;
    engine::Paths::SetAssetsDir(assets.path());
    h.engine().scenes().Register("Main", [](engine::Scene&) {});
    h.LoadScene("Main");
    assets.Write("Resources/Configs/FaceConfig.json", "[{}]");
    assets.Write("Resources/Configs/MouthConfig.json",
                 R"([{"keyFrames": [], "loop": false, "name": "IDLE", "spriteIndex": 0}])");
    auto* loader = FaceConfigLoader::GetInstance();
    EXPECT_THROW(loader->Init(), std::runtime_error);
    EXPECT_TRUE(loader->GetMouthConfigDict().empty());  // the load stopped at the face table
    EXPECT_FALSE(h.LogContains(engine::LogLevel::Error, "FaceConfig"));  // the caller reports it
    std::filesystem::remove(assets.path() / "Resources/Configs/FaceConfig.json");
    // The second call also shows that a failed Init doesn't count as done: it reads the files
    // again instead of returning early.
    EXPECT_THROW(loader->Init(), std::runtime_error);  // missing
}

TEST(FaceConfigTest, BuiltInTablesCoverEveryFaceAndMouth) {
    engine::test::Harness h;
    h.engine().scenes().Register("Main", [](engine::Scene&) {});
    h.LoadScene("Main");
    auto* loader = FaceConfigLoader::GetInstance();
    loader->Init();
    loader->Init();  // idempotent: no duplicate errors on a second call
    EXPECT_FALSE(h.LogContains(engine::LogLevel::Error, "Config"));
    // Map keys are unique, so a size equal to EMOTION_COUNT leaves no room for a repeated name to
    // hide a gap.
    EXPECT_EQ(loader->GetFaceConfigDict().size(), EMOTION_COUNT);
    EXPECT_EQ(loader->GetMouthConfigDict().size(), EMOTION_COUNT);
    for (const auto& [mouth, config] : loader->GetMouthConfigDict())
        for (const KeyFrame& frame : config.keyFrames) {
            EXPECT_GE(frame.duration, 1);
            // Offsets move in steps of 1 / 8, so columns and rows run from 0 to 7; an 8 would
            // shift by a whole texture.
            EXPECT_LT(frame.position.x, 8);
            EXPECT_LT(frame.position.y, 8);
        }
}

}  // namespace
