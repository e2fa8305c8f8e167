#pragma once
// A block: the square picture tile the child drags, with at most one input.
// The same class serves the toolbox (the palette) and the workspace (the
// program being edited); a block set up with a toolbox takes the palette's
// smaller look and no input. In the workspace the block is its own record:
// its input holds the value and GetData reads it back.
//
// Taps and drags: a tap on a palette block reports it; a tap on a workspace
// block first scrolls it into view. A drag that starts sideways is the
// dragger's; one along the list scrolls the list it lies in.
#include <memory>
#include <string>

#include "editor/blocks/interactable.h"
#include "engine/animation/tween.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "model/editor/block_config.h"
#include "model/editor/block_data.h"

namespace Zodur {

class BlockConfigs;
class BlockDragger;
class KInput;
class Toolbox;

class Block : public Interactable,
              public engine::IBeginDragHandler,
              public engine::IDragHandler,
              public engine::IEndDragHandler {
  public:
    static constexpr float INPUT_ICON_SCALE_PHONE = 1.2f;
    static constexpr float HIGHTLIGHT_SCALE = 1.15f;
    static constexpr float HIGHTLIGHT_BRIGHTNESS = 1.1f;
    static constexpr float HIGHTLIGHT_TRANSITION_DURATION = 0.2f;

    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> icon;
    engine::Ref<KInput> input;
    engine::Ref<engine::Button> button;
    // Object templates of the inputs (resource paths).
    std::string dropdownInputPrefab;
    std::string interactiveInputPrefab;
    engine::Ref<Toolbox> parentToolbox;
    std::string id;
    std::string type;
    BlockKind kind = BlockKind::COMMON;
    bool disabled = false;
    bool isDragging = false;
    bool isDraggingThrough = false;
    engine::Ref<BlockConfigs> blockConfigs;
    engine::Ref<BlockDragger> dragger;
    glm::vec4 pressedColor{1.0f, 0.7294118f, 0.6431373f, 1.0f};
    engine::Sequence highlightSequence;
    float debugMargin = 16.0f;
    float debugMoveDuration = 0.1f;
    std::shared_ptr<engine::Material> highlightMaterial;

    engine::RectTransform* blockRect() const { return engine::RectTransform::Of(*gameObject()); }
    bool InToolbox() const { return static_cast<bool>(parentToolbox); }

    // Takes its look from the configuration of data.type, its id from data
    // (a new one when it has none) and, in the workspace, its input's value
    // from data's parameters. False when the block cannot be set up (no
    // configuration for the type, or no editor around it): it is logged and
    // the caller drops the block. A block that asks to be removed while it is
    // being set up goes once the set-up is over.
    bool Setup(const BlockData& data, Toolbox* toolbox);
    virtual BlockData GetData(bool withId) const;
    virtual void SetRunningHighlight(bool highlighted);
    void SetIconAnimatorEnabled(bool enabled);
    // Leaves the program at once and is destroyed at the end of the frame.
    void RemoveSelf();

    void HandleClick();

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

  protected:
    virtual bool SetupBlock(const BlockData& data, Toolbox* toolbox);
    virtual void BuildInput(const BlockInputConfig& config);
    void Awake() override;

    const BlockConfig* config_ = nullptr;

  private:
    void AddIconAnimator(const std::string& path);
    void Highlight();
    void UnHighlight();
    void SetBrightness(float value);
    float Brightness() const;
    // The object of the scroll view the block lies in; null when none.
    engine::GameObject* ScrollView() const;
    void ScrollIntoView();

    bool settingUp_ = false;
    bool removeAfterSetup_ = false;
    bool draggerTookDrag_ = false;
    bool unHighlightQueued_ = false;
};

}  // namespace Zodur
