#pragma once
// The display the app draws to. Headless runs have no real display, so the
// size is a setting: the start-up takes it from the command line and tests
// set it directly. Screen coordinates are pixels with the origin at the
// bottom left.
namespace engine {

enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

class Screen {
  public:
    static constexpr int DEFAULT_WIDTH = 1024;
    static constexpr int DEFAULT_HEIGHT = 768;

    static int width() { return width_; }
    static int height() { return height_; }
    // Sizes below one pixel are refused (the current size stays); returns
    // whether the size was taken.
    static bool SetResolution(int width, int height);

    // Settings the start-up writes; a headless run only keeps them.
    static inline ScreenOrientation orientation = ScreenOrientation::AutoRotation;
    static inline bool autorotateToPortrait = true;
    static inline bool autorotateToPortraitUpsideDown = true;
    static inline bool autorotateToLandscapeLeft = true;
    static inline bool autorotateToLandscapeRight = true;
    // Frames per second the app aims at; -1 leaves it to the platform.
    static inline int targetFrameRate = -1;

  private:
    static inline int width_ = DEFAULT_WIDTH;
    static inline int height_ = DEFAULT_HEIGHT;
};

}  // namespace engine
