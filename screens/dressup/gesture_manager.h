#pragma once
// Turns the dress-up room's model by a finger sliding across the room: a
// touch that begins on the background (or on any widget but those tagged
// IGNORE_TAG) turns the model by -SENSITIVITY degrees per pixel it moves to
// the side, against the finger, until it ends. A touch that begins on an
// ignored widget never turns it, even when it slides onto the background.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/event_system.h"
#include "framework/core/singleton.h"

class GestureManager : public Singleton<GestureManager> {
  public:
    static constexpr float SENSITIVITY = 0.5f;
    static constexpr const char* IGNORE_TAG = "IgnoreSlide";

    std::function<void(float)> OnSlidScreenRotate;  // the angle to turn by, degrees
    bool isTouching = false;
    engine::Ref<engine::EventSystem> eventSystem;
    std::vector<std::string> ignoreObjName;

    // Takes the names of the active objects tagged IGNORE_TAG now.
    void Init();
    void SlideScreen();
    // Whether a touch at the screen point starts a turn.
    bool CheckClickBackground(float x, float y);

  protected:
    void Update() override { SlideScreen(); }
};
