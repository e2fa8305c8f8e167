#pragma once
// The current actor's picture beside the event tabs, or the default picture
// while no actor is current. The stage renders each actor's icon at IconSize.
#include <glm/vec2.hpp>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

namespace Zodur {

class ActorIcon : public engine::Component {
  public:
    static constexpr float OFFSET_RATIO = 0.68f;
    static constexpr float OFFSET_SCALE_PAD = 0.95f;

    std::shared_ptr<engine::Sprite> defaultIcon;
    engine::Ref<engine::Image> actorIcon;

    // Null shows the default picture.
    void SetActorIcon(std::shared_ptr<engine::Sprite> picture);
    void ResetIcon() { SetActorIcon(nullptr); }
    glm::vec2 IconSize() const;

  protected:
    void Awake() override;
};

}  // namespace Zodur
