#pragma once
// The desktop form of the web view: addresses open in the person's own browser.
#include <memory>

#include "engine/ui/web_view.h"

namespace app {

std::shared_ptr<engine::UrlOpener> MakeSdlUrlOpener();

}  // namespace app
