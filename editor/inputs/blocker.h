#pragma once
// A full-screen tint that swallows taps while something modal runs, with an
// optional target lifted above it so that the target stays usable. Closing
// puts the target back exactly as it was (its canvas's sorting, or no canvas
// and no hit tester when it had none) and destroys the blocker: it is used
// once.
#include <functional>
#include <glm/vec4.hpp>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace Zodur {

class Blocker : public engine::Component {
  public:
    static constexpr int sortingOrder = 30000;

    engine::Ref<engine::Image> image;
    // Its click closes the blocker.
    engine::Ref<engine::Button> button;

    // Inert and inactive until Setup.
    void Setup(engine::GameObject* target, glm::vec4 color, std::function<void()> closeCB);
    // No target, fully transparent.
    void Setup(std::function<void()> closeCB) {
        Setup(nullptr, glm::vec4(0.0f), std::move(closeCB));
    }
    void SetInteractable(bool on);
    // Gives the target back, runs closeCB once and destroys the blocker.
    void CloseHandler();

  protected:
    void Awake() override;
    void OnInstantiated(const engine::InstantiateMap& map) override;

  private:
    bool isGotCanvasComponent_ = true;
    bool isGotRaycaster_ = true;
    bool targetOverrideSorting_ = true;
    int targetSortingOrder_ = 0;
    std::function<void()> closeCB_;
    engine::Ref<engine::GameObject> target_;
    bool closed_ = false;
};

// The blocker's object: a full-screen image with its button, inactive, to be
// placed under a canvas and set up.
engine::GameObject* MakeBlocker(engine::Transform* parent);

}  // namespace Zodur
