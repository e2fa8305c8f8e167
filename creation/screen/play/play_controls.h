#pragma once
// The small widgets around the stage that start, steer and end the play of a
// story and switch the editing tools: the running panel (previous scene, the
// scene number, next scene, and the editing button that stops the run), the
// ending panel (restart, back), the scene button that opens the scene list,
// the remove button, and the right panel that shows the block editor or the
// material library. Each calls the screen's controller.
#include <memory>

#include "editor/host/zodur_wrapper.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_button.h"

class GameController;
class IStageSounds;
class MaterialLib;

// What every widget of the screen is handed: the controller and the sounds.
struct ScreenHandles {
    engine::Ref<GameController> controller;
    std::shared_ptr<IStageSounds> sounds;

    void Play(int soundId) const;
};

class SceneIndexPanel : public engine::Component {
  public:
    ScreenHandles handles;
    engine::Ref<engine::Text> text;

    // The current scene's number (index + 1).
    void UpdateUI();
};

class PrevSceneButton : public engine::Component {
  public:
    ScreenHandles handles;

    // Shown exactly when there is a previous scene.
    void UpdateUI();
    void GotoPrevSceneHandler();
};

class NextSceneButton : public engine::Component {
  public:
    ScreenHandles handles;
    engine::Ref<engine::Image> image;
    glm::vec4 normalSprite{0.36f, 0.75f, 0.36f, 1.0f};
    glm::vec4 lastestSprite{0.98f, 0.62f, 0.25f,
                            1.0f};  // on the last scene, where it ends the story

    void UpdateUI();
};

class RunningPanel : public engine::Component {
  public:
    ScreenHandles handles;
    engine::Ref<NextSceneButton> nextSceneButton;
    engine::Ref<SceneIndexPanel> sceneIndexPanel;
    engine::Ref<PrevSceneButton> prevSceneButton;

    void SetActive(bool active) { gameObject()->SetActive(active); }
    void EnterRunning();
    // Only the editing button stays.
    void EnterEnding();
    void EditingButtonHandler();
    void GotoPrevSceneHandler();
    void GotoNextSceneHandler();

  private:
    void UpdateWidgets();
};

class EndingPanel : public engine::Component {
  public:
    ScreenHandles handles;
    engine::RectRef endImage;
    engine::RectRef restartBtn;
    engine::RectRef backBtn;
    engine::RectRef editingBtn;
    engine::RectRef wsCanvas;
    engine::RectRef stage;

    void RestartButtonHandler();
    void BackButtonHandler();
    // Once per panel, and only while the story has ended: the back button
    // lines up with the editing button beside the stage.
    void UIAdaptation();
    bool IsInitialized() const { return isInitialized_; }

  protected:
    void OnEnable() override { UIAdaptation(); }

  private:
    bool isInitialized_ = false;
};

class SceneButton : public engine::Component {
  public:
    ScreenHandles handles;
    engine::Ref<engine::Text> text;

    void UpdateIndex();
    // Sound 4002 and the scene list.
    void ClickHandler();
};

class RemoveButton : public engine::Component {
  public:
    ScreenHandles handles;
    engine::Ref<engine::Image> image;
    glm::vec4 defaultSprite{0.9f, 0.35f, 0.35f, 1.0f};
    glm::vec4 activeSprite{0.98f, 0.78f, 0.2f, 1.0f};

    void SetActive(bool active) { gameObject()->SetActive(active); }
    void SetIconActive(bool active);
    void ClickHandler();
};

class RightPanel : public engine::Component {
  public:
    ScreenHandles handles;
    engine::Ref<MaterialLib> materialLib;
    engine::Ref<Zodur::ZodurWrapper> zodurWrapper;  // the block editor's host

    void SwitchActivePanel();
    glm::vec2 GetSize() const;
    void SetWidth(float sizeX);

  protected:
    void Start() override;

  private:
    bool EditorActive() const;
    void SetEditorActive(bool active);
};
