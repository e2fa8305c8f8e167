#pragma once
// The display the app draws to. Headless runs have no real display, so the
// size is a setting of the engine: the start-up takes it from the command line
// and tests set it directly. Screen coordinates are pixels with the origin at
// the bottom left. The static calls reach the current engine's screen.
namespace engine {

enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

// Settings the start-up writes; a headless run only keeps them.
struct ScreenSettings {
    ScreenOrientation orientation = ScreenOrientation::AutoRotation;
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;
    // Frames per second the app aims at; -1 leaves it to the platform.
    int targetFrameRate = -1;
};

class Screen {
  public:
    static constexpr int DEFAULT_WIDTH = 1024;
    static constexpr int DEFAULT_HEIGHT = 768;

    static int width();
    static int height();
    // Sizes below one pixel are refused (the current size stays); returns
    // whether the size was taken.
    static bool SetResolution(int width, int height);
    static ScreenSettings& settings();
};

// One engine's screen.
struct ScreenState {
    int width = Screen::DEFAULT_WIDTH;
    int height = Screen::DEFAULT_HEIGHT;
    ScreenSettings settings;
};

}  // namespace engine
