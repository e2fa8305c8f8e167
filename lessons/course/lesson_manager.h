#pragma once
// The interactive catalogue and the courses' progress in the learner's user
// data. The catalogue folder is seeded from the packaged assets the first time
// (the catalogue file and the card pictures of "Preview.zip"); from then on the
// catalogue is read from the data folder. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/timing/routine.h"
#include "framework/core/singleton.h"
#include "lessons/course/lesson_files.h"
#include "projects/user_data.h"

namespace lessons {

class LessonManager : public SingletonDontDestroy<LessonManager> {
  public:
    static constexpr const char* INTERACTIVE_LESSON_CONFIG = "InteractiveLessonConfig.json";

    // Empty until a catalogue is read; replaced whole by every read.
    std::vector<InteractiveLessonListConfig> interactiveLessonListConfigs;

    using OnCatalogue = std::function<void(const std::vector<InteractiveLessonListConfig>&)>;
    // Seeds the catalogue folder when it holds no file, reads the catalogue and
    // hands it to onLoadFinish (at once when nothing needs seeding). When the
    // catalogue cannot be had, onError receives the reason (already logged) and
    // onLoadFinish is not called.
    void InitInteractiveLessonConfig(OnCatalogue onLoadFinish,
                                     std::function<void(const std::string&)> onError = {});
    // Reads the catalogue file; LessonFileError (or std::runtime_error for a
    // missing file) leaves the list as it was. Entries whose lesson id is no
    // plain name are dropped, and an unsafe picture name is cleared (logged).
    void LoadLocalInteractiveLessonConfig();

    // Catalogue lookups answer only for Interactive; packageId is not consulted.
    int GetLessonIndex(LessonType type, const std::string& packageId, const std::string& lessonId);
    // The lesson after lessonId by position; none at the end. An id that is
    // not in the catalogue is followed by the first lesson.
    std::optional<std::string> GetNextLessonId(LessonType type, const std::string& packageId,
                                               const std::string& lessonId);

    // Progress, in the loaded user data (null while none is loaded).
    std::vector<PackageData>* GetTargetPackageList(LessonType type);
    static PackageData* GetPackageData(std::vector<PackageData>* packages, const std::string& id);
    // "" when the package has no current lesson.
    std::string GetCurrentLesson(LessonType type, const std::string& packageId);
    // In memory only. False (logged) while no user data is loaded.
    bool SetCurrentLesson(LessonType type, const std::string& packageId,
                          const std::string& lessonId);
    // Records lessonId as completed, moves the current lesson on and saves;
    // completing a lesson twice changes nothing. A package without a record
    // gets one. False (logged) while no user data is loaded.
    bool LessonCompleted(LessonType type, const std::string& packageId,
                         const std::string& lessonId);
    bool SetCurrentLessonProgress(LessonType type, const std::string& packageId, int progress);
    static std::optional<std::vector<std::string>> GetLessonsCompleted(const PackageData* package);

  private:
    // The package's record, made (and listed) when missing; null while no user
    // data is loaded.
    PackageData* PackageRecord(LessonType type, const std::string& packageId);
    engine::Task<> Seed(std::string folder, OnCatalogue onLoadFinish,
                        std::function<void(const std::string&)> onError);
    // Reads the catalogue; the reason when it cannot (logged).
    std::optional<std::string> TryLoadCatalogue();
};

}  // namespace lessons
