#include "editor/blocks/block_utils.h"

#include "engine/animation/tween.h"
#include "engine/core/ref.h"

namespace Zodur {

void BU::SetTimeout(engine::Component& owner, std::function<void()> action, float seconds) {
    // An empty tween of the wanted length on unscaled time, bound to the owner.
    engine::Ref<engine::Component> keep(&owner);
    engine::Tweens::Float([] { return 0.0f; }, [](float) {}, 1.0f, seconds)
        .SetUnscaled()
        .SetLink(&owner)
        .OnComplete([keep, action = std::move(action)] {
            if (keep && keep->isActiveAndEnabled()) action();
        });
}

}  // namespace Zodur
