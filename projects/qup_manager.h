#pragma once
// The project store: which project is open, where its files are, and what
// saving it means. A project opens in one of three ways: a saved project is
// edited in its own folder; a template is copied into the working copy and
// becomes a new project (with a new id) at its first save; a beginner-lesson
// project is copied into the working copy and never saved.
//
// Opening rebuilds the project's scenes and actors through the creation
// screen's controller (IGameController::Current(), which must exist), and
// saving collects them from it. An open reads and checks the whole project
// before the store changes: a project file that is missing or damaged, a scene
// or actor that cannot be restored, or an id that is no plain name fails the
// open with one error in the log; the scenes made so far are removed, and the
// project, its folder, the list and the store stay as they were.
//
// A save writes the scene previews, then the project file, then the list
// entry, each file whole, so a save cut short at any moment leaves every file
// old or new. The list entry carries the project's name, version and creation
// time forward; a new project enters the list only once its first save has
// written its folder and file.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/singleton.h"
#include "model/projects/qup_records.h"
#include "projects/qup_preview_handler.h"
#include "projects/qup_project_handler.h"

namespace Zorvat::Common {

// What saving the open project does.
enum class ProjectOperation {
    None = 0,    // nothing opened yet
    Save = 1,    // into the project's own folder
    SaveAs = 2,  // from the working copy into a folder of its own, at the next save
    Read = 3     // read-only: saving does nothing
};

class QupManager : public SingletonWithoutMono<QupManager> {
  public:
    QupProjectHandler projectHandler;
    QupPreviewHandler previewHandler;
    Zorvat::Def::QupProjectInfo info;
    Zorvat::Def::QupPreviewInfo previewInfo;
    ProjectOperation projectOperation = ProjectOperation::None;
    std::string newProjectId;

    // Each is false when the project could not be opened (logged).
    bool LoadProject(const std::string& projectId);
    bool LoadTemplateProject(const std::string& templateId);
    bool LoadNewbieProject(const std::string& lessonId);

    // Saves according to projectOperation; false (logged) when something could
    // not be written, in which case the project stays as it was on disk.
    bool Save();
    // Appends lib's characters to the open project's library and writes the
    // project file and its list entry at once.
    bool UpdateMaterialLib(const Zorvat::Def::MaterialLibInfo& lib);
    // The list entry, the project file and the project's folder. An id that is
    // no plain name only leaves the list.
    void Remove(const std::string& id);

    std::vector<Zorvat::Def::QupPreviewInfo>& GetPreviewList() {
        return previewHandler.GetPreviewList();
    }
    void LoadLocalInfos() { previewHandler.LoadLocalInfos(); }
    Zorvat::Def::MaterialLibInfo& GetMaterailLibInfo() { return info.materialLib; }
    Zorvat::Def::QupProjectInfo GetCurrentProject() const { return info; }
    const std::string& GetNewProjectId() const { return newProjectId; }

  private:
    friend class SingletonWithoutMono<QupManager>;
    QupManager() = default;

    // Opens the project file folder + fileId + ".qup" as the project id; false (logged) on failure.
    bool Load(const std::string& folder, const std::string& fileId, const std::string& id,
              ProjectOperation operation);
    // Empties the working copy and copies folder into it.
    static void ClearAndCopyProject(const std::string& folder);
    // Writes each scene's preview and returns the scenes in scene-list order;
    // nothing when a preview could not be written.
    std::optional<std::vector<Zorvat::Def::SceneInfo>> SaveAllScenes();
    // The picture last written to each preview file: a scene whose preview
    // has not changed since is not encoded again.
    std::map<std::string, std::weak_ptr<const void>> writtenPreviews_;
};

}  // namespace Zorvat::Common
