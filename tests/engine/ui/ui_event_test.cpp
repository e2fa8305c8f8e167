// Pointer events through the event system: what each widget gets, in order.
#include <gmock/gmock.h>

#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Both widgets write into the one events list, so a test can check the order of events across
// objects as well as within one. The canvas is centred on (512, 384): Button covers x 462 to 562
// and Target 762 to 862, both y 334 to 434, which leaves a gap where neither is hit.
class PointerEventsTest : public test::UITest {
  protected:
    PointerEventsTest() {
        canvas = MakeCanvas("Canvas");
        button = MakeImage(*canvas->gameObject(), "Button", {0, 0}, {100, 100});
        target = MakeImage(*canvas->gameObject(), "Target", {300, 0}, {100, 100});
        Record(*button);
        Record(*target);
    }
    Canvas* canvas;
    GameObject* button;
    GameObject* target;
};

// The exit comes from the move to (10, 10), outside both widgets. Without that move the list would
// end at the click, as it does in the bubbling test below.
TEST_F(PointerEventsTest, TapGivesEnterDownUpClickThenExitWhenThePointerLeaves) {
    h.Tap(*button);
    h.MoveTo({10, 10});
    EXPECT_THAT(events, ElementsAre("Button:enter", "Button:down", "Button:potentialDrag",
                                    "Button:up", "Button:click", "Button:exit"));
}

TEST_F(PointerEventsTest, HoldingBeforeReleaseStillClicks) {
    h.PressAt(*button);
    // The press has no time limit: 1.5 seconds without movement neither cancels the click nor
    // turns it into a drag.
    h.Hold(1.5);
    h.Release();
    EXPECT_EQ(events.back(), "Button:click");
}

TEST_F(PointerEventsTest, ADragEndsInADropOnWhatLiesUnderIt) {
    h.PressAt({512, 384});
    h.MoveTo({512 + 300, 384});  // a jump: the drag starts and ends at once
    h.Release();
    // Enter and exit follow the pointer, so they change over before the drag begins, while the
    // drag events stay with the pressed Button even though the pointer is now over Target. The
    // drop goes to the object under the pointer, between the up and the endDrag, and Button gets
    // no click.
    EXPECT_THAT(events, ElementsAre("Button:enter", "Button:down", "Button:potentialDrag",
                                    "Button:exit", "Target:enter", "Button:beginDrag",
                                    "Button:drag", "Button:up", "Target:drop", "Button:endDrag"));
}

// The threshold is inclusive: a move of 9 pixels still counts as a click, and one of exactly 10
// begins a drag.
struct DragCase {
    const char* name;
    float distance;  // pixels moved before the release
    bool drags;
};

class DragThresholdTest : public PointerEventsTest,
                          public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragThresholdTest, ADragBeginsOnlyPastTheThreshold) {
    const DragCase& c = GetParam();
    h.PressAt(*button);
    // Even the longest move, 40 pixels from the centre, ends at x 552, inside the button's right
    // edge at 562. A missing click is therefore due to the drag and not to the pointer having left
    // the button.
    h.MoveBy({c.distance, 0}, 4);
    h.Release();
    // Comparing with exactly 1 also catches a drag that begins twice or a click that is sent
    // twice.
    bool began = std::count(events.begin(), events.end(), "Button:beginDrag") == 1;
    bool clicked = std::count(events.begin(), events.end(), "Button:click") == 1;
    EXPECT_EQ(began, c.drags);
    EXPECT_EQ(clicked, !c.drags);
    if (c.drags) {
        // The up comes before the end of the drag; drags come one a moving frame.
        auto up = std::find(events.begin(), events.end(), "Button:up");
        auto end = std::find(events.begin(), events.end(), "Button:endDrag");
        EXPECT_LT(up, end);
        EXPECT_GE(std::count(events.begin(), events.end(), "Button:drag"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, DragThresholdTest,
                         ::testing::Values(DragCase{"still", 0.0f, false},
                                           DragCase{"below", 9.0f, false},
                                           DragCase{"at", 10.0f, true},
                                           DragCase{"beyond", 40.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerEventsTest, EventsBubbleToTheNearestHandlerAbove) {
    // A label on the button takes no events itself: the button gets them.
    GameObject* label = MakeImage(*button, "Label", {0, 0}, {40, 20});
    // The label is the front-most hit at its own centre, but it has no handler, so each event
    // climbs to its parent. Enter is reported for the button too, although the pointer is over the
    // child.
    h.Tap(*label);
    EXPECT_THAT(events, ElementsAre("Button:enter", "Button:down", "Button:potentialDrag",
                                    "Button:up", "Button:click"));
}

TEST_F(PointerEventsTest, RightButtonCarriesItsPointerId) {
    struct Catch : Component, IPointerClickHandler {
        // Both defaults differ from what the test expects (-2 and Right), so a click that never
        // arrives fails the checks.
        int id = 0;
        PointerButton button = PointerButton::Left;
        void OnPointerClick(PointerEventData& e) override { id = e.pointerId, button = e.button; }
    };
    Catch* c = target->AddComponent<Catch>();
    h.PressAt(*target, PointerButton::Right);
    h.Release(PointerButton::Right);
    EXPECT_EQ(c->id, -2);
    EXPECT_EQ(c->button, PointerButton::Right);
}

TEST_F(PointerEventsTest, AHandlerThatThrowsIsLoggedAndTheOthersRun) {
    struct Throws : Component, IPointerClickHandler {
        void OnPointerClick(PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    // Target now has two click handlers, the recorder from the fixture and this one. The exception
    // has to end up in the log as an error instead of escaping through Tap.
    target->AddComponent<Throws>();
    h.Tap(*target);
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "boom"));
    EXPECT_EQ(events.back(), "Target:click");
}

// ---- widgets ----

TEST_F(PointerEventsTest, ButtonClicksOnlyWhileUsable) {
    Button* b = button->AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    h.Tap(*button);
    b->SetInteractable(false);
    h.Tap(*button);
    // Switched back on so that the group alone can be the reason the last tap is ignored.
    b->SetInteractable(true);
    button->AddComponent<CanvasGroup>()->interactable = false;
    h.Tap(*button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, ButtonTintFollowsItsState) {
    Button* b = button->AddComponent<Button>();
    // With no fade the tint takes its new colour at once, so each step can be checked without
    // running the frames of a transition.
    b->colors.fadeDuration = 0.0f;
    Graphic* g = button->GetComponent<Image>();
    h.MoveTo(test::Harness::ScreenPointOf(*button));
    EXPECT_EQ(g->tint(), b->colors.highlightedColor);
    h.PressAt(*button);
    EXPECT_EQ(g->tint(), b->colors.pressedColor);
    h.Release();
    EXPECT_EQ(g->tint(), b->colors.selectedColor);  // pressed widgets keep the selection
    // Disabled wins over selected: the button was still showing the selected colour just before.
    b->SetInteractable(false);
    EXPECT_EQ(g->tint(), b->colors.disabledColor);
}

TEST_F(PointerEventsTest, ToggleGroupKeepsOneOn) {
    GameObject* groupObject = MakeRect(*canvas->gameObject(), "Group", {0, -200}, {400, 100});
    ToggleGroup* group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        GameObject* t =
            MakeImage(*groupObject, "T" + std::to_string(i), {-120.0f + 120 * i, 0}, {100, 100});
        Toggle* toggle = t->AddComponent<Toggle>();
        // The starting state is set before the toggle joins the group and before the listener
        // exists, so changes holds only what the taps cause.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(group);
        toggle->onValueChanged.AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    h.Tap(*toggles[2]->gameObject());
    // The group switches the old toggle off before the new one reports that it is on, so a
    // listener on the new toggle never runs while the old one still counts as on.
    EXPECT_THAT(changes, ElementsAre("0-", "2+"));
    h.Tap(*toggles[2]->gameObject());  // the last one on stays on
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_THAT(group->ActiveToggles(), ElementsAre(toggles[2]));
    // With this flag the same tap that had no effect before may leave the group with nothing on.
    group->allowSwitchOff = true;
    h.Tap(*toggles[2]->gameObject());
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(PointerEventsTest, SliderFollowsThePressAndTheDrag) {
    GameObject* s = MakeImage(*canvas->gameObject(), "Slider", {0, -200}, {200, 20});
    Slider* slider = s->AddComponent<Slider>();
    slider->minValue = 0.75f;
    slider->maxValue = 1.5f;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    // The slider covers x 412 to 612, so x 462 is 50 / 200 = 0.25 of the way along. The value is
    // 0.75 + 0.75 * 0.25 = 0.9375: the fraction is scaled to the range and then added to the
    // minimum.
    h.PressAt({512 - 100 + 50, 184});  // a quarter along
    EXPECT_NEAR(slider->value(), 0.75f + 0.75f * 0.25f, 1e-3f);
    h.MoveBy({500, 0});  // past the end: clamped
    h.Release();
    EXPECT_FLOAT_EQ(slider->value(), 1.5f);
    // One change for the press and one for the drag; the release reports nothing more.
    EXPECT_EQ(values.size(), 2u);
}

// ---- keys ----

TEST_F(PointerEventsTest, AKeyIsDownForOneFrame) {
    struct Watch : Component {
        std::vector<bool> downs;
        void Update() override {
            downs.push_back(Engine::Current().input().GetKeyDown(KeyCode::BackQuote));
        }
    };
    Watch* w = GameObject::Create("Watch")->AddComponent<Watch>();
    h.Frame();
    h.Frame();
    h.PressKey(KeyCode::BackQuote);
    h.Frame();
    // Five entries from three explicit frames: PressKey runs the other two itself. The key counts
    // as down in the first of those and no longer in the second.
    EXPECT_THAT(w->downs, ElementsAre(false, false, true, false, false));
}

TEST(InputTest, TheMouseStandsInForOneTouch) {
    Input input;
    std::vector<TouchPhase> phases;
    // Presses, releases and moves made between frames show up only once BeginFrame has run. Frames
    // without a touch add nothing, so nine frames leave six phases.
    auto frame = [&] {
        input.BeginFrame();
        if (input.touchCount() == 1) phases.push_back(input.GetTouch(0).phase);
    };
    input.MovePointer({10, 10});
    frame();
    input.PressButton(PointerButton::Left);
    frame();
    frame();
    input.MovePointer({20, 10});
    frame();
    // The movement since the frame before: 20 - 10 across and nothing upwards.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(10, 0));
    input.ReleaseButton(PointerButton::Left);
    frame();
    frame();
    // A press and release between two frames still begins and ends.
    input.PressButton(PointerButton::Left);
    // The release has to wait a frame: the first frame reports Began, the second Ended and the
    // third no touch. If both were applied at once, a quick tap would be lost.
    input.ReleaseButton(PointerButton::Left);
    frame();
    frame();
    frame();
    EXPECT_THAT(phases, ElementsAre(TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved,
                                    TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended));
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_THROW(input.GetTouch(0), std::out_of_range);
}

}  // namespace
