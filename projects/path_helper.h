#pragma once
// Every storage path of the app, composed in one place. The data folder is the
// app's private folder + "/Data/"; sub-paths begin with "/", so composed paths
// carry doubled slashes ("…/Data//Projects/"), which the file system reads as
// one. Names taken from files (project ids, scene and character names) must be
// plain names, and every composed path must stay inside the private folder
// (links followed); anything else throws UnsafePathError before the disk is
// touched.
#include <optional>
#include <stdexcept>
#include <string>

#include "model/projects/qup_records.h"

namespace projects {

class UnsafePathError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// The file of a list entry's tile picture, when its icon has the form the store
// writes: the entry's own id + "/ProjectsIcon/" + a plain name + ".png", under
// the projects folder. Nothing (the tile shows no picture) for any other text.
std::optional<std::string> ProjectIconPath(const Zorvat::Def::QupPreviewInfo& entry);

}  // namespace projects

class PathHelper {
  public:
    static constexpr const char* PROJECT_LIST = "project_list.json";

    // The folder of the open project, ending with "/"; none until one is
    // opened. Kept in the running engine.
    static std::optional<std::string>& currentRootPath();

    // The app's packaged read-only asset folder, without a trailing "/".
    static std::string streamingAssetsPath();

    // Getters marked "creates" make the folder (and its parents) when missing.
    static std::string DataPath();                          // creates
    static std::string ProjectPreviewPath();                // the list file; creates Data
    static std::string ProjectRootPath();                   // creates
    static std::string ProjectPath(const std::string& id);  // creates
    static std::string TempProjectPath();                   // creates
    static std::string TemplateProjectRootPath();           // creates
    static std::string TemplateProjectPath(const std::string& id);
    static std::string NewbieLessonProjectRootPath();  // creates
    static std::string NewbieLessonProjectPath(const std::string& id);
    // A lesson's spoken introduction of a block: "Guide/Audio/" + type + ".wav".
    static std::string NewbieLessonVoicePath(const std::string& id, const std::string& blockType);
    static std::string InteractiveLessonPath();        // creates
    static std::string InteractiveLessonConfigPath();  // creates
    static std::string DressUpConfigPath();            // creates
    static std::string UserDataPath();                 // creates

    // Inside the open project; UnsafePathError when none is open.
    static std::string ProjectPreviewPath(const std::string& previewName);
    static std::string ActorPreviewPath(const std::string& actorName);
    static std::string ActorsIconPath();  // creates
    static std::string AudioPath();

    static void CheckOrCreatePath(const std::string& path);
    static void SetCurrentRootPath(const std::string& path);
};
