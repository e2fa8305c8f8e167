/*
 * Composes storage paths under the data folder or under the open project's root. Plain rejects a
 * name that is more than one path element, Inside rejects a composed path that leaves the private
 * folder, and Created makes the folder. Where a name comes from outside they must run in that
 * order, since Created is the step that changes the disk. The root of the open project is state
 * shared through the engine's services: QupManager sets it, and the project getters throw while it
 * is empty.
 */
#include "projects/path_helper.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/files/inside_folder.h"
#include "engine/files/paths.h"
#include "engine/files/streaming_assets.h"

namespace fs = std::filesystem;
using projects::UnsafePathError;

namespace {

// One path element: not empty, no separator, not "." or "..".
const std::string& Plain(const std::string& name, const char* what) {
    // The explicit length 3 keeps the NUL in the searched set; without it the text would end after
    // the backslash. A NUL within a name would cut the path short where the system reads it as a C
    // string.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        throw UnsafePathError(std::string(what) + " \"" + name + "\" is not a plain name");
    return name;
}

// The path itself, once it is known to lie inside the private folder.
const std::string& Inside(const std::string& path) {
    const fs::path root = engine::Paths::DataDir();
    // Compares the paths element by element: with the root "/p", "/p/Data//Audio/" gives
    // "Data/Audio/", while "/q/x" gives "../q/x" and is refused. The result is empty when no
    // relative form exists, as between an absolute and a relative path.
    const fs::path relative = fs::path(path).lexically_relative(root);
    if (relative.empty() || *relative.begin() == ".." || !engine::PathInsideFolder(root, relative))
        throw UnsafePathError("path " + path + " leads out of the data folder");
    // This is a reference to the argument, so a caller that passes a temporary must copy the
    // result within the same statement, as the getters do by returning a std::string.
    return path;
}

// A failure is logged and not thrown: the caller gets the path either way and meets the problem
// when it uses the folder.
const std::string& Created(const std::string& path) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) {
        fs::create_directories(path, ec);
        if (ec) engine::Log::Error("Cannot create the folder {}: {}", path, ec.message());
    }
    return path;
}

std::string Data() { return engine::Paths::DataDir().string() + "/Data/"; }

const std::string& OpenProject() {
    const std::optional<std::string>& root = PathHelper::currentRootPath();
    if (!root) throw UnsafePathError("no project is open, so it has no folder");
    return *root;
}

}  // namespace

std::string PathHelper::streamingAssetsPath() { return engine::StreamingAssets::Folder().string(); }

std::string PathHelper::DataPath() { return Created(Data()); }

std::string PathHelper::ProjectPreviewPath() { return DataPath() + PROJECT_LIST; }

std::string PathHelper::ProjectRootPath() { return Created(DataPath() + "/Projects/"); }

std::string PathHelper::ProjectPath(const std::string& id) {
    // Runs from the inside out, so a refused id throws before a folder is made for it. The id "a1"
    // gives a path that ends in "/Data//Projects/a1/".
    return Created(Inside(DataPath() + "/Projects/" + Plain(id, "project id") + "/"));
}

std::string PathHelper::TempProjectPath() { return Created(DataPath() + "/TempProject/"); }

std::string PathHelper::TemplateProjectRootPath() {
    return Created(DataPath() + "/TemplateProjects/");
}

std::string PathHelper::TemplateProjectPath(const std::string& id) {
    // Makes no folder, unlike ProjectPath, so a caller can test the result with is_directory to
    // learn whether the template is unpacked.
    return Inside(DataPath() + "/TemplateProjects/" + Plain(id, "template id") + "/");
}

std::string PathHelper::NewbieLessonProjectRootPath() {
    return Created(DataPath() + "/NewbieLessonProjects/");
}

std::string PathHelper::NewbieLessonProjectPath(const std::string& id) {
    return Inside(DataPath() + "/NewbieLessonProjects/" + Plain(id, "lesson id") + "/");
}

std::string PathHelper::NewbieLessonVoicePath(const std::string& id, const std::string& blockType) {
    return Inside(NewbieLessonProjectPath(id) + "Guide/Audio/" + Plain(blockType, "block type") +
                  ".wav");
}

std::string PathHelper::InteractiveLessonPath() {
    return Created(DataPath() + "/InteractiveLessons/");
}

std::string PathHelper::InteractiveLessonConfigPath() {
    return Created(DataPath() + "/InteractiveLessonConfig/");
}

std::string PathHelper::DressUpConfigPath() { return Created(DataPath() + "/DressUpConfig/"); }

std::string PathHelper::UserDataPath() { return Created(DataPath() + "/UserData/"); }

std::string PathHelper::ProjectPreviewPath(const std::string& previewName) {
    return Inside(OpenProject() + "/ProjectsIcon/" + Plain(previewName, "scene id") + ".png");
}

std::string PathHelper::ActorPreviewPath(const std::string& actorName) {
    return Inside(OpenProject() + "/ActorsIcon/" + Plain(actorName, "character name") + ".png");
}

std::string PathHelper::ActorsIconPath() { return Created(Inside(OpenProject() + "/ActorsIcon/")); }

std::string PathHelper::AudioPath() { return Inside(OpenProject() + "/Audio/"); }

void PathHelper::CheckOrCreatePath(const std::string& path) { Created(path); }

namespace {
struct OpenProjectFolder {
    std::optional<std::string> path;
};
}  // namespace

std::optional<std::string>& PathHelper::currentRootPath() {
    // The slot's type is local to this file, so other code reaches it through this function. The
    // returned reference lets a caller set the root and put an earlier value back, as QupManager
    // does when opening or saving fails.
    return engine::Services::Current().objects().Get<OpenProjectFolder>().path;
}

void PathHelper::SetCurrentRootPath(const std::string& path) { currentRootPath() = path; }

std::optional<std::string> projects::ProjectIconPath(const Zorvat::Def::QupPreviewInfo& entry) {
    const std::string prefix = entry.id + "/ProjectsIcon/";
    const std::string& icon = entry.icon;
    // The 4 is the length of ".png", and "<=" demands at least one character of name. For the id
    // "a1" the prefix has 16 characters: "a1/ProjectsIcon/.png" has 20 and is refused,
    // "a1/ProjectsIcon/s.png" has 21 and goes on.
    if (icon.size() <= prefix.size() + 4 || icon.compare(0, prefix.size(), prefix) != 0 ||
        icon.compare(icon.size() - 4, 4, ".png") != 0)
        return std::nullopt;
    try {
        // The id needs a check of its own: an id of ".." would yield a prefix that a matching icon
        // text also begins with.
        Plain(entry.id, "project id");
        Plain(icon.substr(prefix.size(), icon.size() - prefix.size() - 4), "scene id");
        return Inside(PathHelper::ProjectRootPath() + icon);
    } catch (const UnsafePathError&) {
        return std::nullopt;
    }
}
