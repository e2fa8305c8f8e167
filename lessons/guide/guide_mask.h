#pragma once
// The lesson's mask: a full-screen dark layer over the creation screen, lit
// through a hole under each spot, that swallows every touch except in the places the current step
// allows (its valid rectangles, the back button's area, a named stage
// object), and the holder of what a step shows on it: spots over widgets
// and stage points, the finger, the animated block, the reward panel. All of
// those live under "CacheParent", so Clear removes them at once.
//
// The touch filter is asked by the event system before a touch may hit the
// overlay: true means the mask takes the touch, false lets it through to
// what lies below. The back button's area always lets touches through, so
// the child can leave a lesson in any step.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/hole_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace lessons {

enum class SpotShape { Circle = 0, Square = 1 };

class GuideMask : public engine::Component {
  public:
    // Whether an object carries a part of some kind (a button, a drop-down input, ...).
    using HasPart = bool (*)(const engine::GameObject&);
    template <class T>
    static bool Has(const engine::GameObject& object) {
        return object.GetComponent<T>() != nullptr;
    }

    engine::Ref<engine::GameObject> validStageObject;  // none: no stage object passes
    std::vector<engine::RectRef> validUI;              // always holds backButton
    engine::RectRef circleSpot;                        // "MaskTemplate/Circle"
    engine::RectRef squareSpot;                        // "MaskTemplate/Square"
    glm::vec2 screenSize{0.0f};                        // taken when the mask is set up
    engine::Ref<engine::Canvas> canvas;                // the workspace canvas
    engine::RectRef cacheParent;                       // "CacheParent"
    engine::Ref<engine::Graphic> stage;                // the stage's picture, when it has one
    engine::RectRef backButton;                        // "BackBtn"

    // Binds the template's parts, lays "BackBtn" over the screen's back
    // button and takes the screen's size.
    void Setup(engine::Canvas& workspaceCanvas, engine::RectTransform* screenBackButton,
               engine::Graphic* stagePicture);

    // True: the mask takes the touch; false: it goes through.
    bool TakesTouch(glm::vec2 screen, const engine::Camera* camera);
    // Rectangles of target and its descendants that carry one of the parts.
    void AddValidUI(engine::GameObject& target, const std::vector<HasPart>& types);
    void FocusUI(engine::GameObject& target, const std::vector<HasPart>& types) {
        AddValidUI(target, types);
    }
    void ClearValidUI();
    // A round spot over a point of the stage, size × size canvas units.
    engine::RectTransform* CreateSpot(const glm::vec3& worldPoint, float size);
    // A spot over a widget: a square takes its size, a circle the larger side.
    engine::RectTransform* CreateSpot(engine::RectTransform& target, bool needAnim, glm::vec3 size,
                                      SpotShape shape);
    void SetSpotPos(engine::RectTransform& spot, engine::RectTransform& target);
    // (0, 0, 0) means 1; with needAnim it pops in from twice the size over 0.5 s.
    void SetSpotScale(engine::RectTransform& spot, glm::vec3 size, bool needAnim);
    // Only the back button's area passes, and everything under CacheParent goes.
    void Clear();

    // The dark layer, with a hole under every spot.
    engine::HoleMask* overlay() const;
    // A screen point as a position in CacheParent (the screen's centre is 0, 0).
    glm::vec2 ScreenToLocal(glm::vec2 screen);
    glm::vec2 LocalToScreen(glm::vec2 local);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    float Scale();
    void LayBackButton();

    engine::RectRef screenBackButton_;
};

// The mask's object as the lesson's template builds it: hidden, stretched
// over parent.
engine::GameObject* MakeGuideMask(engine::Transform* parent);

}  // namespace lessons
