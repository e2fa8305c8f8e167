#pragma once
// The lobby's start-up. The first entry to the lobby in a run of the app starts
// the app's services, in order; a later entry (back from the creation screen or
// the dress-up room) only brings the lobby back and plays its music again.
// Starting the services a second time would drop what they hold: the
// dispatcher's queue holds the actions that worker threads have posted
// (download completions), and every audio player holds the audio table.
#include <functional>

namespace app {

class Lobby {
  public:
    // Called on every entry to the lobby scene.
    void Enter();
    // Seeds the beginner-lesson projects once, then calls onLoadFinish.
    static void InitQUPData(std::function<void()> onLoadFinish);

  private:
    // The app's start-up, on the first entry.
    void Init();
    // A later entry: the lobby as it was left.
    void ShowAgain();

    bool started_ = false;
};

}  // namespace app
