/*
 * Carries one tile from set-up through taps, drags and the running highlight. Setup wraps
 * SetupBlock, which needs the block to lie under the editor already, because it looks for the
 * configuration and the dragger among the ancestors. The references Awake fills are then dressed
 * from the configuration, and a workspace block also gets its input and its own highlight
 * material. During a drag, OnBeginDrag picks either the dragger or the surrounding scroll view,
 * and two flags keep OnDrag and OnEndDrag on that same path.
 */
#include "editor/blocks/block.h"

#include "editor/blocks/block_configs.h"
#include "editor/bus/editor_event_bus.h"
#include "editor/drag/block_dragger.h"
#include "editor/host/zodur_wrapper.h"
#include "editor/inputs/block_input.h"
#include "editor/inputs/k_input.h"
#include "editor/workspace/toolbox.h"
#include "editor/workspace/workspace.h"
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/files/resources.h"
#include "engine/ui/scroll_rect.h"
#include "framework/helpers/screen_tool.h"
#include "stage/helpers/engine_helper.h"

namespace Zodur {

namespace {

// Paths in the configuration are relative to "Block/"; an empty one gives a null sprite instead of
// a load.
std::shared_ptr<engine::Sprite> BlockSprite(const std::string& path) {
    if (path.empty()) return nullptr;
    return engine::Resources::Load<engine::Sprite>("Block/" + path);
}

void SetSize(engine::GameObject* object, float width, float height) {
    if (engine::RectTransform* rect = object ? engine::RectTransform::Of(*object) : nullptr)
        rect->SetSizeDelta({width, height});
}

}  // namespace

void Block::Awake() {
    Interactable::Awake();
    background = gameObject()->GetComponent<engine::Image>();
    button = gameObject()->GetComponent<engine::Button>();
    // The icon is found by its child's name. Without such a child icon stays unset, which is why
    // the code below tests it before each use.
    if (engine::Transform* found = transform().Find("Icon"))
        icon = found->gameObject()->GetComponent<engine::Image>();
}

// While settingUp_ is true RemoveSelf only leaves a note, so an input that rejects its stored
// value cannot take the block away under SetupBlock. The flag is cleared on the exception path
// too, or later removals would be put off for good. The result may be true for a block that has
// just removed itself.
bool Block::Setup(const BlockData& data, Toolbox* toolbox) {
    settingUp_ = true;
    bool ok = false;
    try {
        ok = SetupBlock(data, toolbox);
    } catch (...) {
        settingUp_ = false;
        throw;
    }
    settingUp_ = false;
    if (removeAfterSetup_) RemoveSelf();
    return ok;
}

bool Block::SetupBlock(const BlockData& data, Toolbox* toolbox) {
    // Both references are kept once found, so a repeated set-up does not search again.
    if (!blockConfigs) blockConfigs = gameObject()->GetComponentInParent<BlockConfigs>(true);
    if (!dragger) dragger = gameObject()->GetComponentInParent<BlockDragger>(true);
    if (!blockConfigs || !dragger) {
        engine::Log::Error("Trying to init block without config or dragger. ");
        return false;
    }
    // An unknown type fails here, before type, kind, id or the look have been changed.
    config_ = blockConfigs->Find(data.type);
    if (!config_) {
        engine::Log::Error("Trying to set up a block of the unknown type \"{}\"; it is left out",
                           data.type);
        return false;
    }
    const BlockConfigs& g = *blockConfigs;
    type = config_->type;
    kind = config_->kind;
    parentToolbox = toolbox;
    if (toolbox) {
        SetSize(gameObject(), g.blockEdgeInToolbox, g.blockEdgeInToolbox);
        if (icon)
            SetSize(icon->gameObject(), g.blockIconWidthInToolbox, g.blockIconHeightInToolbox);
        if (background) background->sprite = BlockSprite(config_->backgroundSpriteToolboxPath);
        if (icon) {
            // A type without a palette icon of its own falls back to the workspace icon.
            icon->sprite = BlockSprite(config_->iconSpriteToolboxPath.empty()
                                           ? config_->iconSpritePath
                                           : config_->iconSpriteToolboxPath);
            if (!config_->iconSpriteAnimatorPath.empty())
                AddIconAnimator(config_->iconSpriteAnimatorPath);
        }
    } else {
        SetSize(gameObject(), g.blockWidth, g.blockHeight);
        if (icon) SetSize(icon->gameObject(), g.blockIconWidth, g.blockIconHeight);
        if (background) background->sprite = BlockSprite(config_->backgroundSpritePath);
        if (icon) {
            icon->sprite = BlockSprite(config_->iconSpritePath);
            if (!config_->iconSpriteAnimatorPath.empty()) {
                AddIconAnimator(config_->iconSpriteAnimatorPath);
                // In the workspace the animator starts switched off and the still picture shows;
                // in the toolbox it is left as added.
                SetIconAnimatorEnabled(false);
            }
        }
        // The input is looked up under its own id, the same key GetData writes. It stays inactive
        // unless the data holds a value for it, and the value is set without the callback, since
        // loading is not a change made by the child.
        if (config_->inputConfig) {
            BuildInput(*config_->inputConfig);
            if (input) {
                if (const std::string* stored =
                        data.blockParams.Find(AsBlockInput(input.get())->id)) {
                    input->Set(*stored, false);
                    if (input) input->gameObject()->SetActive(true);
                }
            }
        }
        ZodurWrapper* host = zodur();
        // Each block copies the material, so raising the brightness of one does not light up the
        // others. Without a host or its material the pointer stays as it was, and Highlight does
        // nothing while it is null.
        if (host && host->brighterMaterial)
            highlightMaterial = std::make_shared<engine::Material>(*host->brighterMaterial);
    }
    id = data.id.empty() ? engine::NewGuid() : data.id;
    gameObject()->name = id;
    if (button) {
        // Clearing first keeps a second set-up from making one tap count twice.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { HandleClick(); });
        // White means no tint on a plain tap; OnBeginDrag puts in the real pressed colour and
        // OnEndDrag goes back to white.
        button->colors.pressedColor = glm::vec4(1.0f);
    }
    return true;
}

// Makes the input from the template for its type. The member input is assigned last, so each early
// return leaves it as it was and SetupBlock can test it. Configure may throw for a grid without
// options, and that passes up through Setup.
void Block::BuildInput(const BlockInputConfig& config) {
    const std::string* path = nullptr;
    if (config.type == BlockInputType::Dropdown) path = &dropdownInputPrefab;
    if (config.type == BlockInputType::Interactive) path = &interactiveInputPrefab;
    if (!path) return;  // the count keys belong to the loop
    engine::GameObject* object = engine::Resources::InstantiateTemplate(*path, &transform());
    if (!object) return;
    KInput* built = object->GetComponent<KInput>();
    IBlockInput* blockInput = AsBlockInput(built);
    if (!blockInput) return;
    // The owner is set before Configure, so the input can reach its block from the first value on.
    blockInput->parentBlock = this;
    blockInput->Configure(config);
    if (config.type == BlockInputType::Interactive && !ScreenTool::IsTablet())
        if (engine::Transform* mask = object->transform().Find("Mask"))
            mask->SetLocalScale(glm::vec3(INPUT_ICON_SCALE_PHONE));
    const BlockConfigs& g = *blockConfigs;
    engine::RectTransform* rect = engine::RectTransform::Of(*object);
    rect->SetSizeDelta({g.blockInputEdge, g.blockInputEdge});
    rect->SetAnchoredPosition({g.blockInputX, g.blockInputY});
    // Hidden until SetupBlock finds a stored value for it.
    object->SetActive(false);
    input = built;
}

// Without withId the id is not filled in, and Setup gives a block made from data with an empty id
// a new one. The input's value is written even while the input is hidden. The child list is
// present but empty here; CBlock fills it.
BlockData Block::GetData(bool withId) const {
    BlockData data;
    if (withId) data.id = id;
    data.kind = kind;
    data.type = type;
    data.disabled = disabled;
    if (input) data.blockParams.Set(AsBlockInput(input.get())->id, input->value());
    data.childBlocks.emplace();
    return data;
}

// During set-up the request is only noted and Setup repeats it at the end. Once detached, the
// block has no ancestors, so zodur() and workspace() no longer find anything.
void Block::RemoveSelf() {
    if (settingUp_) {
        removeAfterSetup_ = true;
        return;
    }
    engine::GameObject* object = gameObject();
    if (!object || object->IsDestroyed()) return;
    object->transform().SetParent(nullptr, false);
    object->SetActive(false);
    engine::Destroy(object);
}

// An icon that already has an animator keeps it, whatever path is given, so repeated set-ups do
// not stack them.
void Block::AddIconAnimator(const std::string& path) {
    if (!icon || icon->GetComponent<engine::Animator>()) return;
    icon->gameObject()->AddComponent<engine::Animator>(
        engine::AnimatorController::Load("Block/" + path));
}

void Block::SetIconAnimatorEnabled(bool enabled) {
    engine::Animator* animator = icon ? icon->GetComponent<engine::Animator>() : nullptr;
    if (!animator || animator->enabled() == enabled) return;
    // The still picture is put back before the animator stops, or the icon would stay on whichever
    // frame the animation had reached.
    if (!enabled && config_) icon->sprite = BlockSprite(config_->iconSpritePath);
    animator->SetEnabled(enabled);
}

// ---- the running highlight ----
// Graphics read their material each time they are drawn, so a new
// brightness shows without the object being switched off and on.

float Block::Brightness() const {
    return highlightMaterial ? highlightMaterial->GetFloat("_Brightness") : 1.0f;
}

void Block::SetBrightness(float value) {
    if (highlightMaterial) highlightMaterial->SetFloat("_Brightness", value);
}

// Switching on kills the sequence in progress, because two of them would drive the same scale and
// brightness, and drops a waiting switch-off. Switching off during a sequence waits, so even a
// very short step shows the full growth: off at 0.05 s still grows until 0.2 s, then shrinks until
// about 0.4 s.
void Block::SetRunningHighlight(bool highlighted) {
    if (highlighted) {
        highlightSequence.Kill();
        unHighlightQueued_ = false;
        Highlight();
    } else if (highlightSequence.IsActive()) {
        unHighlightQueued_ = true;
    } else {
        UnHighlight();
    }
}

void Block::Highlight() {
    if (!highlightMaterial) return;
    // Gives the tween a defined starting value when the material has no brightness yet.
    if (!highlightMaterial->HasProperty("_Brightness")) SetBrightness(1.0f);
    if (background) background->material = highlightMaterial;
    highlightSequence = engine::Tweens::NewSequence();
    highlightSequence
        .Append(engine::Tweens::Scale(transform(), HIGHTLIGHT_SCALE, HIGHTLIGHT_TRANSITION_DURATION)
                    .SetEase(engine::Ease::OutSine))
        .Join(engine::Tweens::Float([this] { return Brightness(); },
                                    [this](float v) { SetBrightness(v); }, HIGHTLIGHT_BRIGHTNESS,
                                    HIGHTLIGHT_TRANSITION_DURATION)
                  .SetEase(engine::Ease::OutSine)
                  .SetLink(this));
    // Plays the switch-off that came in while the block was still growing.
    highlightSequence.OnComplete([this] {
        if (!unHighlightQueued_) return;
        unHighlightQueued_ = false;
        UnHighlight();
    });
}

void Block::UnHighlight() {
    highlightSequence = engine::Tweens::NewSequence();
    highlightSequence
        .Append(engine::Tweens::Scale(transform(), 1.0f, HIGHTLIGHT_TRANSITION_DURATION)
                    .SetEase(engine::Ease::OutSine))
        .Join(engine::Tweens::Float([this] { return Brightness(); },
                                    [this](float v) { SetBrightness(v); }, 1.0f,
                                    HIGHTLIGHT_TRANSITION_DURATION)
                  .SetEase(engine::Ease::OutSine)
                  .SetLink(this));
    // The material goes only at the end, when brightness is back at 1; dropping it earlier would
    // cut the fade short.
    highlightSequence.OnComplete([this] {
        if (background) background->material = nullptr;
    });
}

// ---- taps ----

void Block::HandleClick() {
    // The release that ends a scroll may also arrive as a click. It is ignored as long as the flag
    // is up, which is until OnEndDrag clears it.
    if (isDraggingThrough) return;
    if (InToolbox()) {
        EventBus::GetInstance().blockClick.Send({this, true});
        return;
    }
    ScrollIntoView();
    EventBus::GetInstance().blockClick.Send({this, false});
}

// Works in screen pixels with y growing upwards; k turns canvas units into pixels and the final
// division turns them back. With k = 2, a block 76 high and a margin of 16, the block needs 76 +
// 32 = 108 pixels on either side of its centre. If the view's top is at 1000 and the centre at
// 950, the content moves (1000 - 1058) / 2 = -29 units. A block taller than the view is judged by
// its top edge first.
void Block::ScrollIntoView() {
    Workspace* space = workspace();
    ZodurWrapper* host = zodur();
    if (!space || !host || !space->viewport) return;
    float k = host->CanvasScale();
    auto corners = space->viewport->GetWorldCorners();
    float top = host->GetScreenXY(corners[1]).y;
    float viewHeight = space->viewport->height() * k;
    auto own = blockRect()->GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so their midpoint is the centre.
    float centre = host->GetScreenXY((own[0] + own[2]) * 0.5f).y;
    float half = blockRect()->height() * 0.5f * k;
    float margin = debugMargin * k;
    if (top < centre + half + margin)
        space->MoveContentIn((top - (centre + half + margin)) / k, debugMoveDuration);
    else if (centre - half - margin < top - viewHeight)
        space->MoveContentIn((top - viewHeight - (centre - half - margin)) / k, debugMoveDuration);
}

// ---- drags ----

engine::GameObject* Block::ScrollView() const {
    engine::GameObject* parent = transform().parentObject();
    engine::ScrollRect* scroll =
        parent ? parent->GetComponentInParent<engine::ScrollRect>() : nullptr;
    return scroll ? scroll->gameObject() : nullptr;
}

void Block::OnBeginDrag(engine::PointerEventData& e) {
    engine::GameObject* pressed = e.pressObject();
    if (!pressed) pressed = e.rawPointerPress.get();
    bool onBlock = pressed == gameObject() || (input && pressed == input->gameObject());
    // A press that landed elsewhere, or a second finger, sets neither flag, so the rest of that
    // drag is ignored here.
    if (!onBlock || engine::Engine::Current().input().touchCount() > 1) return;
    draggerTookDrag_ = false;
    // Blocks move only while the child edits; any other drag scrolls.
    if (Util::EngineHelper::isItemDraggable(e) &&
        ZodurWrapper::Status() == ProjectStatus::EDITING && dragger && !dragger->IsDragging()) {
        if (button) button->colors.pressedColor = pressedColor;
        draggerTookDrag_ = dragger->HandleDragStart(*this, e);
        if (draggerTookDrag_) return;
    }
    // Reached when the drag is not one for moving blocks or the dragger declines it; the scroll
    // view then gets the begin, move and end events in its place.
    isDraggingThrough = true;
    engine::execute_events::Execute(ScrollView(), e, &engine::IBeginDragHandler::OnBeginDrag);
}

void Block::OnDrag(engine::PointerEventData& e) {
    if (draggerTookDrag_) {
        if (dragger) dragger->HandleDrag(e);
    } else if (isDraggingThrough) {
        engine::execute_events::Execute(ScrollView(), e, &engine::IDragHandler::OnDrag);
    }
}

// Ends the path OnBeginDrag chose. The flag is cleared before the event is passed on, and nothing
// of this block is read after the hand-off.
void Block::OnEndDrag(engine::PointerEventData& e) {
    if (draggerTookDrag_) {
        draggerTookDrag_ = false;
        if (button) button->colors.pressedColor = glm::vec4(1.0f);
        if (dragger) dragger->HandleDragEnd(e);
    } else if (isDraggingThrough) {
        isDraggingThrough = false;
        engine::execute_events::Execute(ScrollView(), e, &engine::IEndDragHandler::OnEndDrag);
    }
}

}  // namespace Zodur
