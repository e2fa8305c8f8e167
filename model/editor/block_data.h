#pragma once
// The records in which every part of the app holds block programs.
#include <optional>
#include <string>
#include <vector>

#include "model/editor/param_map.h"

enum class BlockKind {
    COMMON = 0,       // a block with a behaviour
    SURROUNDING = 1,  // the loop block; its body is its children
    EVENT = 2,        // the head of a program; its type is the event name
    THEN = 3,         // a hand-over to another actor; its children are what that actor runs
};

// The enumerator's name, e.g. "THEN"; programs store kinds by name.
const char* BlockKindName(BlockKind kind);

// One key and its value, as the stored form of a program lists a block's parameters.
template <class T1, class T2>
struct SerializeableKeyValue {
    T1 key;
    T2 value;
    bool operator==(const SerializeableKeyValue&) const = default;
};

// One block of a program, a value record.
struct BlockData {
    std::string id;  // a GUID text; empty when the record was taken without ids
    BlockKind kind = BlockKind::COMMON;
    std::string type;  // block type ("goTo", "loop"), event name, or "then"
    bool disabled = false;
    ParamMap blockParams;  // empty when the block has none
    // The body of a loop or hand-over. Absent (rather than empty) on the event
    // block the workspace produces; stored programs tell the two apart.
    std::optional<std::vector<BlockData>> childBlocks;

    // A deep copy; with `newId` the copy and every block below it get fresh ids.
    BlockData Clone(bool newId) const;

    // The parameters as pairs, in the map's order: how stored programs list them.
    std::vector<SerializeableKeyValue<std::string, std::string>> customSerialized() const;
    // Replaces the parameters by the pairs, in their order. A repeated key throws
    // std::invalid_argument naming it, and the parameters are left as they were.
    void setCustomSerialized(std::vector<SerializeableKeyValue<std::string, std::string>> pairs);

    bool operator==(const BlockData&) const = default;
};

enum class KEventType { onEnterScene = 0, onActorClicked = 1, onReceiveBroadcast = 2, onFace = 3 };

// The enumerator's name, e.g. "onEnterScene": the type of event blocks and of
// the actions that start programs.
const char* KEventTypeName(KEventType type);

// One event program of an actor.
struct KEvent {
    std::string id;
    std::optional<KEventType> type;                    // none until the child has chosen an event
    std::optional<std::vector<BlockData>> blocksData;  // head EVENT block first
    float scrollPosition = 0;

    KEvent() = default;
    // An absent id becomes a fresh GUID, absent data an empty list.
    KEvent(std::optional<KEventType> type, std::optional<std::string> id,
           std::optional<std::vector<BlockData>> data, float scrollPosition);

    // A copy with copies of its blocks; with `newId` the program and all its
    // blocks get fresh ids.
    KEvent Clone(bool newId) const;

    bool operator==(const KEvent&) const = default;
};
