// Where the data folder is when nothing chooses it.
#include <gtest/gtest.h>

#include "engine/files/paths.h"
#include "engine/testing/harness.h"
#include "tests/fixtures/scoped_env.h"
#include "tests/fixtures/temp_dir.h"

namespace {

TEST(DataDirTest, WithoutSettingOrDataVariablesItIsBelowTheHomeFolder) {
    engine::test::Harness h;
    fixtures::TempDir home;
    fixtures::ScopedEnv env;
    env.Clear("STORYSTAGE_DATA_DIR");
    env.Clear("XDG_DATA_HOME");
    env.Set("HOME", home.path().string());
    engine::Paths::SetDataDir({});
    EXPECT_EQ(engine::Paths::DataDir(), home.path() / ".local/share/storystage");
    env.Set("XDG_DATA_HOME", "");  // empty counts as unset
    EXPECT_EQ(engine::Paths::DataDir(), home.path() / ".local/share/storystage");
}

}  // namespace
