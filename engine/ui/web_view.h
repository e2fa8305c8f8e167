#pragma once
// Web pages shown by the app. A web view is a widget that shows one address;
// on this platform it has no page of its own to draw into, so showing it
// hands the address to the engine's opener, which the desktop app makes the
// person's own browser. The headless opener of a fresh engine opens nothing
// and only logs, so tests and headless runs never leave the machine; tests
// install a recording opener to see what would have opened.
#include <memory>
#include <string>

#include "engine/core/object.h"

namespace engine {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // True when the address was handed on.
    virtual bool Open(const std::string& url) = 0;

    // The running engine's opener: the headless one until one is installed.
    static UrlOpener& Current();
    static void Install(std::shared_ptr<UrlOpener> opener);
};

class WebView : public Component {
  public:
    // The address the next Show opens.
    void LoadURL(const std::string& url) { url_ = url; }
    const std::string& url() const { return url_; }
    // Opens the loaded address at once; an empty address opens nothing.
    bool Show();

  private:
    std::string url_;
};

}  // namespace engine
