#pragma once
// What a drag shows: the thin line where the dragged block would land (with
// a picture for the top and bottom of a loop's column), the marker that keeps
// the block's old place open, and the short animation of a block dropped
// where nothing takes it. The line decides the landing place: the innermost
// open column under the pointer, above or below the block it points at, and
// inside a loop when it points at the loop's middle (loops never nest).
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Zodur {

class Block;
class BlockDragger;
class BlockSlot;

class PositionLine : public engine::Component {
  public:
    static constexpr float LINE_HEIGHT = 4.0f;
    static constexpr float OPEN_DURATION = 0.03f;

    engine::Ref<engine::Image> image;
    std::shared_ptr<engine::Sprite> normalSprite;
    std::shared_ptr<engine::Sprite> upSprite;
    std::shared_ptr<engine::Sprite> downSprite;
    engine::Ref<BlockDragger> dragger;

    engine::RectTransform* rect() const { return engine::RectTransform::Of(*gameObject()); }
    // Shown in a column (rather than hidden away).
    bool IsShown() const;
    // Places the line for the innermost of the slots, or hides it.
    void PlaceOrHide(BlockSlot* slot, Block& block);
    void PlaceIntoSlot(BlockSlot& slot, Block& block);
    // Where in content the block would go for the pointer's height; none when
    // the line went into a loop's column instead (or was hidden there).
    std::optional<int> FindTargetIndex(engine::RectTransform& content, Block& block);
    void UpdateLayout();
    void Hide();

  private:
    float Scale() const;
};

class OriginPositionMarker : public engine::Component {
  public:
    engine::RectTransform* rect() const { return engine::RectTransform::Of(*gameObject()); }
    bool IsShown() const;
    // Takes the block's place (and height) in its column.
    void Init(Block& block);
    // Closes to nothing over seconds, then hides.
    void AnimateHide(float seconds);
    void Hide();
};

// Plays "DeleteBlock" where a dropped block vanished and removes itself after it.
class DeleteBlockAnimation : public engine::Component {
  public:
    static constexpr const char* CLIP = "DeleteBlock";

  protected:
    void Start() override;
};

}  // namespace Zodur
