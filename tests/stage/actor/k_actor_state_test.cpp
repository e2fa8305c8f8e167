/*
 * Tests the rules that decide which actions an actor can do at the same time. A table gives each
 * listed state a bit mask of the channels it uses, and two states conflict when their masks share
 * a bit. The first tests parse such tables from text; the rest use a small fixed table and record
 * the callbacks of states added to an actor. Adding a state ends conflicting ones through onBreak,
 * while removing a state runs onDestroy, and the recorded strings show which of the two happened
 * and in what order.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/testing/harness.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_state_controller.h"
#include "stage/actor/k_actor_state_extends.h"

namespace {

using S = KActorState;
using Table = std::map<KActorState, int64_t>;

// ---- reading the table ----

TEST(StateTableTest, SetsBitKFromDataLineK) {
    engine::test::Harness h;
    Table table;
    ASSERT_TRUE(KActorStateController::ParseStateTable("GO_TO,WAIT\n0,0\n0,0\n1,0", table));
    EXPECT_EQ(table, (Table{{S::GO_TO, 4}, {S::WAIT, 0}}));
}

TEST(StateTableTest, CrLfAndTrailingNewlineReadTheSame) {
    engine::test::Harness h;
    Table unix, windows;
    ASSERT_TRUE(KActorStateController::ParseStateTable("GO_TO,EMOJI\n1,0\n0,1\n1,1", unix));
    // Carriage returns, blanks around cells and a final newline must not change the result. GO_TO
    // reads 1, 0, 1 downward, giving 0b101, and EMOJI reads 0, 1, 1, giving 0b110.
    ASSERT_TRUE(KActorStateController::ParseStateTable("GO_TO,EMOJI\r\n1,0\r\n0,1\r\n 1 , 1 \r\n",
                                                       windows));
    EXPECT_EQ(unix, windows);
    EXPECT_EQ(unix, (Table{{S::GO_TO, 0b101}, {S::EMOJI, 0b110}}));
}

TEST(StateTableTest, MalformedTablesStopWithAnError) {
    struct Case {
        const char* text;
        const char* error;
        Table partial;  // what stays read
    };
    const std::vector<Case> cases = {
        {"GO_TO,go_to\n1,1", "'go_to' in the header is not an action state", {{S::GO_TO, 0}}},
        {"GO_TO,GO_TO\n1,1", "'GO_TO' appears twice", {{S::GO_TO, 0}}},
        {"GO_TO,WAIT\n1,1\n1", "line 3 has 1 cells for 2 states", {{S::GO_TO, 1}, {S::WAIT, 1}}},
        {"GO_TO,WAIT\n1,x\n1,1", "line 2: 'x' is not an integer", {{S::GO_TO, 0}, {S::WAIT, 0}}},
        {"GO_TO\n1\n\n1", "line 3 is empty", {{S::GO_TO, 1}}},
        {"", "'' in the header is not an action state", {}},
    };
    for (const Case& c : cases) {
        // A new harness for each case starts a new log, so a message from an earlier case can't
        // satisfy this one.
        engine::test::Harness h;
        Table table;
        EXPECT_FALSE(KActorStateController::ParseStateTable(c.text, table)) << c.text;
        EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, c.error)) << c.text;
        EXPECT_EQ(table, c.partial) << c.text;
    }
}

TEST(StateTableTest, BuiltInTableNamesEveryStateABehaviourAdds) {
    engine::test::Harness h;
    h.engine().scenes().Register("Main", [](engine::Scene&) {});
    h.LoadScene("Main");
    const Table& table = KActorStateController::GetInstance()->actorStateDic;
    for (S state : {S::GO_TO, S::ROTATE, S::LOOK_AT, S::JUMP_ONTO, S::BE_JUMP_ONTO, S::SCALE,
                    S::EMOJI, S::TALK, S::PICK_UP, S::BE_PICK_UP, S::PUT_DOWN, S::BE_PUT_DOWN,
                    S::THROW, S::CATCH, S::WAIT, S::SHOW, S::HIDE})
        EXPECT_TRUE(table.count(state)) << EnumName(state);
    EXPECT_FALSE(h.LogContains(engine::LogLevel::Error, "KActorStateConfig"));
    // What the behaviours rely on: a wait never breaks anything; talking goes on while
    // walking; an emotion breaks a talk; a walk breaks a look-at.
    EXPECT_EQ(table.at(S::WAIT), 0);
    EXPECT_EQ(table.at(S::TALK) & table.at(S::GO_TO), 0);
    EXPECT_NE(table.at(S::TALK) & table.at(S::EMOJI), 0);
    EXPECT_NE(table.at(S::LOOK_AT) & table.at(S::GO_TO), 0);
    // KActorStateType values are bit numbers, not masks, and have to be shifted before they are
    // compared with a table entry.
    EXPECT_NE(table.at(S::GO_TO) & (1 << static_cast<int>(KActorStateType::Position)), 0);
}

// ---- states on an actor ----

class ActorStatesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h.engine().scenes().Register("Main", [](engine::Scene&) {});
        h.LoadScene("Main");
        // Bits: 1 Mouth, 2 Face, 3 Body, 5 Position, 6 Angle.
        KActorStateController::GetInstance()->actorStateDic = {
            {S::GO_TO, 0b1101000}, {S::LOOK_AT, 0b1001000},
            {S::TALK, 0b0000110},  {S::EMOJI, 0b0001110},
            {S::WAIT, 0},          {S::ROTATE, 0b1000000},
        };
        actor = engine::GameObject::Create("actor")->AddComponent<KActor>();
    }

    // The callbacks are attached after AddState has returned, so they record what happens to this
    // state later, not what its own arrival does to others. The name is captured by value because
    // the callbacks outlive the call.
    KActorStateInfoPtr Add(S state, const std::string& name) {
        auto info = KActorStateExtends::AddState(actor, state);
        info->onBreak = [this, name] { calls.push_back("break " + name); };
        info->onDestroy = [this, name] { calls.push_back("destroy " + name); };
        return info;
    }
    std::vector<S> Held() const {
        std::vector<S> out;
        for (auto& info : actor->kActorStateInfoList) out.push_back(info->state);
        return out;
    }

    // Declared before the harness so that it is destroyed after it; callbacks of states still held
    // during teardown then append to a live vector.
    std::vector<std::string> calls;
    engine::test::Harness h;
    KActor* actor = nullptr;
};

// LOOK_AT & ROTATE is 0b1000000, so rotate goes first. GO_TO shares bits 3 and 6 with LOOK_AT but
// none with TALK (0b0000110), which stays. A broken state gets no destroy call.
TEST_F(ActorStatesTest, NewStateBreaksOverlappingOnesOldestFirst) {
    Add(S::ROTATE, "rotate");
    Add(S::TALK, "talk");
    Add(S::LOOK_AT, "lookAt");  // breaks rotate (Angle)
    auto goTo = KActorStateExtends::AddState(actor, S::GO_TO);
    EXPECT_EQ(goTo->stateCode, 0b1101000);
    EXPECT_EQ(calls, (std::vector<std::string>{"break rotate", "break lookAt"}));
    EXPECT_EQ(Held(), (std::vector<S>{S::TALK, S::GO_TO}));
}

TEST_F(ActorStatesTest, SecondStateOfTheSameKindBreaksTheFirst) {
    auto first = Add(S::GO_TO, "first");
    auto second = Add(S::GO_TO, "second");
    EXPECT_EQ(calls, (std::vector<std::string>{"break first"}));
    EXPECT_FALSE(KActorStateExtends::HasState(actor, first));
    EXPECT_TRUE(KActorStateExtends::HasState(actor, second));
}

// Zero shares no bit with any mask, not even with another WAIT, so waits pile up beside everything
// else.
TEST_F(ActorStatesTest, ZeroMaskStatesNeverConflict) {
    Add(S::WAIT, "w1");
    Add(S::WAIT, "w2");
    Add(S::TALK, "talk");
    Add(S::GO_TO, "goTo");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Held(), (std::vector<S>{S::WAIT, S::WAIT, S::TALK, S::GO_TO}));
}

TEST_F(ActorStatesTest, NewRecordIsNotHeldWhileBreakCallbacksRun) {
    auto old = KActorStateExtends::AddState(actor, S::GO_TO);
    // 99 can't be a real result here, so it would show that the callback never ran.
    size_t heldDuringBreak = 99;
    old->onBreak = [&] { heldDuringBreak = actor->kActorStateInfoList.size(); };
    KActorStateExtends::AddState(actor, S::GO_TO);
    EXPECT_EQ(heldDuringBreak, 1u);  // only the broken one
}

// While onBreak runs the old record is still held, so RemoveState finds it and calls onDestroy.
// AddState must cope with the record vanishing under it and not end it a second time.
TEST_F(ActorStatesTest, RemoveStateFromItsOwnBreakCallbackEndsItOnce) {
    auto old = Add(S::GO_TO, "old");
    old->onBreak = [&] {
        calls.push_back("break old");
        KActorStateExtends::RemoveState(actor, old);
    };
    Add(S::LOOK_AT, "new");
    EXPECT_EQ(calls, (std::vector<std::string>{"break old", "destroy old"}));
    EXPECT_EQ(Held(), (std::vector<S>{S::LOOK_AT}));
}

TEST_F(ActorStatesTest, RemoveStateEndsOnlyRecordsStillHeld) {
    auto goTo = Add(S::GO_TO, "goTo");
    auto talk = Add(S::TALK, "talk");
    KActorStateExtends::RemoveState(actor, talk);
    // Removing a record that is no longer held does nothing, which lets a finishing action call
    // RemoveState without knowing whether it was broken before.
    KActorStateExtends::RemoveState(actor, talk);
    Add(S::LOOK_AT, "lookAt");                     // breaks goTo
    KActorStateExtends::RemoveState(actor, goTo);  // broken before: no destroy
    EXPECT_EQ(calls, (std::vector<std::string>{"destroy talk", "break goTo"}));
}

TEST_F(ActorStatesTest, RemoveAllStateEndsEveryStateWithoutBreaking) {
    Add(S::WAIT, "wait");
    Add(S::GO_TO, "goTo");
    Add(S::TALK, "talk");
    KActorStateExtends::RemoveAllState(actor);
    EXPECT_EQ(calls, (std::vector<std::string>{"destroy wait", "destroy goTo", "destroy talk"}));
    EXPECT_TRUE(KActorStateExtends::isEmptyState(actor));
}

// Angle is bit 6. LOOK_AT holds it, TALK and WAIT don't, and the holder is broken without a new
// state taking its place.
TEST_F(ActorStatesTest, BreakStateBreaksTheChannelsHolders) {
    Add(S::TALK, "talk");
    Add(S::LOOK_AT, "lookAt");
    Add(S::WAIT, "wait");
    KActorStateExtends::BreakState(actor, KActorStateType::Angle);
    EXPECT_EQ(calls, (std::vector<std::string>{"break lookAt"}));
    EXPECT_EQ(Held(), (std::vector<S>{S::TALK, S::WAIT}));
}

// The last argument asks whether the state is held exclusively. Several records of the same state
// still count as exclusive, but an empty list is false either way.
TEST_F(ActorStatesTest, HasStateOnly) {
    EXPECT_FALSE(KActorStateExtends::HasState(actor, S::WAIT, true));
    EXPECT_FALSE(KActorStateExtends::HasState(actor, S::WAIT, false));
    Add(S::WAIT, "w1");
    Add(S::WAIT, "w2");
    EXPECT_TRUE(KActorStateExtends::HasState(actor, S::WAIT, true));
    Add(S::EMOJI, "emoji");
    EXPECT_FALSE(KActorStateExtends::HasState(actor, S::WAIT, true));
    EXPECT_TRUE(KActorStateExtends::HasState(actor, S::WAIT, false));
    EXPECT_TRUE(KActorStateExtends::HasState(actor, S::EMOJI, false));
    EXPECT_FALSE(KActorStateExtends::HasState(actor, S::EMOJI, true));
}

// The mask has to be looked up before anything is broken. Otherwise an unknown state would end
// goTo and then throw, leaving the actor with neither.
TEST_F(ActorStatesTest, StateMissingFromTheTableFailsAndAddsNothing) {
    Add(S::GO_TO, "goTo");
    EXPECT_THROW(KActorStateExtends::AddState(actor, S::SCALE), std::out_of_range);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Held(), (std::vector<S>{S::GO_TO}));
}

}  // namespace
