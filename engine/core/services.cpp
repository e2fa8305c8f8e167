/*
 * Builds each engine's set of services on their default back ends and finds the current engine's
 * set for the static facades.
 */
#include "engine/core/services.h"

#include "engine/audio/microphone.h"
#include "engine/audio/mixer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/files/paths.h"
#include "engine/files/preference_store.h"
#include "engine/files/resource_store.h"
#include "engine/network/http_client.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"

namespace engine {

// Members left out of this list start empty.
Services::Services()
    : log_(std::make_shared<LogHub>()),
      folders_(std::make_unique<FolderSettings>()),
      preferences_(std::make_unique<PreferenceStore>()),
      resources_(std::make_unique<ResourceCache>()),
      templates_(std::make_unique<TemplateRegistry>()),
      screen_(std::make_unique<ScreenState>()),
      mixer_(std::make_unique<Mixer>()),
      http_(std::make_shared<OfflineHttpClient>()) {}

// Defined here because destroying the unique_ptr members needs their complete types, which the
// header only forward declares.
Services::~Services() = default;

Services& Services::Current() { return Engine::Current().services(); }

}  // namespace engine
