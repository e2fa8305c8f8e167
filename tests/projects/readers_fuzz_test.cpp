// A short, seeded fuzz run of every reader of stored data: mutated copies of
// good files must read or fail with the readers' own errors, never crash.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/files/file_util.h"
#include "engine/testing/harness.h"
#include "model/projects/date_time.h"
#include "model/projects/qup_json.h"
#include "projects/user_data.h"
#include "projects/zip_tool.h"
#include "tests/fixtures/mutator.h"
#include "tests/fixtures/temp_dir.h"

namespace {

// Rounds per Fuzz call; the five calls below make 25000 inputs. The zip test sets its own count.
constexpr int kRounds = 5000;

// Mutates `good` afresh each round instead of the previous mutant, so damage doesn't pile up. Only
// FormatError counts as a proper refusal: any other exception leaves the loop and fails the test.
void Fuzz(uint32_t seed, const std::string& good,
          const std::function<void(const std::string&)>& read) {
    fixtures::Mutator mutator(seed);
    for (int i = 0; i < kRounds; ++i) {
        const std::string input = mutator.Mutate(good);
        try {
            read(input);
        } catch (const projects::FormatError&) {
        }
    }
}

// Holds a filled scene, actor, material and audio entry, so mutations can hit nested objects and
// not just the top level.
const char* kProject =
    R"({"id":"p","defaultSceneID":"s","version":"v0","scenesInfo":[{"name":"s","defaultActorID":"",)"
    R"("actors":[{"name":"a","type":"","resName":"Boy","dressName":"","position":{"x":1.5,"y":0.0,)"
    R"("z":-2.0},"rotation":{"x":0.0,"y":180.0,"z":0.0},"scale":{"x":1.0,"y":1.0,"z":1.0},)"
    R"("blockEvents":"<ArrayOfKEvent />","parent":"","parentPoint":"","originScale":{"x":1.0,)"
    R"("y":1.0,"z":1.0},"grabbingScale":{"x":0.0,"y":0.0,"z":0.0},"isBeingPlace":false,)"
    R"("faceType":"IDLE","mouthType":"IDLE"}],"skyboxName":"Sky","terianName":"Grass"}],)"
    R"("materialLib":{"actors":[{"id":0,"name":"c","face":"","mouth":"","hair":"","body":"",)"
    R"("shirt":"","pant":"","shoes":"","headJewelry":"","faceJewelry":"","backJewelry":"",)"
    R"("isNewCreate":false}],"terians":[],"skyboxes":[]},"assetInfo":{"audios":[{"id":"x"}]}})";

TEST(ReadersFuzz, ProjectFile) {
    // Refused mutants throw at the first parse, so the comparison sees only those that read.
    // Writing such a project and reading it back must give an equal one.
    Fuzz(1, kProject, [](const std::string& text) {
        auto info = projects::ParseProjectFile(text);
        EXPECT_EQ(projects::ParseProjectFile(projects::ProjectFileText(info)), info);
    });
}

TEST(ReadersFuzz, ProjectList) {
    // The two times differ in form, one with slashes and one ISO 8601, so both get mutated. Lists
    // that still parse go through the sorting as well.
    Fuzz(2,
         R"({"target":[{"id":"p","name":"n","version":"v0","icon":"p/ProjectsIcon/s.png",)"
         R"("createTime":"2024/3/18 9:05:41","lastEditedTime":"2026-01-02T03:04:05Z"}]})",
         [](const std::string& text) {
             auto list = projects::ParseProjectList(text);
             projects::NewestFirst(list.ToList());
         });
}

TEST(ReadersFuzz, UserData) {
    // Starts from nulls and an empty list beside filled fields. The result is dropped, as only the
    // way a read fails matters here.
    Fuzz(3,
         R"({"userID":"u","nickName":null,"gender":null,"interactiveLesson":[],)"
         R"("newbieLesson":[{"packageId":"n","packageState":0,"currentLessonId":"l",)"
         R"("currentLessonProgress":2,"lessonsCompleted":["a","b"]}]})",
         [](const std::string& text) { projects::ParseUserData(text); });
}

TEST(ReadersFuzz, DateTimes) {
    Fuzz(4, "2024/3/18 9:05:41 PM", [](const std::string& text) { projects::ParseDateTime(text); });
    Fuzz(5, "2026-01-02T03:04:05+01:00",
         [](const std::string& text) { projects::ParseDateTime(text); });
}

TEST(ReadersFuzz, ZipPackages) {
    engine::test::Harness h;  // collects the error lines
    const auto zip = engine::ReadFile(std::filesystem::path(STORYSTAGE_ASSETS_DIR) /
                                      "StreamingAssets/TemplateProjects/DefaultProjects.zip");
    // Stops the test here, since the loop dereferences zip.
    ASSERT_TRUE(zip);
    // Unpacking goes to a child of this folder, so an entry that climbs out, such as "../x", would
    // land beside "target" where the loop can see it.
    fixtures::TempDir outer;
    fixtures::Mutator mutator(6);
    for (int i = 0; i < 300; ++i) {
        const std::string bytes = mutator.Mutate(std::string(zip->begin(), zip->end()));
        // The result is ignored because a mutant may unpack or be refused. No exception is caught
        // here, so one thrown fails the test.
        ZipTool::Unpack(std::vector<uint8_t>(bytes.begin(), bytes.end()), outer.path() / "target");
        // Passes also when nothing was unpacked and the folder is empty; any name other than
        // "target" ends the test.
        for (auto& e : std::filesystem::directory_iterator(outer.path()))
            ASSERT_EQ(e.path().filename(), "target");
        h.ClearLog();
    }
}

}  // namespace
