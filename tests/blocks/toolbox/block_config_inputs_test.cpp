// The picked inputs of the toolbox blocks against a stand-in for the editor's
// input and the creation screen's double: captions of positions, actors and
// panels' values, whom a request is for, which pick and hint it asks for, and
// where the answer goes (or does not, once the input is gone).
#include <gmock/gmock.h>

#include "blocks/toolbox/block_config_manager.h"
#include "framework/core/assets_loader.h"
#include "tests/blocks/blocks_fixture.h"
#include "tests/blocks/toolbox/block_config_fake_input.h"

namespace blocks_test {
namespace {

using ::testing::ElementsAre;
using Set = FakeInteractiveInput::SetCall;

// Drives the input configurations directly: a test calls a type's refresh or request, plays the
// user's answer through the controller, and reads from the fake input what was set.
class BlockInputConfigTest : public BlocksFixture {
  protected:
    void SetUp() override {
        BlocksFixture::SetUp();
        // Requests open a pick while the project is being edited; the test of a refused pick
        // switches to RUNNING.
        controller->SetProjectStatus(ProjectStatus::EDITING);
        kid = Create("KBody", "kid", {-3, 0, 0});
        cat = Create("KBody", "cat", {3, 0, 0});
        kidIcon = std::make_shared<engine::Sprite>();
        kidIcon->name = "kid's icon";
        kid->SetActorIcon(kidIcon);
        input = std::make_shared<FakeInteractiveInput>();
    }
    // The input configuration is dereferenced unchecked, so ask only for types that have one.
    static const BlockInputConfig& Input(const std::string& type) {
        return *BlockConfigManager::GetInstance()->configs->At(type).inputConfig;
    }
    // The caption refresh of type for value; the caption's name, or "failed".
    std::string Caption(const std::string& type, const std::string& value) {
        // SetValue does not go through Set, so the value under test leaves no entry among the
        // recorded calls.
        input->SetValue(value);
        if (!Input(type).onRefreshShownValue(*input)) return "failed";
        // "none" marks a refresh that reported success without giving a caption, which differs
        // from "failed", where it reported failure.
        return input->caption ? input->caption->name : "none";
    }
    void Require(const std::string& type) { Input(type).onRequireInput(input); }

    KActor* kid = nullptr;
    KActor* cat = nullptr;
    std::shared_ptr<engine::Sprite> kidIcon;
    std::shared_ptr<FakeInteractiveInput> input;
};

TEST_F(BlockInputConfigTest, CaptionsShowPositionsActorsAndPanelValues) {
    const std::string position = "(1.0, 0.0, -2.5)";
    struct Case {
        const char* type;
        std::string value;
        const char* caption;
    };
    // The same position gets a different caption for "lookAt" than for "goTo" and "throw", and is
    // refused by "jumpOnto", so the answer depends on the type as well as on the value.
    const Case cases[] = {
        {"goTo", position, "icon_position@2x"},
        {"throw", position, "icon_position@2x"},
        {"lookAt", position, "icn_lookAt@2x"},
        {"goTo", "kid", "kid's icon"},
        {"lookAt", "kid", "kid's icon"},
        {"jumpOnto", "kid", "kid's icon"},
        {"pickUp", "kid", "kid's icon"},
        {"throw", "kid", "kid's icon"},
        // An actor that has been deleted, or a position where only an actor fits.
        {"goTo", "gone", "failed"},
        {"throw", "gone", "failed"},
        {"jumpOnto", position, "failed"},
        {"pickUp", "", "failed"},
        {"scale", "1.5", "icn_block_value_scale@2x"},
        {"record", "0b7f4e0c-3d1a-4f6e-9a2b-5c8d7e6f1a20", "icon_record_wave@2x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        // A fresh input for each row keeps a caption or a count from the row before out of this
        // one. A failed refresh must leave the caption unset, not merely return false.
        input = std::make_shared<FakeInteractiveInput>();
        EXPECT_EQ(Caption(c.type, c.value), c.caption);
        if (std::string(c.caption) == "failed") EXPECT_EQ(input->captionsSet, 0);
    }
}

TEST_F(BlockInputConfigTest, EachPickedBlockAsksForItsPickWithItsSpokenHint) {
    struct Case {
        const char* type;
        PickingType picking;
        int hint;
    };
    const Case cases[] = {{"goTo", PickingType::GOTO, 6002},
                          {"lookAt", PickingType::LOOKAT, 6003},
                          {"jumpOnto", PickingType::JUMPONTO, 6008},
                          {"pickUp", PickingType::PICKUP, 6009},
                          {"throw", PickingType::THROW, 6011}};
    // The fresh inputs below have no then-section target, so the selected kid is the source of
    // each pick.
    controller->SetCurrentKActor(kid);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        input = std::make_shared<FakeInteractiveInput>();
        Require(c.type);
        ASSERT_FALSE(controller->picks.empty());
        const PickingParams& pick = controller->picks.back();
        EXPECT_EQ(pick.pickingType, c.picking);
        EXPECT_EQ(pick.guideAudio, c.hint);
        EXPECT_EQ(pick.source.get(), kid);
        // Answering within the loop ends each pick before the next type asks. The answer must
        // arrive as one Set with its callback on.
        controller->AnswerPick("cat");
        EXPECT_THAT(input->sets, ElementsAre(Set{"cat", true}));
    }
    // Answered picks stay in the list, so five in all means that no type opened a second one.
    EXPECT_EQ(controller->picks.size(), 5u);
}

TEST_F(BlockInputConfigTest, ARequestIsForTheThenSectionsActorElseTheSelectedOne) {
    struct Case {
        const char* what;
        KActor* thenTarget;
        KActor* selected;
        KActor* source;
    };
    // The then-section's actor wins even though the kid is selected. With neither, the pick still
    // opens, with a null source, unlike a recording, which needs an actor.
    const Case cases[] = {{"in a then-section of cat", cat, kid, cat},
                          {"in a then-section with no actor yet", nullptr, kid, kid},
                          {"with nobody selected", nullptr, nullptr, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        input = std::make_shared<FakeInteractiveInput>();
        input->thenTarget = c.thenTarget;
        controller->SetCurrentKActor(c.selected);
        Require("goTo");
        ASSERT_FALSE(controller->picks.empty());
        EXPECT_EQ(controller->picks.back().source.get(), c.source);
        // A cancel closes this row's pick before the next row makes its request.
        controller->AnswerPick(std::nullopt);
    }
}

// A cancel still reaches the input, as a Set without a value and with the callback off; a picked
// "cat" would arrive with the callback on.
TEST_F(BlockInputConfigTest, ACancelledPickIsHandedOnQuietly) {
    Require("throw");
    controller->AnswerPick(std::nullopt);
    EXPECT_THAT(input->sets, ElementsAre(Set{std::nullopt, false}));
}

TEST_F(BlockInputConfigTest, AnAnswerForAnInputThatIsGoneGoesNowhere) {
    Require("goTo");
    // The weak pointer shows whether the request kept a share of the input: after the reset, it
    // expires only if nobody else owns one.
    std::weak_ptr<FakeInteractiveInput> watched = input;
    input.reset();
    ASSERT_TRUE(watched.expired()) << "the open pick must not keep the input alive";
    // The answer now has no input to go to. It must still be taken without a crash, and the
    // controller must drop its callback as after any other answer.
    controller->AnswerPick("cat");
    EXPECT_FALSE(controller->pickingCallback);
}

TEST_F(BlockInputConfigTest, ARefusedPickLeavesTheInputAsItWas) {
    controller->SetProjectStatus(ProjectStatus::RUNNING);
    // A value other than the initial empty one lets the last check notice an input that was
    // cleared.
    input->SetValue("kid");
    Require("pickUp");
    EXPECT_TRUE(controller->picks.empty());
    // A refusal makes no Set at all, not even the empty one that a cancel sends.
    EXPECT_TRUE(input->sets.empty());
    EXPECT_EQ(input->value(), "kid");
}

TEST_F(BlockInputConfigTest, TheScalePanelsAnswerComesAfterTheInteractionPanelIsBack) {
    std::vector<std::string> order;
    KActor* scaled = nullptr;
    PickCallback answer;
    // The panel's double keeps the callback instead of answering at once, so the time between
    // request and answer can be looked at.
    controller->scalePanel = [&](KActor* actor, PickCallback cb) {
        scaled = actor;
        answer = std::move(cb);
    };
    // What the interaction panel had been asked by the time the answer is set.
    input->beforeSet = [&] { order = controller->interactionPanel; };
    input->thenTarget = cat;
    Require("scale");
    EXPECT_EQ(scaled, cat);
    ASSERT_TRUE(answer);
    // Nothing is asked of the interaction panel while the scale panel is open; "show" comes only
    // with the answer.
    EXPECT_TRUE(controller->interactionPanel.empty());
    answer("1.5");
    // The order was copied as the Set began, so "show" in it proves that the panel was back before
    // the value was set. Reading the controller's list here would not tell which came first.
    EXPECT_THAT(order, ElementsAre("show"));
    EXPECT_THAT(input->sets, ElementsAre(Set{"1.5", true}));
}

TEST_F(BlockInputConfigTest, WithoutTheScalePanelARequestIsLoggedAndRefused) {
    // No scale panel has been installed in this test, so the request has to end in a log line and
    // leave the input without a Set.
    Require("scale");
    EXPECT_TRUE(h.LogContains("scale panel"));
    EXPECT_TRUE(input->sets.empty());
}

TEST_F(BlockInputConfigTest, AVoiceIsRecordedForTheRequestsActor) {
    controller->SetCurrentKActor(kid);
    Require("record");
    EXPECT_THAT(controller->recordings, ElementsAre("kid"));
    // The recording's answer is the identifier that becomes the block's value, passed on with the
    // callback like a picked actor.
    controller->AnswerRecording("0b7f4e0c-3d1a-4f6e-9a2b-5c8d7e6f1a20");
    EXPECT_THAT(input->sets, ElementsAre(Set{"0b7f4e0c-3d1a-4f6e-9a2b-5c8d7e6f1a20", true}));

    // With nobody to record for, nothing opens and the input keeps its value.
    input = std::make_shared<FakeInteractiveInput>();
    controller->SetCurrentKActor(nullptr);
    Require("record");
    // The list still holds only the first request's "kid", so the second one opened no recording.
    EXPECT_THAT(controller->recordings, ElementsAre("kid"));
    EXPECT_TRUE(input->sets.empty());
    EXPECT_TRUE(h.LogContains("record"));
}

}  // namespace
}  // namespace blocks_test
