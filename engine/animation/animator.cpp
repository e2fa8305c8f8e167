/*
 * Parses animator controllers from JSON and runs them as per-layer state machines that can pose a
 * model. Parse rejects any state name that does not resolve, so the runtime methods use FindState
 * results as indices without checking them again. layers_ runs parallel to the controller's
 * layers, and SetController rebuilds it whenever the controller changes. On a frame, LateUpdate
 * advances the clocks, then lets triggers move layers to new states, then poses the model from the
 * result. Controllers that Load returns are shared, so lengths taken from a model go into a
 * private copy.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/files/file_util.h"
#include "engine/files/resources.h"

namespace engine {

int AnimatorControllerLayer::FindState(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

namespace {

using nlohmann::json;

// An absent key gives the fallback, but a present key of the wrong type throws. Parse catches that
// and turns it into its error text.
std::string Text(const json& j, const char* key, const std::string& fallback = "") {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not a text");
    return it->get<std::string>();
}

float Number(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) throw std::runtime_error(std::string("\"") + key + "\" is not a number");
    return it->get<float>();
}

// Reads the states first and checks the names that refer to them afterwards, so "next" may name a
// state further down the list. Any problem throws, which rejects the whole controller, not just
// this layer.
AnimatorControllerLayer ParseLayer(const json& j) {
    if (!j.is_object()) throw std::runtime_error("a layer is not an object");
    AnimatorControllerLayer layer;
    layer.name = Text(j, "name");
    layer.defaultWeight = Number(j, "weight", 1.0f);
    const json& states = j.value("states", json::array());
    if (!states.is_array() || states.empty())
        throw std::runtime_error("layer \"" + layer.name + "\" has no states");
    for (const auto& s : states) {
        if (!s.is_object()) throw std::runtime_error("a state is not an object");
        AnimatorControllerState state;
        state.name = Text(s, "name");
        if (state.name.empty()) throw std::runtime_error("a state has no name");
        // FindState returns the first match, so a second state of the same name could never be
        // reached.
        if (layer.FindState(state.name) >= 0)
            throw std::runtime_error("state \"" + state.name + "\" appears twice");
        state.clip = Text(s, "clip", state.name);
        state.length = Number(s, "length", 0.0f);
        if (state.length < 0.0f)
            throw std::runtime_error("state \"" + state.name + "\" has a negative length");
        auto loop = s.find("loop");
        // A missing "loop" means true. A value that is not a boolean counts as false here instead
        // of throwing.
        state.loop = loop == s.end() || (loop->is_boolean() && loop->get<bool>());
        state.next = Text(s, "next");
        layer.states.push_back(std::move(state));
    }
    // front() is valid because an empty state list was refused above.
    layer.entry = Text(j, "entry", layer.states.front().name);
    auto known = [&](const std::string& name) {
        if (layer.FindState(name) < 0) throw std::runtime_error("unknown state \"" + name + "\"");
    };
    known(layer.entry);
    for (const auto& s : layer.states)
        if (!s.next.empty()) known(s.next);
    for (const auto& t : j.value("transitions", json::array())) {
        if (!t.is_object()) throw std::runtime_error("a transition is not an object");
        AnimatorTransition transition{Text(t, "from"), Text(t, "trigger"), Text(t, "to")};
        if (transition.trigger.empty()) throw std::runtime_error("a transition has no trigger");
        if (!transition.from.empty()) known(transition.from);
        // "to" has no exemption for an empty name, unlike "from". No state can have an empty name,
        // so a transition without a target is refused here.
        known(transition.to);
        layer.transitions.push_back(std::move(transition));
    }
    return layer;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Parse(const std::string& text,
                                                              const std::string& name,
                                                              std::string* error) {
    // The JSON library's own exceptions derive from std::exception too, so bad syntax and the
    // checks in ParseLayer end in the same catch.
    try {
        json root = json::parse(text);
        if (!root.is_object() || !root.contains("layers") || !root["layers"].is_array() ||
            root["layers"].empty())
            throw std::runtime_error("no layers");
        auto controller = std::make_shared<AnimatorController>();
        controller->name = name;
        for (const auto& l : root["layers"]) controller->layers.push_back(ParseLayer(l));
        for (const auto& layer : controller->layers)
            for (const auto& state : layer.states) {
                auto& clips = controller->animationClips;
                // The first state to name a clip decides its listed length: if two states play
                // "walk" with lengths 1 and 2, the clip is listed with 1.
                bool listed = std::any_of(clips.begin(), clips.end(),
                                          [&](const auto& c) { return c.name == state.clip; });
                if (!listed) clips.push_back({state.clip, state.length});
            }
        return controller;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

namespace fs = std::filesystem;

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
    // Every actor loads several controllers; a controller never changes once
    // read, so all share the one parsed from the file.
    static const Resources::Kind kind{
        typeid(AnimatorController),
        {".txt", ".json", ".csv", ".xml", ".bytes"},
        [](const fs::path& file) -> std::shared_ptr<void> {
            auto text = ReadTextFile(file);
            if (!text) return nullptr;
            std::string error;
            auto controller = Parse(*text, file.stem().string(), &error);
            if (!controller) Log::Error("animator controller {}: {}", file.string(), error);
            return controller;
        }};
    auto controller = Resources::Load<AnimatorController>(path, kind);
    // A file that was found but did not parse has already been logged by the loader above. The
    // message here is for a path with no text asset at all.
    if (!controller && !Resources::Load<TextAsset>(path))
        Log::Error("animator controller not found: {}", path);
    return controller;
}

// ---- Animator ----

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

// Layers start over at their entry states with default weights, and pending triggers are dropped.
// With a model already bound, controller_ becomes a retimed copy, so controller() may then differ
// from the pointer passed in.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    TakeModelLengths();
    triggers_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const auto& layer : controller_->layers)
        layers_.push_back({-1, 0.0f, layer.defaultWeight});
    ResetLayers();
}

// Resets state and time but leaves weights alone, so a weight set by SetLayerWeight survives a
// disable.
void Animator::ResetLayers() {
    for (size_t i = 0; i < layers_.size(); ++i) {
        const auto& layer = controller_->layers[i];
        layers_[i].state = layer.FindState(layer.entry);
        layers_[i].time = 0.0f;
    }
}

void Animator::SetTrigger(const std::string& trigger) { triggers_.insert(trigger); }
void Animator::ResetTrigger(const std::string& trigger) { triggers_.erase(trigger); }

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (layer < 0) {
        // If no layer has the state, layer stays negative, HasState refuses it, and the call ends
        // in the warning below.
        for (int i = 0; i < layerCount() && layer < 0; ++i)
            if (HasState(i, state)) layer = i;
    }
    if (!HasState(layer, state)) {
        Log::Warning("animator of {}: no state \"{}\"", gameObject() ? gameObject()->name : "?",
                     state);
        return;
    }
    auto& current = layers_[layer];
    int index = controller_->layers[layer].FindState(state);
    if (normalizedTime < 0.0f) {
        if (current.state == index) return;
        normalizedTime = 0.0f;
    }
    current.state = index;
    // Layer time is kept in seconds: starting a 1.2 s state at 0.5 sets it to 0.6.
    current.time = normalizedTime * controller_->layers[layer].states[index].length;
}

int Animator::GetLayerIndex(const std::string& layerName) const {
    for (int i = 0; i < layerCount(); ++i)
        if (controller_->layers[i].name == layerName) return i;
    return -1;
}

std::string Animator::GetLayerName(int layer) const {
    return layer >= 0 && layer < layerCount() ? controller_->layers[layer].name : "";
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < layerCount()) layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const auto& current = layers_[layer];
    const auto& state = controller_->layers[layer].states[current.state];
    // A looping state's time is not wrapped, so 3 s into a 2 s loop reads 1.5. A state of zero
    // length reads as finished, which also avoids dividing by zero.
    float normalized = state.length > 0.0f ? current.time / state.length : 1.0f;
    return {state.name, normalized, state.length, state.loop};
}

bool Animator::HasState(int layer, const std::string& state) const {
    return layer >= 0 && layer < layerCount() && controller_->layers[layer].FindState(state) >= 0;
}

float Animator::GetClipLength(const std::string& clip) const {
    if (!controller_) return 0.0f;
    for (const auto& c : controller_->animationClips)
        if (c.name == clip) return c.length;
    return 0.0f;
}

// Moves layer clocks and follows "next" links, but neither fires triggers nor poses the model.
void Animator::Advance(float seconds) {
    for (size_t i = 0; i < layers_.size(); ++i) {
        const auto& layer = controller_->layers[i];
        auto& current = layers_[i];
        current.time += seconds;
        // A bounded walk along "next": a chain of zero-length states must end.
        for (size_t hops = 0; hops <= layer.states.size(); ++hops) {
            const auto& state = layer.states[current.state];
            if (state.loop || current.time < state.length) break;
            if (state.next.empty()) {
                // Holding the time at the length keeps the layer on the last frame and its
                // normalized time at 1.
                current.time = state.length;
                break;
            }
            // The overshoot carries into the next state: a 1.2 s state that reaches 1.3 s leaves
            // its successor at 0.1 s, so chained clips lose no time.
            current.time -= state.length;
            current.state = layer.FindState(state.next);
        }
    }
}

// A layer takes at most one transition per call, the first in file order whose trigger is set and
// whose "from" fits. A trigger that no layer can use yet stays set for a later frame.
void Animator::FireTransitions() {
    std::set<std::string> used;
    for (size_t i = 0; i < layers_.size(); ++i) {
        const auto& layer = controller_->layers[i];
        auto& current = layers_[i];
        const std::string& now = layer.states[current.state].name;
        for (const auto& t : layer.transitions) {
            if (!triggers_.count(t.trigger) || (!t.from.empty() && t.from != now)) continue;
            current.state = layer.FindState(t.to);
            current.time = 0.0f;
            used.insert(t.trigger);
            break;
        }
    }
    // Used triggers are erased only after the last layer has been served, so one trigger can move
    // several layers in the same frame.
    for (const auto& t : used) triggers_.erase(t);
}

void Animator::LateUpdate() {
    if (!controller_) return;
    Advance(static_cast<float>(GameTime().deltaTime) * speed);
    // Firing after Advance means a state entered by a trigger is posed at time 0 in this frame,
    // not already a step into its clip.
    FireTransitions();
    Pose();
}

void Animator::BindModel(std::shared_ptr<const Model> model,
                         const std::vector<GameObject*>& nodes) {
    model_ = std::move(model);
    nodes_.assign(nodes.begin(), nodes.end());
    TakeModelLengths();
    // Poses at once, so the objects do not wait for the next LateUpdate to take the current
    // state's pose.
    Pose();
}

// The controller as the model times it: a copy whose states and clips last
// as long as the model's clips of their names.
void Animator::TakeModelLengths() {
    // Both SetController and BindModel call this, so controller and model may arrive in either
    // order; the work happens once both are there.
    if (!controller_ || !model_) return;
    auto timed = std::make_shared<AnimatorController>(*controller_);
    for (auto& layer : timed->layers)
        for (auto& state : layer.states)
            if (const Model::Clip* clip = model_->FindClip(state.clip)) state.length = clip->length;
    for (auto& clip : timed->animationClips)
        if (const Model::Clip* found = model_->FindClip(clip.name)) clip.length = found->length;
    controller_ = std::move(timed);
}

// Starts from the rest pose, so nothing is left over from the previous frame's clips, then applies
// layers in order. Weight only switches a layer on or off here: 0.3 poses the same as 1.
void Animator::Pose() {
    if (!controller_ || !model_) return;
    posed_.clear();
    for (const auto& node : nodes_) posed_.push_back(node.get());
    model_->RestPose(posed_);
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i].weight <= 0.0f || layers_[i].state < 0) continue;
        const auto& state = controller_->layers[i].states[layers_[i].state];
        const Model::Clip* clip = model_->FindClip(state.clip);
        if (!clip) continue;
        float time = layers_[i].time;
        // Advance lets a loop's time run on, so it is wrapped here: 5 s into a 2 s clip samples at
        // 1 s.
        if (state.loop && clip->length > 0.0f) time = std::fmod(time, clip->length);
        Model::SampleClip(*clip, time, posed_);
    }
}

void Animator::OnInstantiated(const InstantiateMap& map) {
    // Points a copied animator at the copy's own objects; otherwise it would go on posing those of
    // the original.
    for (auto& node : nodes_) node = map.Remap(node);
}

void Animator::OnDisable() {
    if (keepAnimatorStateOnDisable || !controller_) return;
    triggers_.clear();
    ResetLayers();
}

}  // namespace engine
