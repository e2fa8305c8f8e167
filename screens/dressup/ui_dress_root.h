#pragma once
// The dress-up room's root, on the room's widget layer: it holds the model
// (under modelParent, on a little globe, "earth"), the camera its icon is
// captured with, and is the root the room's panels are shown under. When it
// starts it puts the dress-up model in, binds the dresser to it, lets the
// gestures turn it and shows the dressing panel.
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

class UIDressRoot : public engine::Component {
  public:
    static constexpr const char* MODEL_TEMPLATE = "Prefab/DressUP/DressModel";

    // The live room root, or null.
    static UIDressRoot* Instance();

    engine::Ref<engine::Camera> captureCamera;  // disabled but while capturing
    engine::Ref<engine::GameObject> modelParent;
    engine::Ref<engine::GameObject> earth;
    engine::Ref<engine::GameObject> model;  // the dressed body, once started
    engine::Ref<engine::EventSystem> eventSystem;
    engine::Ref<engine::Canvas> canvas;

    engine::GameObject* root() const { return gameObject(); }
    float scaleFactor() const;

    // Turns the model about its own vertical axis.
    void Rotate(float angle);
    void ResetModelRotation();
    void SetEarthActive(bool isShow);

  protected:
    void Awake() override;
    void Start() override;
};
