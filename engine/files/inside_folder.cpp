#include "engine/files/inside_folder.h"

#include <deque>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

// More links than this on one path is taken for a loop (the kernel's own limit).
constexpr int kMaxLinks = 40;

// An absolute path with every link followed, or nothing when links loop or a
// link cannot be read.
std::optional<fs::path> Resolve(const fs::path& absolute) {
    const fs::path parts = absolute.relative_path();
    std::deque<fs::path> todo(parts.begin(), parts.end());
    fs::path done = absolute.root_path();
    int links = 0;
    while (!todo.empty()) {
        fs::path part = std::move(todo.front());
        todo.pop_front();
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            done = done.parent_path();
            continue;
        }
        fs::path next = done / part;
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(next, ec))) {
            done = std::move(next);
            continue;
        }
        if (++links > kMaxLinks) return std::nullopt;
        fs::path target = fs::read_symlink(next, ec);
        if (ec) return std::nullopt;
        if (target.is_absolute()) done = target.root_path();
        const fs::path rest = target.relative_path();
        todo.insert(todo.begin(), rest.begin(), rest.end());
    }
    return done;
}

bool StartsWith(const fs::path& path, const fs::path& prefix) {
    auto p = path.begin();
    for (auto q = prefix.begin(); q != prefix.end(); ++q, ++p) {
        if (q->empty()) continue;  // the empty last part of a trailing "/"
        if (p == path.end() || *p != *q) return false;
    }
    return true;
}

}  // namespace

std::optional<fs::path> PathInsideFolder(const fs::path& folder, const fs::path& relative) {
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return std::nullopt;
    std::error_code ec;
    const fs::path base = fs::absolute(folder, ec);
    if (ec) return std::nullopt;
    auto root = Resolve(base);
    auto path = Resolve(base / relative);
    if (!root || !path || !StartsWith(*path, *root)) return std::nullopt;
    return path;
}

}  // namespace engine
