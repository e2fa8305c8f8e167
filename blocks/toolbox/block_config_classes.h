/*
 * Gives the block configurations one common shape, a constructor that takes the type name and a
 * const method that returns a newly built BlockConfig by value. BuildBlockConfigTables creates an
 * object through its row's factory, reads the configuration and the click sound from it, and then
 * lets it go. A BlockConfig must therefore not refer back to the object that built it.
 */
#pragma once
// The configurations of the 13 toolbox blocks, one class per block type:
// each fixes its click sound and builds the block's look and input.
#include <string>

#include "blocks/toolbox/block_config_template.h"

// Its option ids are EmojiType names, so renaming an enumerator changes the value a block carries.
class EmojiConfig : public BlockConfigTemplate {
  public:
    // Explicit, so that a plain string is never turned into a configuration unasked.
    explicit EmojiConfig(std::string type);
    BlockConfig GetBlockConfig() const override;
};

class GoToConfig : public BlockConfigTemplate {
  public:
    explicit GoToConfig(std::string type);
    BlockConfig GetBlockConfig() const override;
};

class LookAtConfig : public BlockConfigTemplate {
  public:
    explicit LookAtConfig(std::string type);
    BlockConfig GetBlockConfig() const override;
};

class VisibilityConfig : public BlockConfigTemplate {
  public:
    explicit VisibilityConfig(std::string type);
    BlockConfig GetBlockConfig() const override;
};

class ScaleConfig : public BlockConfigTemplate {
  public:
    explicit ScaleConfig(std::string type);
    BlockConfig GetBlockConfig() const override;
};

class RecordConfig : public BlockConfigTemplate {
  public:
    explicit RecordConfig(std::string type);
    BlockConfig GetBlockConfig() const override;
};

// Silence is a choice among the tracks, not a separate switch, so one parameter covers both.
class SwitchBGMConfig : public BlockConfigTemplate {
  public:
    explicit SwitchBGMConfig(std::string type);
    BlockConfig GetBlockConfig() const override;
};

class JumpOntoConfig : public BlockConfigTemplate {
  public:
    explicit JumpOntoConfig(std::string type);
    BlockConfig GetBlockConfig() const override;
};

class PickUpConfig : public BlockConfigTemplate {
  public:
    explicit PickUpConfig(std::string type);
    BlockConfig GetBlockConfig() const override;
};

class PutDownConfig : public BlockConfigTemplate {
  public:
    explicit PutDownConfig(std::string type);
    BlockConfig GetBlockConfig() const override;
};

class ThrowConfig : public BlockConfigTemplate {
  public:
    explicit ThrowConfig(std::string type);
    BlockConfig GetBlockConfig() const override;
};

// Offers a fixed set of waits as pictures; there is no free entry of seconds.
class WaitConfig : public BlockConfigTemplate {
  public:
    explicit WaitConfig(std::string type);
    BlockConfig GetBlockConfig() const override;
};

class LoopConfig : public BlockConfigTemplate {
  public:
    explicit LoopConfig(std::string type);
    BlockConfig GetBlockConfig() const override;
};
