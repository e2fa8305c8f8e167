#pragma once
// The scenes of the open project: added after the last, created while a
// project loads, selected and removed, each through the scene list.
#include <string>

class KScene;
class VisitContext;

class SceneOperations {
  public:
    explicit SceneOperations(VisitContext& visit) : visit_(visit) {}

    // A new last scene with the current scene's sky, ground and actors (new
    // ids, no programs), made current.
    void AddScene();
    KScene* CreateScene(const std::string& name);
    void SetDefaultScene(const std::string& sceneId);
    // Nothing for the current scene; in EDITING the event tabs show the new
    // scene's current actor.
    void SelectScene(const std::string& sceneId);
    // Removes the current scene and selects a neighbour; refused for the only one.
    void RemoveScene(const std::string& sceneId);

  private:
    VisitContext& visit_;
};
