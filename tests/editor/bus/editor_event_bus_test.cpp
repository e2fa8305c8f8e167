// The editor's bus: one per engine, each event on its own, the event itself as sender.
#include "editor/bus/editor_event_bus.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/testing/harness.h"

namespace editor_test {
namespace {

using Zodur::BlockClickArgs;
using Zodur::EventBus;

const void* lastSender = nullptr;
int clicks = 0;

void OnClick(Zodur::Event<BlockClickArgs>& sender, const BlockClickArgs& args) {
    lastSender = &sender;
    clicks += args.isInToolbox ? 10 : 1;
}

TEST(EditorEventBusTest, EachEngineHasItsOwnBusAndEachEventItsOwnListeners) {
    clicks = 0;
    {
        engine::test::Harness harness;
        EventBus& bus = EventBus::GetInstance();
        EXPECT_EQ(&bus, &EventBus::GetInstance());
        bus.blockClick.AddListener(OnClick);
        bus.blockClick.AddListener(OnClick, HeartStruct::EventOptions{.once = true});

        bus.blockClick.Send({.block = nullptr, .isInToolbox = true});
        EXPECT_EQ(clicks, 20);
        EXPECT_EQ(lastSender, &bus.blockClick);
        bus.blockClick.Send({});
        EXPECT_EQ(clicks, 21);  // the one-shot listener has gone

        bus.dragStart.Send({});  // another event: nobody listens
        bus.blockClick.RemoveAll();
        bus.blockClick.Send({});
        EXPECT_EQ(clicks, 21);
        bus.blockClick.AddListener(OnClick);
    }
    engine::test::Harness next;  // a later engine starts with an empty bus
    EventBus::GetInstance().blockClick.Send({});
    EXPECT_EQ(clicks, 21);
}

}  // namespace
}  // namespace editor_test
