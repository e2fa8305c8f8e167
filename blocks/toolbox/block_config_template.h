#pragma once
// The base of the toolbox blocks' configurations, and the row that registers
// one. A configuration is made for one block type, read once (its look and its
// click sound) and dropped; it keeps nothing between uses.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "model/editor/block_config.h"

class BlockConfigTemplate {
  public:
    explicit BlockConfigTemplate(std::string blockType) : blockType(std::move(blockType)) {}
    virtual ~BlockConfigTemplate() = default;

    int32_t GetClickEffectId() const { return clickEffectId; }
    virtual BlockConfig GetBlockConfig() const = 0;

    std::string blockType;

  protected:
    // A block of kind COMMON with the common backgrounds and this icon; an
    // icon without animation is shown in the toolbox too.
    BlockConfig CommonBlock(std::string iconSpritePath, std::string iconSpriteAnimatorPath) const;

    int32_t clickEffectId = 0;  // an entry of the audio table
};

// A row of the registration table: the type a configuration class configures
// and how to make one for that type.
struct BlockConfigAttribute {
    using Factory = std::function<std::unique_ptr<BlockConfigTemplate>(const std::string&)>;
    std::string blockType;
    Factory factory;
};

template <class Config>
BlockConfigAttribute RegisterBlockConfig(std::string blockType) {
    return {std::move(blockType),
            [](const std::string& type) { return std::make_unique<Config>(type); }};
}
