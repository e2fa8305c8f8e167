/*
 * Passes a web view's address to the one opener held by the current services, which logs instead
 * of opening until another is installed.
 */
#include "engine/ui/web_view.h"

#include "engine/core/log.h"
#include "engine/core/services.h"

namespace engine {

namespace {

class HeadlessUrlOpener : public UrlOpener {
  public:
    bool Open(const std::string& url) override {
        Log::Info("No browser here; not opened: {}", url);
        return false;
    }
};

struct InstalledOpener {
    std::shared_ptr<UrlOpener> opener = std::make_shared<HeadlessUrlOpener>();
};

}  // namespace

UrlOpener& UrlOpener::Current() {
    return *Services::Current().objects().Get<InstalledOpener>().opener;
}

void UrlOpener::Install(std::shared_ptr<UrlOpener> opener) {
    // Null restores the headless opener, so Current always has an object to dereference.
    if (!opener) opener = std::make_shared<HeadlessUrlOpener>();
    Services::Current().objects().Get<InstalledOpener>().opener = std::move(opener);
}

bool WebView::Show() {
    if (url_.empty()) return false;
    return UrlOpener::Current().Open(url_);
}

}  // namespace engine
