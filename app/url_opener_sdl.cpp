/*
 * Hands addresses to SDL_OpenURL, which returns 0 on success. On failure the reason from SDL is
 * logged and the caller gets false. Run installs this opener only once a window has opened.
 */
#include "app/url_opener_sdl.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace app {

namespace {

class SdlUrlOpener : public engine::UrlOpener {
  public:
    bool Open(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        engine::Log::Warning("The browser did not open {}: {}", url, SDL_GetError());
        return false;
    }
};

}  // namespace

std::shared_ptr<engine::UrlOpener> MakeSdlUrlOpener() { return std::make_shared<SdlUrlOpener>(); }

}  // namespace app
