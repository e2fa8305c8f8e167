/*
 * Parses the arguments from left to right into one ParseResult and stops at the first mistake.
 * Options before the mistake stay filled in, so a caller must look at error before using them. A
 * repeated option overwrites the earlier value.
 */
#include "app/options.h"

#include <charconv>
#include <sstream>

namespace app {
namespace {

// The whole text has to be the number: "12x" stops before the end and fails, as do an empty text,
// a leading space or plus sign, and a value too large for T.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first x: "1024x768" gives 1024 and 768, while "800x600x2" fails because "600x2" is
// no number. Each side must lie in 1 to 16384. On failure w may already be overwritten, so the
// outputs count only when the result is true.
bool ParseScreen(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 &&
           h > 0 && w <= 16384 && h <= 16384;
}

}  // namespace

std::string Usage() {
    return "usage: storystage [--headless] [--frames N] [--seconds S] [--screen WxH] "
           "[--data-dir DIR]\n"
           "  --headless      run without a window (the default where there is no display)\n"
           "  --frames N      stop after N frames\n"
           "  --seconds S     stop after S seconds\n"
           "  --screen WxH    screen size in pixels (default 1024x768)\n"
           "  --data-dir DIR  the app's data folder (also STORYSTAGE_DATA_DIR)\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop does not read it as an option. Whatever follows is
        // taken: in "--frames --headless" the value is "--headless", which then fails as a number.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = o.headlessGiven = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after help, so a later mistake is still found.
            o.help = true;
        } else if (a == "--frames") {
            long n;
            if (!value(v)) return r;
            // n has no value until ParseNumber succeeds, so the range test must come second. Zero
            // is accepted and ends the run before its first frame.
            if (!ParseNumber(v, n) || n < 0)
                return r.error = "--frames takes a whole number, not '" + v + "'", r;
            o.frames = n;
        } else if (a == "--seconds") {
            if (!value(v)) return r;
            std::istringstream in(v);
            // The classic locale keeps the decimal point a dot, whatever the global locale is.
            in.imbue(std::locale::classic());
            double s;
            // Reaching the end of the text proves that all of it was read: "1.5" passes, "1.5s"
            // stops at the s and is refused.
            if (!(in >> s) || !in.eof() || s < 0)
                return r.error = "--seconds takes a number of seconds, not '" + v + "'", r;
            o.seconds = s;
        } else if (a == "--screen") {
            if (!value(v)) return r;
            if (!ParseScreen(v, o.screenWidth, o.screenHeight))
                return r.error = "--screen takes WIDTHxHEIGHT, not '" + v + "'", r;
        } else if (a == "--data-dir") {
            if (!value(v)) return r;
            // An empty dataDir means that no folder was given, so an empty value would otherwise
            // be ignored without a word.
            if (v.empty()) return r.error = "--data-dir needs a folder", r;
            o.dataDir = v;
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    return r;
}

}  // namespace app
