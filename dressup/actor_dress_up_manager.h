#pragma once
// The dresser of the creation and dress-up scenes. For now it seeds the
// dress-up folder from the packaged "Config.zip" the first time it is needed.
#include <functional>

#include "engine/timing/routine.h"
#include "framework/core/singleton.h"

class ActorDressUpManager : public Singleton<ActorDressUpManager> {
  public:
    static constexpr const char* SEED_PACKAGE = "DressUpConfig/Config.zip";

    // Calls onLoadFinish at once when the dress-up folder holds a file of its own
    // (copies set aside as damaged do not count); otherwise first unpacks the
    // package into it, on a later frame. A package that cannot be read or
    // unpacked is logged and onLoadFinish is not called.
    void InitData(std::function<void()> onLoadFinish);

  private:
    engine::Task<> Seed(std::string folder, std::function<void()> onLoadFinish);
    int pendingLoads_ = 0;
};
