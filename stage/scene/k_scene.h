#pragma once
// One scene of a project: a stage object with its own ground, sky and pool of
// actors. It keeps the table of its actors and its selected actor, hands the
// actors out in the fixed order that saving, compiling and the enter-scene
// events use, turns them into saved records and back, records every actor's
// editing snapshot before a run and returns the stage to it afterwards.
//
// A restore is all or nothing: every record is checked (its names, its
// template, its programs) before the first actor is made, so a damaged record
// fails the load with an error naming the actor and leaves the scene as it was.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "model/projects/qup_records.h"
#include "stage/actor/k_actor.h"
#include "stage/controller/k_actor_table.h"
#include "stage/scene/k_terrain.h"
#include "stage/scene/scene_preview_store.h"

// A saved scene that cannot be restored; the message names the actor.
class SceneLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class KScene : public engine::Component {
  public:
    using ActorInfo = Zorvat::Def::ActorInfo;

    bool interactionPanelActive = false;
    engine::Ref<KActor> currentKActor;
    KActorTable allKActor;
    engine::Ref<KTerrain> terrainController;
    engine::Ref<KSky> kSky;
    engine::Ref<engine::GameObject> kActorPool;
    std::shared_ptr<engine::Texture2D> preview;
    int index = 0;
    bool isSkyAndTerrainDisabled = false;
    // Where the saved preview is read; handed over by whoever makes the scene.
    std::shared_ptr<ScenePreviewStore> previewStore;

    const KActorTable& GetAllKActor() const { return allKActor; }
    // Sorted by each actor's place among its parent's children; ties keep table order.
    KActorTable GetAllKActorInOrder() const;
    KActorTable GetAllKActorExcludeTarget(const KActor& target) const;
    KActorTable GetAllKActorExcludeTarget(const std::vector<std::string>& targets) const;

    KActor* GetCurrentKActor() const { return currentKActor.get(); }
    void SetCurrentKActor(KActor* kActor) { currentKActor = kActor; }
    // An empty id is ignored; an id the table does not hold is logged and the
    // current actor stays.
    void SetCurrentKActor(const std::string& actorID);

    KTerrain* GetTerrainController() const { return terrainController.get(); }
    KSky* GetKSky() const { return kSky.get(); }
    engine::GameObject* GetKActorPool() const { return kActorPool.get(); }
    int GetIndex() const { return index; }
    void SetIndex(int value) { index = value; }
    bool GetInteractionPanelActive() const { return interactionPanelActive; }
    void SetInteractionPanelActive(bool active) { interactionPanelActive = active; }
    void SetSceneActive(bool active) { gameObject()->SetActive(active); }
    void Remove() { engine::Destroy(gameObject()); }

    // The preview, taken from the stage first when there is none.
    std::shared_ptr<engine::Texture2D> GetPreview();
    // A new picture of the stage; when none can be taken (logged) the old one stays.
    void UpdatePreview();
    std::shared_ptr<engine::Texture2D> GetUpdatedPreview();
    // The saved preview of this scene's id (its object's name), or none.
    void LoadPreview();

    // Saved names become resource paths: a name that is not a plain name (a
    // path separator, "." or "..", empty) is refused with an error and the
    // ground or sky stays.
    void LoadSkyBox(const std::string& skyName);
    void LoadTerrian(const std::string& terrainName);
    void CopySkyAndTerrain(const KScene& kScene);

    // This scene's pool becomes a copy of targetPool (another scene's), whose
    // actors join the table under new ids and without programs.
    void CopyKActors(const engine::GameObject& targetPool);
    void InitAllKActorDict();

    std::vector<ActorInfo> GetAllActorsInfo() const;
    // Throws SceneLoadError naming the actor; then nothing of the load stays.
    void LoadActors(const std::vector<ActorInfo>& actorInfo);
    void BindKActorParent(const std::vector<ActorInfo>& actorInfo);

    // A run starts from the editing placement, and nobody drags actors during it.
    void EnterRunning() {
        RecordAllKActorEditingData();
        SetKActorsDraggable(false);
    }
    void SetKActorsDraggable(bool draggable);
    void RecordAllKActorEditingData();
    void SetKActorsDisable(bool disable) { SetKActorsDisable(allKActor, disable); }
    static void SetKActorsDisable(const KActorTable& kActors, bool disable);
    void SetSkyAndTerrainDisable(bool disable);
    // Every actor back to its editing snapshot, the stage no longer greyed.
    void Reset();

  protected:
    void Awake() override;
    void OnInstantiated(const engine::InstantiateMap& map) override;
};

// Whether a name read from a project file may become part of a resource path.
bool IsPlainResourceName(const std::string& name);
