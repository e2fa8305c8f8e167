/*
 * Gives neutral answers for a screen that is not there: each method logs its name through
 * Unanswered, and those that take a completion callback here run it at once, so a waiting caller
 * goes on.
 */
#include "creation/controller/screen_parts.h"

#include <algorithm>

#include "engine/core/log.h"

void NullScreenParts::Unanswered(const char* part) {
    // This compares addresses, not text, and the pointer is kept in logged_, so part has to be a
    // string that outlives this object, such as a literal.
    if (std::find(logged_.begin(), logged_.end(), part) != logged_.end()) return;
    logged_.push_back(part);
    engine::Log::Info("No part of the creation screen answers {}", part);
}

void NullScreenParts::ClosePickingPanel(const std::optional<std::string>&,
                                        std::function<void()> done) {
    Unanswered("ClosePickingPanel");
    if (done) done();
}

void NullScreenParts::CheckMicrophonePermission(std::function<void()>,
                                                std::function<void()> refused) {
    Unanswered("CheckMicrophonePermission");
    if (refused) refused();
}

void NullScreenParts::StartRecord(KActor&, PickCallback stopped) {
    Unanswered("StartRecord");
    if (stopped) stopped(std::nullopt);
}

bool NullScreenParts::IsLookAtPickOpen() {
    Unanswered("IsLookAtPickOpen");
    return false;
}

float NullScreenParts::BlockEditorScreenWidth() {
    Unanswered("BlockEditorScreenWidth");
    return 0.0f;
}

bool NullScreenParts::IsInterfaceAt(glm::vec2) {
    Unanswered("IsInterfaceAt");
    return false;
}

std::optional<StageLayout> NullScreenParts::StageLayoutNow() {
    Unanswered("StageLayoutNow");
    return std::nullopt;
}
