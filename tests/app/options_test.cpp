/*
 * Feeds argument lists to ParseOptions and checks the result, which carries an error text beside
 * the parsed options. An empty error means the list was accepted. The tests of good lists assert
 * that before they read any value, because frames and seconds are dereferenced without a check of
 * their own.
 */
#include "app/options.h"

#include <gtest/gtest.h>

using app::ParseOptions;

TEST(OptionsTest, ReadsEveryOption) {
    auto r = ParseOptions({"--headless", "--frames", "120", "--seconds", "2.5", "--screen",
                           "2340x1080", "--data-dir", "/tmp/d"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(*r.options.frames, 120);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(r.options.screenWidth, 2340);
    EXPECT_EQ(r.options.screenHeight, 1080);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
}

TEST(OptionsTest, RefusesBadOptionsWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The size rows sit just outside the range: 0 and 16385 are refused here, while 1 and 16384
    // pass in the test below.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames takes a whole number"},
        {{"--frames", "-3"}, "--frames takes a whole number"},
        {{"--seconds", "1,5"}, "--seconds takes a number"},
        {{"--seconds", "-0.5"}, "--seconds takes a number"},
        {{"--screen", "1024"}, "--screen takes WIDTHxHEIGHT"},
        {{"--screen", "0x768"}, "--screen takes WIDTHxHEIGHT"},
        {{"--screen", "1024x0"}, "--screen takes WIDTHxHEIGHT"},
        {{"--screen", "16385x768"}, "--screen takes WIDTHxHEIGHT"},
        {{"--screen", "1024x16385"}, "--screen takes WIDTHxHEIGHT"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--fly"}, "unknown option '--fly'"},
    };
    for (auto& c : cases) {
        auto r = ParseOptions(c.args);
        // The message may stand anywhere in the error. A wrongly accepted list fails too, since an
        // empty error contains none of these texts.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

TEST(OptionsTest, AcceptsTheLimitsOfEachRange) {
    auto r = ParseOptions({"--frames", "0", "--seconds", "0", "--screen", "1x16384"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(*r.options.frames, 0);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 0.0);
    EXPECT_EQ(r.options.screenWidth, 1);
    EXPECT_EQ(r.options.screenHeight, 16384);
}
