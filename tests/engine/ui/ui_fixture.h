/*
 * Gives each interface test a fresh harness, an event system and a fixed screen, so that positions
 * can be worked out by hand. The constructor sets the resolution, creates the event system and
 * runs one frame before a derived fixture builds its tree. MakeCanvas gives a root, and MakeRect
 * and MakeImage hang children below it; one canvas unit is one pixel, and (0, 0) under the root is
 * (512, 384) on the screen. Recorders attached with Record all write to the same list, while
 * HitsAt asks the event system directly and sends no events.
 */
#pragma once
// A headless screen of 1024 x 768 with an event system and helpers that
// build interface trees, plus a component that writes down every pointer
// event its object gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::test {

// "name:event" for each event, in the order they came.
class EventRecorder : public Component,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IInitializePotentialDragHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler,
                      public IDropHandler,
                      public IScrollHandler {
  public:
    // A recorder handles every event it has an interface for, so it also stops those events from
    // climbing to a parent. Putting one on a child of a scroll rect, for example, would take the
    // drags away from the scroll rect.
    explicit EventRecorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Note("potentialDrag"); }
    void OnBeginDrag(PointerEventData&) override { Note("beginDrag"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("endDrag"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }
    void OnScroll(PointerEventData&) override { Note("scroll"); }

  private:
    void Note(const char* event) { log_->push_back(name() + ":" + event); }
    // Not owned. It must point to a live vector whenever an event arrives.
    std::vector<std::string>* log_;
};

class UITest : public ::testing::Test {
  protected:
    UITest() {
        Screen::SetResolution(1024, 768);
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        h.Frame();
    }
    // The resolution is static state shared by the whole process, so it is put back for tests that
    // expect the default.
    ~UITest() override { Screen::SetResolution(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT); }

    // A root overlay canvas scaled from 1024 x 768, taking hits.
    Canvas* MakeCanvas(const std::string& name, int order = 0) {
        // The RectTransform is asked for at creation, so that it serves as the object's transform
        // from the start.
        GameObject* o = GameObject::Create<RectTransform>(name);
        Canvas* canvas = o->AddComponent<Canvas>();
        canvas->sortingOrder = order;
        o->AddComponent<CanvasScaler>();
        o->AddComponent<GraphicRaycaster>();
        return canvas;
    }

    // A child rectangle anchored at the parent's centre, centre at pos.
    GameObject* MakeRect(GameObject& parent, const std::string& name, glm::vec2 pos,
                         glm::vec2 size) {
        GameObject* o = GameObject::Create<RectTransform>(name);
        // The parent comes first, because size and anchored position are measured against it.
        // False means that the world pose is not kept.
        o->transform().SetParent(&parent.transform(), false);
        RectTransform* r = RectTransform::Of(*o);
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(pos);
        return o;
    }

    GameObject* MakeImage(GameObject& parent, const std::string& name, glm::vec2 pos,
                          glm::vec2 size, glm::vec4 colour = glm::vec4(1.0f)) {
        GameObject* o = MakeRect(parent, name, pos, size);
        o->AddComponent<Image>()->color = colour;
        return o;
    }

    // Call it before the events of interest. A second call on the same object would write each
    // event twice.
    EventRecorder* Record(GameObject& o) { return o.AddComponent<EventRecorder>(&events); }

    // The names of what lies under a screen point, front-most first.
    std::vector<std::string> HitsAt(glm::vec2 point) {
        // Objects are told apart by name alone, so a test should give different names to those it
        // wants to distinguish.
        std::vector<std::string> names;
        for (const RaycastResult& r : EventSystem::current()->RaycastAll(point))
            names.push_back(r.gameObject->name);
        return names;
    }

    // Members are constructed before the body of UITest() runs, so the harness is there when the
    // body creates objects and runs a frame.
    Harness h;
    std::vector<std::string> events;
};

}  // namespace engine::test
