/*
 * Loads the interactive lesson catalogue and records course progress in the learner's user data. A
 * folder without files is first filled by a detached coroutine, which then uses the same loader as
 * a folder already filled; in both cases the result reaches the caller through callbacks. The
 * progress setters share one path: they pick the package list for the lesson type, find or make
 * the package's record in it and change that record in place. Completing an interactive lesson
 * joins the two halves, because the next lesson is looked up in the catalogue; while none has been
 * read, the current lesson stays as it was.
 */
#include "lessons/course/lesson_manager.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/files/file_util.h"
#include "projects/path_helper.h"
#include "projects/user_manager.h"
#include "projects/zip_tool.h"
#include "stage/helpers/engine_helper.h"

namespace fs = std::filesystem;

namespace lessons {

namespace {

constexpr const char* kPackagedFolder = "InteractiveLessonConfig/";

// Only regular files directly in the folder count; subfolders are not entered. Errors go to ec
// instead of being thrown, so a folder that does not exist gives an iterator equal to end and the
// answer false, which sends the caller into seeding.
bool HoldsAFile(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) return true;
    }
    return false;
}

}  // namespace

void LessonManager::InitInteractiveLessonConfig(OnCatalogue onLoadFinish,
                                                std::function<void(const std::string&)> onError) {
    const std::string folder = PathHelper::InteractiveLessonConfigPath();
    if (!HoldsAFile(folder)) {
        // The task can outlive this call, so the folder and both callbacks are passed by value and
        // live in the coroutine's own frame.
        Seed(folder, std::move(onLoadFinish), std::move(onError)).Detach();
        return;
    }
    if (std::optional<std::string> failure = TryLoadCatalogue()) {
        if (onError) onError(*failure);
        return;
    }
    // The callback gets a reference to the member itself, which the next read replaces; a receiver
    // that needs the entries later must copy them.
    if (onLoadFinish) onLoadFinish(interactiveLessonListConfigs);
}

// The pictures first, the catalogue last: a catalogue file on disk then means
// that the seed ran to its end, and a seed broken off is simply run again.
engine::Task<> LessonManager::Seed(std::string folder, OnCatalogue onLoadFinish,
                                   std::function<void(const std::string&)> onError) {
    // The manager can be destroyed while the coroutine is suspended, so self is tested after each
    // co_await and before any member is touched. On that exit neither callback runs.
    engine::Ref<LessonManager> self(this);
    auto fail = [&](const std::string& why) {
        if (onError) onError(why);
    };
    engine::Task<bool> unpack =
        ZipTool::UnpackStreamingAsset(std::string(kPackagedFolder) + "Preview.zip", folder);
    const bool unpacked = co_await unpack;
    if (!self) co_return;
    if (!unpacked) {
        fail("the lesson pictures cannot be unpacked");
        co_return;
    }
    bool written = false;
    // The captured locals live in the coroutine frame, which is still there while the read is
    // awaited. The flag stays false when this callback is never called as well as when the file
    // cannot be written, so one test after the await covers both.
    std::function<void(const engine::StreamingAssetRequest&)> write =
        [&](const engine::StreamingAssetRequest& request) {
            written = engine::WriteFileAtomically(fs::path(folder) / INTERACTIVE_LESSON_CONFIG,
                                                  request.text());
        };
    engine::Task<> read = Util::EngineHelper::LoadFromStreamingAsset(
        std::string(kPackagedFolder) + INTERACTIVE_LESSON_CONFIG, write);
    co_await read;
    if (!self) co_return;
    if (!written) {
        fail("the lesson catalogue cannot be read");
        co_return;
    }
    if (std::optional<std::string> failure = self->TryLoadCatalogue()) {
        fail(*failure);
        co_return;
    }
    if (onLoadFinish) onLoadFinish(self->interactiveLessonListConfigs);
}

// Turns the loader's exceptions into a return value, where nullopt means success. Only
// std::runtime_error and types derived from it are caught here; anything else passes on to the
// caller.
std::optional<std::string> LessonManager::TryLoadCatalogue() {
    try {
        LoadLocalInteractiveLessonConfig();
        return std::nullopt;
    } catch (const std::runtime_error& error) {
        engine::Log::Error("The lesson catalogue cannot be read: {}", error.what());
        return error.what();
    }
}

void LessonManager::LoadLocalInteractiveLessonConfig() {
    const fs::path file =
        fs::path(PathHelper::InteractiveLessonConfigPath()) / INTERACTIVE_LESSON_CONFIG;
    std::optional<std::string> text = engine::ReadTextFile(file);
    if (!text) throw std::runtime_error("missing " + file.string());
    std::vector<InteractiveLessonListConfig> read = ParseInteractiveCatalogue(*text);
    // Entries gather here and reach the member only in the last step, so an exception from reading
    // or parsing cannot leave a half-filled catalogue.
    std::vector<InteractiveLessonListConfig> kept;
    for (InteractiveLessonListConfig& entry : read) {
        if (!IsPlainName(entry.lessonId)) {
            engine::Log::Error("Catalogue entry {}: the lesson id \"{}\" is no plain name; skipped",
                               entry.index, entry.lessonId);
            continue;
        }
        // The picture is optional, unlike the id: an empty name is accepted as it is, and a bad
        // one costs the entry its picture but not its place in the list.
        if (!entry.preview.empty() && !IsPlainName(entry.preview)) {
            engine::Log::Error(
                "Catalogue entry {}: the picture \"{}\" is no plain name; none shown", entry.index,
                entry.preview);
            entry.preview.clear();
        }
        kept.push_back(std::move(entry));
    }
    interactiveLessonListConfigs = std::move(kept);
}

// The number returned is the entry's own index field. -1 stands both for an unknown id and for a
// type that has no catalogue.
int LessonManager::GetLessonIndex(LessonType type, const std::string&,
                                  const std::string& lessonId) {
    if (type != LessonType::Interactive) return -1;
    for (const InteractiveLessonListConfig& entry : interactiveLessonListConfigs) {
        if (entry.lessonId == lessonId) return entry.index;
    }
    return -1;
}

std::optional<std::string> LessonManager::GetNextLessonId(LessonType type,
                                                          const std::string& packageId,
                                                          const std::string& lessonId) {
    if (type != LessonType::Interactive) return std::nullopt;
    // An unknown id gives -1 + 1 = 0, hence the first lesson. With three lessons, index 2 gives 3,
    // which is past the end and yields nothing; so does 0 in an empty catalogue.
    const int next = GetLessonIndex(type, packageId, lessonId) + 1;
    if (next < 0 || next >= static_cast<int>(interactiveLessonListConfigs.size()))
        return std::nullopt;
    return interactiveLessonListConfigs[next].lessonId;
}

// The pointer leads into the loaded user data, not to a copy, so edits through it count, and it
// must not be kept after that data is replaced.
std::vector<PackageData>* LessonManager::GetTargetPackageList(LessonType type) {
    std::shared_ptr<UserData> data = UserManager::GetInstance()->userData;
    if (!data) return nullptr;
    std::optional<std::vector<PackageData>>* list = nullptr;
    if (type == LessonType::Newbie)
        list = &data->newbieLesson;
    else if (type == LessonType::Interactive)
        list = &data->interactiveLesson;
    else
        return nullptr;
    // A learner without a list gets an empty one even when the caller only reads, so callers have
    // just two cases to handle: null or a list.
    if (!*list) list->emplace();
    return &**list;
}

PackageData* LessonManager::GetPackageData(std::vector<PackageData>* packages,
                                           const std::string& id) {
    if (!packages) return nullptr;
    for (PackageData& package : *packages) {
        if (package.packageId == id) return &package;
    }
    return nullptr;
}

// Adding a record may move the vector's storage, so PackageData pointers obtained earlier must not
// be used after this call. Null also results for types other than Newbie and Interactive.
PackageData* LessonManager::PackageRecord(LessonType type, const std::string& packageId) {
    std::vector<PackageData>* packages = GetTargetPackageList(type);
    if (!packages) {
        engine::Log::Error("No learner's data is loaded; the course progress is not kept");
        return nullptr;
    }
    if (PackageData* found = GetPackageData(packages, packageId)) return found;
    PackageData made;
    made.packageId = packageId;
    packages->push_back(std::move(made));
    return &packages->back();
}

std::string LessonManager::GetCurrentLesson(LessonType type, const std::string& packageId) {
    // Looks the package up without PackageRecord, so asking adds no record; a null list passes
    // through and ends as the empty string.
    PackageData* package = GetPackageData(GetTargetPackageList(type), packageId);
    return package && package->currentLessonId ? *package->currentLessonId : std::string();
}

bool LessonManager::SetCurrentLesson(LessonType type, const std::string& packageId,
                                     const std::string& lessonId) {
    PackageData* package = PackageRecord(type, packageId);
    if (!package) return false;
    package->currentLessonId = lessonId;
    return true;
}

bool LessonManager::LessonCompleted(LessonType type, const std::string& packageId,
                                    const std::string& lessonId) {
    PackageData* package = PackageRecord(type, packageId);
    if (!package) return false;
    std::optional<std::vector<std::string>>& completed = package->lessonsCompleted;
    // This return comes before the current lesson is moved. Otherwise replaying the first lesson
    // after finishing three would set the learner back to the second.
    if (completed && std::find(completed->begin(), completed->end(), lessonId) != completed->end())
        return true;
    if (!completed) completed.emplace();
    completed->push_back(lessonId);
    // Only Interactive lessons have a successor here. For other types, and after the last lesson,
    // currentLessonId keeps its value.
    if (std::optional<std::string> next = GetNextLessonId(type, packageId, lessonId))
        package->currentLessonId = *next;
    return UserManager::GetInstance()->Save();
}

bool LessonManager::SetCurrentLessonProgress(LessonType type, const std::string& packageId,
                                             int progress) {
    PackageData* package = PackageRecord(type, packageId);
    if (!package) return false;
    package->currentLessonProgress = progress;
    // The new value stays in memory even when saving fails, so false can mean either that there
    // was no record to write to or that the save failed.
    return UserManager::GetInstance()->Save();
}

// Hands out a copy, so changes to it do not reach the record. No value means a null package or one
// whose list of completed lessons was never made.
std::optional<std::vector<std::string>> LessonManager::GetLessonsCompleted(
    const PackageData* package) {
    if (!package) return std::nullopt;
    return package->lessonsCompleted;
}

}  // namespace lessons
