// The runtime's typed events: persistent and one-shot listeners, listener
// equality, sends over the list as it stood, and receivers that die.
#include "runtime/event.h"

#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace runtime_test {
namespace {

using HeartMember::Event;
using HeartMember::Listener;
using HeartStruct::EventOptions;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Args = int;

// The log of the running test, reached through a global because a free function and a lambda
// without captures hold no state. It is null outside SetUp and TearDown, so listeners may run only
// between them.
std::vector<std::string>* calls = nullptr;

// Shared ownership of the receiver is a precondition of the event, even when it is handed over as
// a raw pointer; the base class is what lets the owner be found from that pointer.
struct Receiver : std::enable_shared_from_this<Receiver> {
    explicit Receiver(std::string name) : name(std::move(name)) {}
    void OnA(Event<Args>&, const Args& n) { calls->push_back(name + ".a" + std::to_string(n)); }
    void OnB(Event<Args>&, const Args& n) { calls->push_back(name + ".b" + std::to_string(n)); }
    std::string name;
};

void FreeListener(Event<Args>&, const Args& n) { calls->push_back("free" + std::to_string(n)); }

class EventTest : public ::testing::Test {
  protected:
    void SetUp() override { calls = &log; }
    void TearDown() override { calls = nullptr; }

    Event<Args> event;
    std::vector<std::string> log;
    std::shared_ptr<Receiver> r1 = std::make_shared<Receiver>("r1");
    std::shared_ptr<Receiver> r2 = std::make_shared<Receiver>("r2");
};

TEST_F(EventTest, PersistentListenersRunInOrderThenOneShotOnesOnce) {
    // EventOptions{true} marks a one-shot listener; false or no options means persistent. The same
    // receiver and operation may be in both lists: the first send calls r1 as persistent listener,
    // then r2 and the free function, and r1 once more at the end as one-shot, although that entry
    // was added first.
    event.AddListener({r1, &Receiver::OnA}, EventOptions{true});
    event.AddListener({r1, &Receiver::OnA});
    event.AddListener({r2, &Receiver::OnB}, EventOptions{false});
    event.AddListener(&FreeListener);
    event.Send(1);
    event.Send(2);
    EXPECT_THAT(log, ElementsAre("r1.a1", "r2.b1", "free1", "r1.a1",  //
                                 "r1.a2", "r2.b2", "free2"));
}

TEST_F(EventTest, ListenerEqualityIsSameReceiverAndSameOperation) {
    // The entries that stay share just one half with the removed one: r1 with another operation,
    // and another receiver with OnA.
    event.AddListener({r1, &Receiver::OnA});
    event.AddListener({r1, &Receiver::OnB});
    event.AddListener({r2, &Receiver::OnA});
    event.AddListener([](Event<Args>&, const Args& n) { calls->push_back("lambda"); });
    event.RemoveListener({r1.get(), &Receiver::OnA});  // made anew, through the raw receiver
    // Removing what is not there passes silently.
    event.RemoveListener({r2, &Receiver::OnB});        // no such listener
    event.Send(1);
    EXPECT_THAT(log, ElementsAre("r1.b1", "r2.a1", "lambda"));
}

TEST_F(EventTest, RemoveListenerRemovesTheLastEqualEntry) {
    event.AddListener({r1, &Receiver::OnA});
    event.AddListener({r2, &Receiver::OnA});
    event.AddListener({r1, &Receiver::OnA});
    event.Send(1);
    // The list is r1, r2, r1. Taking the last match leaves r1, r2, as the second send shows;
    // taking the first would have left r2, r1.
    event.RemoveListener({r1, &Receiver::OnA});
    event.Send(2);
    EXPECT_THAT(log, ElementsAre("r1.a1", "r2.a1", "r1.a1", "r1.a2", "r2.a2"));
}

TEST_F(EventTest, RemoveListenerAndRemoveAllLeaveOneShotListeners) {
    event.AddListener({r1, &Receiver::OnA}, EventOptions{true});
    event.AddListener({r2, &Receiver::OnA});
    // This matches r1 by receiver and operation, but looks among persistent listeners, where r1 is
    // not. RemoveAll then drops r2 and leaves the one-shot entry to run in the first send.
    event.RemoveListener({r1, &Receiver::OnA});
    event.RemoveAll();
    event.Send(1);
    event.Send(2);
    EXPECT_THAT(log, ElementsAre("r1.a1"));
}

// Edits the event from inside its own send, through the sender argument.
struct SelfEditing : std::enable_shared_from_this<SelfEditing> {
    void RemoveSelf(Event<Args>& sender, const Args&) {
        calls->push_back("remove-self");
        sender.RemoveListener({this, &SelfEditing::RemoveSelf});
    }
    void AddOther(Event<Args>& sender, const Args&) {
        calls->push_back("add-other");
        sender.AddListener(&FreeListener);
        sender.AddListener(&FreeListener, EventOptions{true});
    }
};

TEST_F(EventTest, SendUsesTheListAsItStoodWhenItBegan) {
    auto editor = std::make_shared<SelfEditing>();
    // The first send works on these two entries. During it one persistent and one one-shot
    // FreeListener are added, and neither runs yet. The second send calls both, hence free2 twice,
    // and the third only the persistent one. So using up the one-shot entries must spare those
    // added meanwhile.
    event.AddListener({editor, &SelfEditing::RemoveSelf});
    event.AddListener({editor, &SelfEditing::AddOther}, EventOptions{true});
    event.Send(1);
    EXPECT_THAT(log, ElementsAre("remove-self", "add-other"));
    log.clear();
    event.Send(2);  // the one-shot listener added during the first send is still there
    EXPECT_THAT(log, ElementsAre("free2", "free2"));
    log.clear();
    event.Send(3);
    EXPECT_THAT(log, ElementsAre("free3"));
}

TEST_F(EventTest, ThrowingListenerEndsTheSendAndKeepsOneShotListeners) {
    struct Thrower : std::enable_shared_from_this<Thrower> {
        void Throw(Event<Args>&, const Args&) { throw std::runtime_error("listener"); }
    };
    auto thrower = std::make_shared<Thrower>();
    // The thrower stands between two recorders. In both sends r1 runs, the exception leaves Send,
    // and r2 is not reached. That r1 runs again the second time shows that an unfinished send uses
    // up no one-shot entry.
    event.AddListener({r1, &Receiver::OnA}, EventOptions{true});
    event.AddListener({thrower, &Thrower::Throw}, EventOptions{true});
    event.AddListener({r2, &Receiver::OnA}, EventOptions{true});
    EXPECT_THROW(event.Send(1), std::runtime_error);
    event.RemoveListener({thrower, &Thrower::Throw});  // persistent only: no effect
    EXPECT_THROW(event.Send(2), std::runtime_error);
    EXPECT_THAT(log, ElementsAre("r1.a1", "r1.a2"));
}

TEST_F(EventTest, DeadReceiverIsNeverCalled) {
    // One receiver in each list, so both kinds of entry are tried with a dead receiver.
    event.AddListener({r1, &Receiver::OnA});
    event.AddListener({r2, &Receiver::OnA}, EventOptions{true});
    std::weak_ptr<Receiver> watch = r1;
    r1.reset();
    r2.reset();
    EXPECT_TRUE(watch.expired()) << "the event does not keep its receivers alive";
    event.Send(1);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(EventTest, ReceiverDroppedByAnEarlierListenerOfTheSameSendIsNotCalled) {
    struct Dropper : std::enable_shared_from_this<Dropper> {
        std::shared_ptr<Receiver>* victim;
        void Drop(Event<Args>&, const Args&) { victim->reset(); }
    };
    auto dropper = std::make_shared<Dropper>();
    // Points at the fixture's own r1, the one strong owner of that receiver, so the reset destroys
    // it in the middle of the send.
    dropper->victim = &r1;
    event.AddListener({dropper, &Dropper::Drop});
    // Whether this receiver lives has to be looked up just before its call; a check made once when
    // the send began would still have found it alive.
    event.AddListener({r1, &Receiver::OnA});
    event.Send(1);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(EventTest, ReceiverIsKeptAliveWhileItsListenerRuns) {
    struct Suicidal : std::enable_shared_from_this<Suicidal> {
        std::shared_ptr<Suicidal>* self;
        std::string name = "alive";
        void Run(Event<Args>&, const Args&) {
            // From here only the reference that the event holds for the length of the call keeps
            // the object alive. Without it, reading name on the next line would touch a destroyed
            // object.
            self->reset();  // the last outside owner lets go
            calls->push_back(name);
        }
    };
    auto holder = std::make_shared<Suicidal>();
    holder->self = &holder;
    std::weak_ptr<Suicidal> watch = holder;
    event.AddListener({holder, &Suicidal::Run});
    event.Send(1);
    EXPECT_THAT(log, ElementsAre("alive"));
    // The event lets go of its reference after the call, so the receiver is gone once Send has
    // returned.
    EXPECT_TRUE(watch.expired());
}

TEST_F(EventTest, InheritedOperationIsBoundToTheDerivedReceiver) {
    struct Derived : Receiver {
        Derived() : Receiver("derived") {}
    };
    auto derived = std::make_shared<Derived>();
    // OnA is declared in Receiver, so &Derived::OnA is a pointer to a member of Receiver although
    // the receiver is a Derived. Adding and removing must cope with that mismatch and still find
    // the entries equal.
    event.AddListener({derived, &Derived::OnA});
    event.AddListener({derived.get(), &Receiver::OnB});
    event.RemoveListener({derived.get(), &Derived::OnA});
    event.Send(1);
    EXPECT_THAT(log, ElementsAre("derived.b1"));
}

TEST_F(EventTest, ReceiverNotOwnedBySharedPtrIsRefused) {
    // An object on the stack has no shared owner, so the event could not tell when it dies. It is
    // turned down on adding, as is a null pointer, and not later during a send.
    Receiver onStack("stack");
    EXPECT_THROW(event.AddListener({&onStack, &Receiver::OnA}), std::invalid_argument);
    std::shared_ptr<Receiver> none;
    EXPECT_THROW(event.AddListener({none, &Receiver::OnA}), std::invalid_argument);
}

TEST_F(EventTest, ListenerThatSendsAgainLeavesTheOuterSendItsList) {
    struct Resender : std::enable_shared_from_this<Resender> {
        std::shared_ptr<Receiver> victim;
        void Resend(Event<Args>& sender, const Args& n) {
            // Ends the recursion: the inner send calls this listener again with 2, and without the
            // check it would go on sending.
            if (n != 1) return;
            sender.RemoveListener({victim, &Receiver::OnA});
            sender.Send(2);
        }
    };
    auto resender = std::make_shared<Resender>();
    resender->victim = r1;
    event.AddListener({resender, &Resender::Resend});
    event.AddListener({r1, &Receiver::OnA});
    // The outer send has r1 in its list and calls it with 1 after Resend has removed it. The inner
    // send of 2 and the later send of 3 use the shortened list, so neither r1.a2 nor r1.a3
    // appears.
    event.Send(1);
    event.Send(3);
    EXPECT_THAT(log, ElementsAre("r1.a1")) << "the inner send and the next one no longer call r1";
}

}  // namespace
}  // namespace runtime_test
