/*
 * Opens, saves, extends and removes projects. The three ways of opening meet in Load, which
 * rebuilds the scenes from the parsed file before it replaces the current record; templates and
 * lessons are first copied to the temporary folder, so their sources stay unchanged.
 * projectOperation records how the project was opened and decides whether Save writes in place,
 * first makes a folder for the project, or writes nothing. The root path, the character library
 * and the clip list are reached through shared objects and must belong to the same project, so
 * Load switches all of them.
 */
#include "projects/qup_manager.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/files/file_util.h"
#include "engine/timing/wall_clock.h"
#include "model/projects/date_time.h"
#include "model/projects/json_fields.h"
#include "model/projects/qup_json.h"
#include "projects/file_tool.h"
#include "projects/material_lib_manager.h"
#include "projects/path_helper.h"
#include "projects/qup_asset_manager.h"
#include "projects/texture_tool.h"
#include "stage/controller/game_controller_contract.h"
#include "stage/scene/k_scene.h"
#include "stage/scene/k_terrain.h"

namespace Zorvat::Common {

namespace fs = std::filesystem;
using Zorvat::Def::ActorInfo;
using Zorvat::Def::QupPreviewInfo;
using Zorvat::Def::SceneInfo;

namespace {

// Load calls this outside its try blocks, so the logic_error reaches whoever asked for the
// project.
IGameController& Controller() {
    IGameController* controller = IGameController::Current();
    if (!controller) throw std::logic_error("projects are opened in the creation screen");
    return *controller;
}

// The scenes an open made, removed again when a later one fails.
class MadeScenes {
  public:
    // Remembers the current scene on construction, so the object must exist before the first scene
    // is made.
    explicit MadeScenes(IGameController& controller)
        : controller_(controller), previous_(controller.currentKScene) {}
    void Add(KScene* scene) { made_.emplace_back(scene); }
    // Runs when called and not from a destructor, so after a successful open the scenes simply
    // stay.
    void Undo() {
        for (const engine::Ref<KScene>& scene : made_) {
            if (!scene) continue;
            auto it = controller_.allKScenes.find(scene->gameObject()->name);
            // The entry is erased if it still holds this very scene; another scene under the same
            // name is kept. This has to precede DestroyImmediate, because the name is read from
            // the object being destroyed.
            if (it != controller_.allKScenes.end() && it->second == scene.get())
                controller_.allKScenes.erase(it);
            engine::DestroyImmediate(scene->gameObject());
        }
        controller_.currentKScene = previous_;
    }

  private:
    IGameController& controller_;
    engine::Ref<KScene> previous_;
    std::vector<engine::Ref<KScene>> made_;
};

void RebuildScene(IGameController& controller, MadeScenes& made, const SceneInfo& saved) {
    KScene* scene = controller.CreateScene(saved.name);
    if (!scene) throw SceneLoadError("scene " + saved.name + " could not be made");
    // Noted before the loading steps, so a failure in one of them finds this scene in the list to
    // undo.
    made.Add(scene);
    controller.SetCurrentScene(scene);
    scene->LoadSkyBox(saved.skyboxName);
    scene->LoadTerrian(saved.terianName);
    scene->LoadPreview();
    if (saved.actors.empty()) return;
    // The saved records are shared pointers, while LoadActors takes plain values; null records are
    // left out.
    std::vector<ActorInfo> actors;
    for (const auto& actor : saved.actors) {
        if (actor) actors.push_back(*actor);
    }
    scene->LoadActors(actors);
    // The selection names an actor by id, so the actors have to be loaded first.
    scene->SetCurrentKActor(saved.defaultActorID);
}

std::string Now() { return projects::DateTimeText(engine::WallClock::Now()); }

}  // namespace

// The id is joined to the projects folder directly here, without the checks of ProjectPath, so the
// plain-name test has to come before the folder test.
bool QupManager::LoadProject(const std::string& projectId) {
    // The folder is checked before it is named: asking for it would make it.
    if (!IsPlainResourceName(projectId) ||
        !fs::is_directory(PathHelper::ProjectRootPath() + projectId)) {
        engine::Log::Error("The project \"{}\" cannot be opened: there is no such project",
                           projectId);
        return false;
    }
    return Load(PathHelper::ProjectPath(projectId), projectId, projectId, ProjectOperation::Save);
}

// Opens a template as a new project. A fresh id is drawn, the template is copied to the temporary
// folder, and the copy's file is renamed from the template's id to the new one, which is the name
// Load then looks for. SaveAs makes the first Save create the project's own folder.
bool QupManager::LoadTemplateProject(const std::string& templateId) {
    const std::string id = engine::NewGuid();
    try {
        const std::string folder = PathHelper::TemplateProjectPath(templateId);
        if (!fs::is_directory(folder)) {
            engine::Log::Error("The template \"{}\" cannot be opened: it is not unpacked",
                               templateId);
            return false;
        }
        // Reached once the source is known to exist, because this step empties the temporary
        // folder; an unknown template leaves its content alone.
        ClearAndCopyProject(folder);
        FileTool::ReNameFile(PathHelper::TempProjectPath(), templateId + ".qup", id + ".qup");
    } catch (const std::exception& error) {  // an unsafe id, or a copy that failed
        engine::Log::Error("The template \"{}\" cannot be opened: {}", templateId, error.what());
        return false;
    }
    return Load(PathHelper::TempProjectPath(), id, id, ProjectOperation::SaveAs);
}

// Unlike a template, a lesson keeps its id and file name, so nothing is renamed. Read makes Save
// return true without writing.
bool QupManager::LoadNewbieProject(const std::string& lessonId) {
    try {
        const std::string folder = PathHelper::NewbieLessonProjectPath(lessonId);
        if (!fs::is_directory(folder)) {
            engine::Log::Error("The lesson project \"{}\" cannot be opened: it is not unpacked",
                               lessonId);
            return false;
        }
        ClearAndCopyProject(folder);
    } catch (const std::exception& error) {
        engine::Log::Error("The lesson project \"{}\" cannot be opened: {}", lessonId,
                           error.what());
        return false;
    }
    return Load(PathHelper::TempProjectPath(), lessonId, lessonId, ProjectOperation::Read);
}

void QupManager::ClearAndCopyProject(const std::string& folder) {
    // Emptying comes first because CopyDirectory throws on a file that is already in the target.
    FileTool::DeleteFiles(PathHelper::TempProjectPath());
    FileTool::CopyDirectory(folder, PathHelper::TempProjectPath(), {});
}

// The file is parsed and checked into a local record first. The shared state changed for the
// rebuild is remembered and put back on a SceneLoadError, and info is replaced after the last
// scene is made. fileId names the file within folder, while id is what the project is called from
// then on.
bool QupManager::Load(const std::string& folder, const std::string& fileId, const std::string& id,
                      ProjectOperation operation) {
    IGameController& controller = Controller();
    const std::string file = folder + fileId + ".qup";
    const auto text = engine::ReadTextFile(file);
    if (!text) {
        engine::Log::Error("The project \"{}\" cannot be opened: its file {} is missing", id, file);
        return false;
    }
    Zorvat::Def::QupProjectInfo read;
    // All names are checked before the first scene is made, so a bad one fails with nothing to
    // undo. A scene's name later becomes its preview's file name: two scenes called "a" would both
    // write "a.png".
    std::set<std::string> names;
    try {
        read = projects::ParseProjectFile(*text);
        for (const SceneInfo& scene : read.scenesInfo) {
            if (!IsPlainResourceName(scene.name))
                throw SceneLoadError("scene \"" + scene.name + "\" is no plain name");
            if (!names.insert(scene.name).second)
                throw SceneLoadError("two scenes are named " + scene.name);
        }
    } catch (const std::exception& error) {  // a FormatError or a SceneLoadError
        engine::Log::Error("The project \"{}\" cannot be opened: its file is damaged: {}", id,
                           error.what());
        return false;
    }

    std::optional<std::string>& root = PathHelper::currentRootPath();
    // A copy, because root refers to the stored value itself, which the next line overwrites.
    const std::optional<std::string> previousRoot = root;
    root = folder;
    // The actors being made are dressed from this project's characters.
    MaterialLibManager& characters = MaterialLibManager::Instance();
    Zorvat::Def::MaterialLibInfo* previousCharacters = characters.materialLibInfo;
    // Points into the local record while the scenes are rebuilt, so it has to be redirected before
    // this function returns, on failure as on success.
    characters.SetMaterailLibInfo(&read.materialLib);
    MadeScenes made(controller);
    try {
        for (const SceneInfo& scene : read.scenesInfo) RebuildScene(controller, made, scene);
    } catch (const SceneLoadError& error) {
        made.Undo();
        root = previousRoot;
        characters.SetMaterailLibInfo(previousCharacters);
        engine::Log::Error("The project \"{}\" cannot be opened: {}", id, error.what());
        return false;
    }

    info = std::move(read);
    // The id passed in replaces whatever the file held; for a template it is the newly drawn one.
    info.id = id;
    newProjectId = id;
    projectOperation = operation;
    // A saved project keeps its entry's name, version and creation time.
    const QupPreviewInfo* entry =
        operation == ProjectOperation::Save ? previewHandler.Find(id) : nullptr;
    // The entry is copied, so later changes in the list do not reach previewInfo by themselves;
    // Save and UpdateMaterialLib fetch it again. A project without an entry starts with its id and
    // version and otherwise blank texts.
    previewInfo = entry ? *entry : QupPreviewInfo{id, "", info.version, "", "", ""};
    // The record was moved into info, and the local one ends with this call, so the pointer must
    // now lead to the member.
    MaterialLibManager::Instance().SetMaterailLibInfo(&info.materialLib);

    QupAssetManager* assets = QupAssetManager::GetInstance();
    // Set before Load, which takes the ids from here and starts nothing when it is null. AudioPath
    // in turn needs the root set above.
    assets->projectAssets = &info.assetInfo;
    assets->Load(PathHelper::AudioPath(), [](const std::optional<std::string>& error) {
        if (error && !error->empty()) engine::Log::Error("音频加载失败");
    });
    controller.SetDefaultScene(info.defaultSceneID);
    return true;
}

// A first save runs in a fixed order: copy the working folder, switch the root, collect the
// scenes, write the project file, then the list. projectOperation changes after all of this has
// succeeded, so a failed first save is still a first save when tried again.
bool QupManager::Save() {
    if (projectOperation == ProjectOperation::Read) return true;
    if (projectOperation == ProjectOperation::None) {
        engine::Log::Error("No project is open, so none is saved");
        return false;
    }
    IGameController* controller = IGameController::Current();
    KScene* current = controller ? controller->GetCurrentKScene() : nullptr;
    if (!current) {
        engine::Log::Error("The project {} is not saved: no scene of it is shown", info.id);
        return false;
    }
    const bool first = projectOperation == ProjectOperation::SaveAs;
    std::optional<std::string>& root = PathHelper::currentRootPath();
    const std::optional<std::string> previousRoot = root;
    // Changes go to a copy, so previewInfo stays as it was when a step fails.
    QupPreviewInfo entry = previewInfo;
    bool listed = false;
    // Returns false so that each failing step can leave in one statement. After a first save it
    // also sets the root back to the working copy and takes out the list entry, provided this call
    // added it.
    auto fail = [&](const std::string& why) {
        if (first) {
            root = previousRoot;
            if (listed) {
                auto& list = previewHandler.previewInfos;
                std::erase_if(list, [&](const QupPreviewInfo& e) { return e.id == entry.id; });
            }
        }
        engine::Log::Error("The project {} is not saved: {}", info.id, why);
        return false;
    };
    try {
        if (first) {
            // The project's own folder, from the working copy. What a first
            // save cut short left there (it never reached the list) goes first.
            const std::string target = PathHelper::ProjectPath(newProjectId);
            FileTool::DeleteFiles(target);
            FileTool::CopyDirectory(PathHelper::TempProjectPath(), target, {});
            // The root moves after the copy has succeeded; from here the previews are written to
            // the project's own folder and not to the working copy.
            root = target;
        }
        // This and the preview update come before SaveAllScenes, which collects the actors'
        // records and the previews.
        controller->SaveCurrentKActorsBlockData();
        current->UpdatePreview();
        info.defaultSceneID = current->gameObject()->name;
        auto scenes = SaveAllScenes();
        if (!scenes) return fail("a scene preview could not be written");
        info.scenesInfo = std::move(*scenes);
        // The project file is written before the list is touched, so a failure here leaves no new
        // entry for a project without a file.
        if (!projectHandler.Add(info.id, info)) return fail("its file could not be written");

        // The text is relative to the projects folder and has the form ProjectIconPath accepts:
        // project "p1" showing scene "s1" gives "p1/ProjectsIcon/s1.png".
        entry.icon = info.id + "/ProjectsIcon/" + info.defaultSceneID + ".png";
        if (first) {
            entry.createTime = Now();
            // Asked before Add, since afterwards the entry is there in either case; an entry that
            // existed earlier must survive a failure.
            listed = !previewHandler.Find(entry.id);
            previewHandler.Add(entry);
        }
        if (!previewHandler.UpdateLastEditTime(entry))
            return fail("the project list could not be written");
    } catch (const std::exception& error) {  // a copy that failed, or an unsafe name
        return fail(error.what());
    }
    // Takes over the entry as the handler now holds it.
    if (const QupPreviewInfo* saved = previewHandler.Find(entry.id)) previewInfo = *saved;
    projectOperation = ProjectOperation::Save;
    // Emptied last, because until the save has succeeded the working copy is the source for
    // another try.
    FileTool::DeleteFiles(PathHelper::TempProjectPath());
    return true;
}

// Writes the previews that changed and returns the scene records without touching info, so a
// failed preview leaves the project's record as it was.
std::optional<std::vector<SceneInfo>> QupManager::SaveAllScenes() {
    IGameController& controller = Controller();
    std::vector<KScene*> scenes;
    for (const auto& [id, scene] : controller.allKScenes) {
        if (scene) scenes.push_back(scene.get());
    }
    // The map's order need not be the order of the scenes. Scenes with equal indices keep their
    // order from the map.
    std::stable_sort(scenes.begin(), scenes.end(),
                     [](const KScene* a, const KScene* b) { return a->index < b->index; });
    // The templates carry the previews' folder; a project made otherwise gets it here.
    PathHelper::CheckOrCreatePath(*PathHelper::currentRootPath() + "/ProjectsIcon/");

    std::vector<SceneInfo> saved;
    for (KScene* scene : scenes) {
        const std::string& id = scene->gameObject()->name;
        if (auto preview = scene->GetPreview()) {
            const std::string file = PathHelper::ProjectPreviewPath(id);
            // Remembers for each file which texture was last written there, by a weak pointer that
            // does not keep the texture alive. A preview counts as unchanged when it is the same
            // object and its file still exists, so a changed preview is recognised by being a new
            // object. The key is the full path: after a first save has switched the root, the
            // previews are written again in the new folder.
            auto& written = writtenPreviews_[file];
            const bool unchanged = written.lock() == preview && fs::exists(file);
            if (!unchanged) {
                if (!TextureTool::SaveTexture(*preview, file)) return std::nullopt;
                // Noted after the write succeeded, so a failed preview is tried again at the next
                // save.
                written = preview;
            }
        }
        SceneInfo record;
        record.name = id;
        if (KActor* selected = scene->GetCurrentKActor()) record.defaultActorID = selected->GetId();
        for (ActorInfo& actor : scene->GetAllActorsInfo())
            record.actors.push_back(std::make_shared<ActorInfo>(std::move(actor)));
        // The sky is kept by its texture's name, which RebuildScene hands back to LoadSkyBox;
        // without a sky or a texture the field keeps its initial value.
        if (KSky* sky = scene->GetKSky()) {
            if (auto texture = sky->GetSkyTexture()) record.skyboxName = texture->name;
        }
        // The ground is saved by its template's name, which its instance bears
        // (its collider's object is a part of it with a name of its own).
        if (KTerrain* terrain = scene->GetTerrainController()) {
            if (engine::GameObject* ground = terrain->GetTerrainObject())
                record.terianName = ground->name;
        }
        saved.push_back(std::move(record));
    }
    return saved;
}

bool QupManager::UpdateMaterialLib(const Zorvat::Def::MaterialLibInfo& lib) {
    auto& actors = info.materialLib.actors;
    // The vector elements are shared pointers, so lib and info refer to the same records
    // afterwards. Names are not compared: with two characters of one name, GetAvatorInfo returns
    // the one that was there first. MaterialLibManager sees the additions at once, as it points at
    // this library.
    actors.insert(actors.end(), lib.actors.begin(), lib.actors.end());
    // Only a project with a folder and an entry of its own is written: a lesson
    // is never saved, and a new project gets its folder at its first save.
    if (projectOperation != ProjectOperation::Save) return true;
    try {
        // Scenes are not collected here, so the file gets them as they were last loaded or saved;
        // changes on the stage wait for Save. When writing fails, the added characters remain in
        // memory.
        if (!projectHandler.Add(info.id, info)) {
            engine::Log::Error("The project {} is not saved: its file could not be written",
                               info.id);
            return false;
        }
    } catch (const projects::UnsafePathError& error) {
        engine::Log::Error("The project {} is not saved: {}", info.id, error.what());
        return false;
    }
    // False here means that the list was not written, although the project file already was.
    const bool listed = previewHandler.UpdateLastEditTime(previewInfo);
    if (const QupPreviewInfo* saved = previewHandler.Find(previewInfo.id)) previewInfo = *saved;
    return listed;
}

void QupManager::Remove(const std::string& id) {
    // The entry goes first, whatever its id looks like, so that an entry with an unusable id can
    // still be removed; the checks below guard the disk.
    previewHandler.Remove(id);
    if (!IsPlainResourceName(id)) {
        engine::Log::Error(
            "The list named a project \"{}\", which is no plain name; only its "
            "entry is removed",
            id);
        return;
    }
    try {
        projectHandler.Remove(id);
        // ProjectPath makes the folder when it is missing, and the call around it removes it
        // again, so a project without a folder needs no case of its own.
        FileTool::DeleteFileAndFolder(PathHelper::ProjectPath(id));
    } catch (const projects::UnsafePathError& error) {
        engine::Log::Error("The project \"{}\" is only removed from the list: {}", id,
                           error.what());
    }
}

}  // namespace Zorvat::Common
