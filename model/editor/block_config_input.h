#pragma once
// The block editor's interactive input (a value picked on the stage, set in a
// panel or recorded) as the block configurations see it: its value, its
// caption, where its block sits, and how an answer is handed back. The editor
// lives in a layer above the configurations; they reach its inputs only
// through this.
#include <memory>
#include <optional>
#include <string>

class KActor;

namespace engine {
struct Sprite;
}

class IInteractiveInput {
  public:
    virtual ~IInteractiveInput() = default;

    // Empty until a value is set.
    virtual const std::string& value() const = 0;
    // Shows the picture as the input's caption.
    virtual void SetCaptionSprite(std::shared_ptr<engine::Sprite> sprite) = 0;
    // The actor that the then-section around the input's block hands control
    // to; null outside a then-section or while its target is not picked.
    virtual KActor* ThenSectionTarget() const = 0;
    // A value different from the current one is stored and shown, and told to
    // the input's listeners when sendCallback; none (a cancelled request)
    // removes a block whose input has no value yet and does nothing otherwise.
    virtual void Set(const std::optional<std::string>& value, bool sendCallback) = 0;
};
