#pragma once
// The pointer and the keys as the frame sees them. A front end (the window's
// SDL events, or a test) reports what happened between frames; the engine
// takes those reports in at the start of each frame, so every component of a
// frame sees the same state: what is held, what went down or up since the
// last frame, where the pointer is and how far it moved.
//
// The mouse stands in for a finger: while a button is held there is one
// touch, with the phases a touch screen would give it.
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// Printable keys are their lower-case character.
enum class KeyCode {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    BackQuote = '`',
    Alpha0 = '0',
    Alpha9 = '9',
    A = 'a',
    Z = 'z',
    Delete = 127,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    F1 = 282,
    F12 = 293,
};

class Input {
  public:
    // ---- read during a frame ----
    // Screen pixels from the bottom left.
    glm::vec2 mousePosition() const { return position_; }
    glm::vec2 mouseDelta() const { return position_ - lastPosition_; }
    glm::vec2 mouseScrollDelta() const { return scroll_; }
    bool GetMouseButton(PointerButton b) const { return held_[Index(b)]; }
    bool GetMouseButtonDown(PointerButton b) const { return down_[Index(b)]; }
    bool GetMouseButtonUp(PointerButton b) const { return up_[Index(b)]; }

    int touchCount() const { return touch_ ? 1 : 0; }
    // index 0 only (single touch); any other index is a contract error.
    Touch GetTouch(int index) const;

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    // Any key or button went down this frame.
    bool anyKeyDown() const { return !keysDown_.empty() || down_[0] || down_[1] || down_[2]; }

    // ---- reported between frames by the front end ----
    void MovePointer(glm::vec2 screenPosition);
    void PressButton(PointerButton button);
    void ReleaseButton(PointerButton button);
    void Scroll(glm::vec2 delta);
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);

    // Takes in what was reported since the last frame; the engine calls it
    // at the start of each frame.
    void BeginFrame();

  private:
    static int Index(PointerButton b) { return static_cast<int>(b); }

    // The frame's state.
    glm::vec2 position_{0.0f}, lastPosition_{0.0f}, scroll_{0.0f};
    bool held_[3]{}, down_[3]{}, up_[3]{};
    bool touch_ = false;
    TouchPhase touchPhase_ = TouchPhase::Began;
    std::vector<KeyCode> keysHeld_, keysDown_, keysUp_;

    // Reported since the last frame.
    glm::vec2 pendingPosition_{0.0f}, pendingScroll_{0.0f};
    bool pendingHeld_[3]{}, pendingDown_[3]{}, pendingUp_[3]{};
    std::vector<KeyCode> pendingKeysHeld_, pendingKeysDown_, pendingKeysUp_;
};

}  // namespace engine
