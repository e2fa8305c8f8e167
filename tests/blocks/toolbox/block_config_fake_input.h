#pragma once
// A stand-in for the block editor's interactive input: it keeps its value, the
// caption it was given and every Set, and names the then-section target the
// test chooses.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/files/resources.h"
#include "model/editor/block_config_input.h"
#include "stage/actor/k_actor.h"

namespace blocks_test {

class FakeInteractiveInput : public IInteractiveInput {
  public:
    struct SetCall {
        std::optional<std::string> value;
        bool sendCallback;
        bool operator==(const SetCall&) const = default;
    };

    const std::string& value() const override { return value_; }
    void SetCaptionSprite(std::shared_ptr<engine::Sprite> sprite) override {
        caption = std::move(sprite);
        ++captionsSet;
    }
    KActor* ThenSectionTarget() const override { return thenTarget.get(); }
    void Set(const std::optional<std::string>& value, bool sendCallback) override {
        if (beforeSet) beforeSet();
        sets.push_back({value, sendCallback});
        if (value) value_ = *value;
    }

    void SetValue(std::string value) { value_ = std::move(value); }

    engine::Ref<KActor> thenTarget;
    std::shared_ptr<engine::Sprite> caption;
    int captionsSet = 0;
    std::vector<SetCall> sets;
    std::function<void()> beforeSet;  // runs as each Set begins

  private:
    std::string value_;
};

}  // namespace blocks_test
