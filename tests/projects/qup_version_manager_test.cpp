/*
 * Checks how QupVersionManager links migration steps into a chain, where a file's version enters
 * it, and which input it refuses. StampStep appends its version to the project's id, so the
 * migrated id shows which steps ran and in what order. Managers built without arguments test the
 * app's own chain, while the others get made-up steps through Step.
 */
#include "projects/qup_version_manager.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace {

// A step that records its version in the project's id, so the order shows.
class StampStep : public IMigrate {
  public:
    StampStep(int index, std::string version) : index_(index), version_(std::move(version)) {}
    int index() const override { return index_; }
    std::string currentVersion() const override { return version_; }
    projects::Json Migrate(projects::Json data) override {
        // A missing id counts as empty. With steps v1 and v2, "p" becomes "p>v1>v2".
        data["id"] = data.value("id", std::string()) + ">" + version_;
        data["version"] = version_;
        return data;
    }

  private:
    int index_;
    std::string version_;
};

QupVersionManager::Factory Step(int index, std::string version) {
    // Captures by copy, because the factory is called after Step's parameters are gone.
    return [=] { return std::make_unique<StampStep>(index, version); };
}

TEST(QupVersionManager, TheAppsChainHoldsOnlyTheFirstFormat) {
    engine::Engine engine;
    QupVersionManager manager;
    EXPECT_EQ(manager.head->version, "v0");
    EXPECT_EQ(manager.head->next, nullptr);
    EXPECT_EQ(manager.Migrate(R"({"id":"p","version":"v0"})").id, "p");
}

TEST(QupVersionManager, StepsRunInIndexOrderFromTheFilesVersionOn) {
    // Handed over out of order, so only sorting by index gives v1, v2, v3 behind the head v0.
    QupVersionManager manager({Step(3, "v3"), Step(1, "v1"), Step(2, "v2")});
    std::vector<std::string> chain;
    for (auto link = manager.head; link; link = link->next) chain.push_back(link->version);
    EXPECT_EQ(chain, (std::vector<std::string>{"v0", "v1", "v2", "v3"}));
    struct Case {
        const char* version;
        const char* id;
    };
    // A file skips its own version's step: "v1" starts at v2. The last version and the unknown
    // "v9" run no step and keep their id.
    for (const Case& c :
         {Case{"v0", "p>v1>v2>v3"}, Case{"v1", "p>v2>v3"}, Case{"v3", "p"}, Case{"v9", "p"}}) {
        SCOPED_TRACE(c.version);
        const auto info =
            manager.Migrate(std::string(R"({"id":"p","version":")") + c.version + "\"}");
        EXPECT_EQ(info.id, c.id);
    }
    EXPECT_EQ(manager.FindNextVersion("v1")->version, "v2");
    EXPECT_EQ(manager.FindNextVersion("v3"), nullptr);
    EXPECT_EQ(manager.FindNextVersion("none"), nullptr);
}

TEST(QupVersionManager, EqualIndexesKeepTheirOrderAndEqualVersionsAreRefused) {
    // With equal indexes "b" stays ahead of "a", which a tie broken by name would reverse.
    QupVersionManager manager({Step(1, "b"), Step(1, "a")});
    EXPECT_EQ(manager.head->next->version, "b");
    EXPECT_THROW(QupVersionManager({Step(1, "v1"), Step(2, "v1")}), std::invalid_argument);
}

TEST(QupVersionManager, AFileWithoutAVersionIsAnError) {
    engine::Engine engine;
    QupVersionManager manager;
    // Missing, empty and non-string versions must all end in the same message.
    for (const char* text : {R"({"id":"p"})", R"({"version":""})", R"({"version":3})"}) {
        SCOPED_TRACE(text);
        try {
            manager.Migrate(text);
            ADD_FAILURE();
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "版本信息丢失，请联系产品确定版本信息丢失时容错处理!!!");
        }
    }
    EXPECT_THROW(manager.Migrate("not json"), projects::FormatError);
    // The version is fine here; 1e400 lies beyond the range of a double, so the number alone must
    // fail the read.
    EXPECT_THROW(manager.Migrate(R"({"version":"v0","later":1e400})"), projects::FormatError);
}

}  // namespace
