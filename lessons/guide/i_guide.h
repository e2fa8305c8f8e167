#pragma once
// One step of a guided lesson. The runner starts the steps one after the
// other and waits for each to report that it is done.
#include <functional>

namespace lessons {

class IGuide {
  public:
    virtual ~IGuide() = default;
    // Begins the step; onFinish is called once, when the step is done.
    virtual void Start(std::function<void()> onFinish) = 0;
    // Ends the step now; reActiveUI says whether the creation screen's
    // controls come back (true) or stay hidden (false).
    virtual void Finish(bool reActiveUI) = 0;
};

}  // namespace lessons
