/*
 * Finds a character by a linear search that skips null entries, in a library it does not own, and
 * clears the new mark on the shared record itself.
 */
#include "projects/material_lib_manager.h"

#include "engine/core/log.h"

std::shared_ptr<Zorvat::Def::ActorBaseInfo> MaterialLibManager::GetAvatorInfo(
    const std::string& name) const {
    if (!materialLibInfo) return nullptr;
    for (const auto& actor : materialLibInfo->actors) {
        if (actor && actor->name == name) return actor;
    }
    return nullptr;
}

void MaterialLibManager::SetIsUsed(const std::string& name) {
    if (auto actor = GetAvatorInfo(name)) {
        actor->isNewCreate = false;
        return;
    }
    engine::Log::Error("The material library has no character {}", name);
}
