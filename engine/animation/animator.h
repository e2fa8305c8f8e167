#pragma once
// Animation state machines as data. A controller (JSON under
// assets/Resources/, e.g. "Animators/Kid") holds layers of states, each
// playing one clip of a known length, and trigger transitions between them:
//
//   { "layers": [ { "name": "Base Layer", "weight": 1, "entry": "idle",
//       "states": [ { "name": "idle", "clip": "idle", "length": 2.0 },
//                   { "name": "pick", "length": 1.2, "loop": false, "next": "idle" } ],
//       "transitions": [ { "trigger": "pick", "to": "pick" },
//                        { "from": "walk", "trigger": "idle", "to": "idle" } ] } ] }
//
// "clip" defaults to the state's name, "loop" to true; "next" is where a
// state that does not loop goes when its clip has played; a transition
// without "from" leaves any state. The Animator component plays one.
//
// Bound to a model (BindModel), the animator poses the model's objects by
// the clips its states name, each layer of some weight over the ones before
// it, and a state whose clip the model has lasts as long as that clip.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/model.h"

namespace engine {

struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds
};

struct AnimatorControllerState {
    std::string name;
    std::string clip;
    float length = 0.0f;
    bool loop = true;
    std::string next;  // empty: stays on its last frame
};

struct AnimatorTransition {
    std::string from;  // empty: any state
    std::string trigger;
    std::string to;
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    std::string entry;
    std::vector<AnimatorControllerState> states;
    std::vector<AnimatorTransition> transitions;

    int FindState(const std::string& stateName) const;
};

class AnimatorController {
  public:
    std::string name;
    std::vector<AnimatorControllerLayer> layers;
    // Every clip the states play, each once, in the order first met.
    std::vector<AnimationClip> animationClips;

    // The controller at a resource path; null (logged) when it is missing or malformed.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);
    // Null with *error set when the text is not a valid controller.
    static std::shared_ptr<AnimatorController> Parse(const std::string& text,
                                                     const std::string& name, std::string* error);
};

// What a layer plays now.
struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.0f;  // 0 at the start, 1 at the end; counts on while it loops
    float length = 0.0f;
    bool loop = false;

    bool IsName(const std::string& stateName) const { return name == stateName; }
};

class Animator : public Component {
  public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Playback speed; 1 is normal.
    float speed = 1.0f;
    // Keep states and triggers while the object is inactive; otherwise the
    // layers return to their entry states when it is disabled.
    bool keepAnimatorStateOnDisable = false;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // A trigger stays set until a transition uses it or it is reset; one the
    // controller does not know is kept and ignored.
    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    bool IsTriggerSet(const std::string& trigger) const { return triggers_.count(trigger) > 0; }

    // Plays a state at once; layer -1 is the first layer that has it.
    // normalizedTime < 0 keeps the time when the state already plays, else
    // starts it from 0. An unknown state is logged and ignored.
    void Play(const std::string& state, int layer = -1, float normalizedTime = -1.0f);

    int layerCount() const { return static_cast<int>(layers_.size()); }
    // -1 when there is no such layer.
    int GetLayerIndex(const std::string& layerName) const;
    std::string GetLayerName(int layer) const;
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool HasState(int layer, const std::string& state) const;
    // 0 when the controller has no clip of that name.
    float GetClipLength(const std::string& clip) const;

    // Advances every layer by seconds (already scaled by the caller).
    void Advance(float seconds);

    // nodes: the model's objects, as Model::Instantiate made them.
    void BindModel(std::shared_ptr<const Model> model, const std::vector<GameObject*>& nodes);
    const Model* model() const { return model_.get(); }
    // Sets the bound model's objects as the layers' states are now.
    void Pose();

  protected:
    void LateUpdate() override;
    void OnDisable() override;
    void OnInstantiated(const InstantiateMap& map) override;

  private:
    struct LayerState {
        int state = -1;
        float time = 0.0f;
        float weight = 1.0f;
    };
    void ResetLayers();
    void FireTransitions();

    void TakeModelLengths();

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const Model> model_;
    std::vector<Ref<GameObject>> nodes_;
    std::vector<GameObject*> posed_;  // nodes_ for the current call
    std::vector<LayerState> layers_;
    std::set<std::string> triggers_;
};

}  // namespace engine
