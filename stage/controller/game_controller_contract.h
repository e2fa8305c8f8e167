#pragma once
// What the stage, the block behaviours and the interface ask of the creation
// screen's controller: its status, the debug mode, the scenes and actors of the
// open project, stage picks and voice recordings. The controller itself belongs
// to the creation screen, a layer above these; they reach it through this
// interface only.
//
// While a controller exists it is the current one: it registers itself (in
// the engine's object store) when it is constructed and withdraws when it is
// destroyed, so Current() is null outside the creation screen and never names
// a dead controller. Tests put a double in its place
// (stage/testing/fake_game_controller.h).
//
// What the screen's interface answers for the layers below it, each a virtual
// operation with a neutral answer (logged) until a screen gives its own:
// clang-format off
//   HideInteractionPanel()       closes the selected actor's interaction panel
//   ShowInteractionPanel()       opens it again
//   GetBlockEditorScreenWidth()  the block editor's width on the screen, in pixels (0)
//   IsLookAtPickOpen()           whether the open pick is a look-at pick (false)
//   StartScaling(target, cb)     opens the scale panel (refused: cb is never called)
//   LoadDressPreviewIcon(name)   a dressed character's icon (none)
//   IsInterfaceAt(point)         whether the screen's interface is under a screen point (false)
//   GetStageLayout()             the layout a stage screenshot is cut from (none)
// clang-format on
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "stage/controller/k_actor_table.h"

class KActor;
class KScene;

namespace engine {
struct ObjectTemplate;
class Sprite;
}  // namespace engine

// The status of the creation screen.
enum class ProjectStatus {
    INIT = 0,
    EDITING = 1,
    RUNNING = 2,
    ENDING = 3,
    REMOVING = 4,
    DEBUGGING = 5
};

// SINGLE: a debug run of one clicked block; SECTION: of the whole program shown in the editor.
enum class DebugMode { SINGLE = 0, SECTION = 1 };

// Which block input asks for a stage pick, and so what the pick offers. The
// "no pick" value cannot be spelt NULL in C++ (a macro): it is NONE.
enum class PickingType {
    NONE = 0,
    GOTO = 1,
    THEN = 2,
    LOOKAT = 3,
    JUMPONTO = 4,
    THROW = 5,
    PICKUP = 6
};

// A picked value: an actor id, a stage position as text ("(x.x, y.y, z.z)"),
// a recording id, or none when the child cancelled.
using PickCallback = std::function<void(const std::optional<std::string>&)>;

struct PickingParams {
    PickingType pickingType = PickingType::NONE;
    int guideAudio = 0;          // the sound id of the spoken hint; 0 = none
    engine::Ref<KActor> source;  // the actor that will perform the block
    PickCallback cb;
};

// The layout the stage screenshot is cut from, in canvas units.
struct StageLayout {
    float canvasScale = 1.0f;         // scale factor of the creation screen's canvas
    glm::vec2 stageSizeDelta{0.0f};   // the stage panel's size delta
    glm::vec2 stageRectSize{0.0f};    // the stage panel's laid-out rectangle size
    glm::vec2 editorSizeDelta{0.0f};  // the block editor panel's ("Zodur") size delta
};

class IGameController {
  public:
    IGameController(const IGameController&) = delete;
    IGameController& operator=(const IGameController&) = delete;

    // The controller of the loaded creation screen; null when there is none.
    static IGameController* Current();

    // ---- what callers read and write directly ----
    ProjectStatus projectStatus = ProjectStatus::INIT;
    std::optional<DebugMode> debugMode;  // the mode of the latest debug run; never cleared
    PickCallback pickingCallback;        // set while a stage pick is open
    engine::Ref<KScene> currentKScene;   // the scene shown on the screen
    std::map<std::string, engine::Ref<KScene>> allKScenes;  // by scene id (its object's name)
    std::shared_ptr<engine::ObjectTemplate> pointHighlightPrefab;

    ProjectStatus GetProjectStatus() const { return projectStatus; }
    void SetProjectStatus(ProjectStatus status) { projectStatus = status; }
    std::optional<DebugMode> GetDebugMode() const { return debugMode; }
    KScene* GetCurrentKScene() const { return currentKScene.get(); }
    const std::map<std::string, engine::Ref<KScene>>& GetAllKScene() const { return allKScenes; }
    const std::shared_ptr<engine::ObjectTemplate>& GetPointHighlightPrefab() const {
        return pointHighlightPrefab;
    }

    // ---- scenes of the open project ----
    void SetCurrentScene(KScene* scene);
    // Creates the scene with this id while a project loads (with its scene list
    // item and stored preview) and enters it in allKScenes.
    virtual KScene* CreateScene(const std::string& name) = 0;
    // The scene shown once a project has loaded: the event tabs reset, the
    // scene selected and made current, its number shown.
    virtual void SetDefaultScene(const std::string& sceneId) = 0;
    // Copies the block editor's programs into the current actor; only in EDITING.
    virtual void SaveCurrentKActorsBlockData() = 0;

    // ---- actors of the current scene ----
    // The current scene's live table itself (empty when there is no current scene).
    virtual const KActorTable& GetAllKActors() = 0;
    // A new table of the current scene's actors without excludeTarget.
    KActorTable GetAllKActors(const std::string& excludeTarget) {
        return GetAllKActors().Without(excludeTarget);
    }
    // Null when there is no current scene or no actor is selected.
    virtual KActor* GetCurrentKActor() = 0;
    // An actor not in the current scene is refused with a warning.
    virtual void SetCurrentKActor(KActor* obj) = 0;
    // Creates the template "Prefab/IDE/" + resName under the current scene's
    // actor pool, named name, placed by the local values given, and enters it in
    // the table; AddKActor also dresses it when dressName is not empty.
    virtual KActor* CreateActor(const std::string& resName, const std::string& name,
                                const std::string& dressName, const glm::vec3& position,
                                const glm::vec3& scale, const glm::quat& rotation) = 0;
    virtual KActor* AddKActor(const std::string& resName, const std::string& name,
                              const std::string& dressName, const glm::vec3& position,
                              const glm::vec3& scale, const glm::quat& rotation) = 0;
    // Copies the current actor with what it carries.
    virtual void CopyKActor() = 0;
    // Removes the actor and what it carries, each with its removal effect.
    virtual void RemoveKActor(KActor& kActor) = 0;
    // Re-links the actors carried below kActor; unless onlyUpdate, also gives
    // them new ids and copied programs and enters them in the table.
    virtual void UpdateKActorsChildInfo(KActor& kActor, bool onlyUpdate) = 0;
    // Touchability of every actor and of the ground.
    virtual void SetSceneObjectsInteractable(bool interactable) = 0;

    // ---- the block runtime ----
    // Tells the running story that the actor with this id was tapped.
    virtual void SendKActorClickedAction(const std::string& name) = 0;

    // ---- block inputs ----
    // Opens a stage pick; refused (with an error logged, cb never called)
    // while another is open or outside EDITING.
    virtual void StartPicking(PickingParams pickingParams) = 0;
    // Records a voice for target; cb receives the recording id, or none when
    // cancelled or refused. Refused (cb never called) outside EDITING.
    virtual void StartRecording(KActor& target, PickCallback cb) = 0;

    // ---- the screen's interface (see the list at the top) ----
    virtual void HideInteractionPanel();
    virtual void ShowInteractionPanel();
    // Its width times its scale.
    virtual float GetBlockEditorScreenWidth();
    // The one pick that takes the sky.
    virtual bool IsLookAtPickOpen();
    // For the actor (null when none is selected); cb receives the chosen scale
    // as text, or none when the child closed the panel.
    virtual void StartScaling(KActor* target, PickCallback cb);
    // The icon of a dressed character that is not a built-in one, from the open project.
    virtual std::shared_ptr<engine::Sprite> LoadDressPreviewIcon(const std::string& dressName);
    virtual bool IsInterfaceAt(glm::vec2 screenPoint);
    virtual std::optional<StageLayout> GetStageLayout();

  protected:
    // The newest controller is the current one; the creation screen has one at a time.
    IGameController();
    virtual ~IGameController();
};
