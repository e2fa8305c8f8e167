#pragma once
// The learner's record: seeded from the packaged "UserData.zip" the first time,
// loaded into memory, saved whole when the courses change it.
#include <functional>
#include <memory>
#include <string>

#include "engine/timing/routine.h"
#include "framework/core/singleton.h"
#include "projects/user_data.h"

class UserManager : public SingletonDontDestroy<UserManager> {
  public:
    static constexpr const char* USER_DATA_FILE = "UserData.json";

    std::shared_ptr<UserData> userData;  // none until loaded

    // Seeds the user data folder when it holds no file of its own (copies set
    // aside as damaged do not count), loads it, then calls onLoadFinish. When the
    // package cannot be read the error is logged and onLoadFinish is not called.
    void InitData(std::function<void()> onLoadFinish);
    // Replaces userData by the file's content. A missing file is a
    // std::runtime_error; a damaged one is set aside and is a FormatError.
    // Either way userData stays as it was.
    void LoadLocalData();
    std::shared_ptr<UserData> GetUserData() const { return userData; }
    // Writes userData whole; false (logged) when there is none or it cannot be written.
    bool Save();

  private:
    engine::Task<> Seed(std::string folder, std::function<void()> onLoadFinish);
};
