/*
 * Buffers input reports in pending fields and publishes them as one frame's state in BeginFrame.
 * Reports change only the pending side and the queries read only the published side, so answers
 * stay the same until the next BeginFrame. One touch is derived from the first button and the
 * pointer.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
bool Has(const std::vector<KeyCode>& keys, KeyCode key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
void Remove(std::vector<KeyCode>& keys, KeyCode key) {
    keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
}
}  // namespace

Touch Input::GetTouch(int index) const {
    if (index != 0 || !touch_) throw std::out_of_range("no touch at that index");
    return {0, position_, position_ - lastPosition_, touchPhase_};
}

bool Input::GetKey(KeyCode key) const { return Has(keysHeld_, key); }
bool Input::GetKeyDown(KeyCode key) const { return Has(keysDown_, key); }
bool Input::GetKeyUp(KeyCode key) const { return Has(keysUp_, key); }

void Input::MovePointer(glm::vec2 screenPosition) { pendingPosition_ = screenPosition; }

void Input::PressButton(PointerButton button) {
    int i = Index(button);
    // A repeated press without a release is ignored, so holding gives a single down.
    if (pendingHeld_[i]) return;
    pendingHeld_[i] = true;
    pendingDown_[i] = true;
}

void Input::ReleaseButton(PointerButton button) {
    int i = Index(button);
    if (!pendingHeld_[i]) return;
    pendingHeld_[i] = false;
    pendingUp_[i] = true;
}

// Scroll reports add up within a frame, whereas for the pointer the last position wins.
void Input::Scroll(glm::vec2 delta) { pendingScroll_ += delta; }

void Input::PressKey(KeyCode key) {
    if (Has(pendingKeysHeld_, key)) return;
    pendingKeysHeld_.push_back(key);
    pendingKeysDown_.push_back(key);
}

void Input::ReleaseKey(KeyCode key) {
    if (!Has(pendingKeysHeld_, key)) return;
    Remove(pendingKeysHeld_, key);
    pendingKeysUp_.push_back(key);
}

void Input::BeginFrame() {
    // Must come before position_ is overwritten, or every delta would be zero.
    lastPosition_ = position_;
    position_ = pendingPosition_;
    scroll_ = pendingScroll_;
    pendingScroll_ = glm::vec2(0.0f);
    for (int i = 0; i < 3; ++i) {
        // A press and release between two frames shows as both in one frame.
        held_[i] = pendingHeld_[i];
        down_[i] = pendingDown_[i];
        up_[i] = pendingUp_[i];
        pendingDown_[i] = pendingUp_[i] = false;
    }
    // Held keys are copied because they last across frames; the down and up lists are moved out
    // because they count for one frame.
    keysHeld_ = pendingKeysHeld_;
    keysDown_ = std::move(pendingKeysDown_);
    keysUp_ = std::move(pendingKeysUp_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    pendingKeysDown_.clear();
    pendingKeysUp_.clear();

    // The first button stands in for a finger; a press and release between
    // two frames still shows the touch's beginning, then its end.
    if (touch_ && touchPhase_ == TouchPhase::Ended) touch_ = false;
    // Down is tested before held: a quick tap has down set and held clear, giving Began now, Ended
    // next frame and no touch after that.
    if (down_[0]) {
        touch_ = true;
        touchPhase_ = TouchPhase::Began;
    } else if (touch_ && !held_[0]) {
        touchPhase_ = TouchPhase::Ended;
    } else if (touch_) {
        touchPhase_ = position_ != lastPosition_ ? TouchPhase::Moved : TouchPhase::Stationary;
    }
}

}  // namespace engine
