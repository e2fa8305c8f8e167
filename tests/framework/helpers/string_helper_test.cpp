/*
 * Checks the test for empty text, given as pointer, optional or string, and the splitting of a
 * text into lines against a table of inputs.
 */
#include "framework/helpers/string_helper.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

TEST(StringHelperTest, IsEmptyForNoTextAndTheEmptyText) {
    EXPECT_TRUE(StringHelper::IsEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(StringHelper::IsEmpty(""));
    EXPECT_TRUE(StringHelper::IsEmpty(std::optional<std::string>()));
    EXPECT_TRUE(StringHelper::IsEmpty(std::string()));
    EXPECT_FALSE(StringHelper::IsEmpty(" "));
    EXPECT_FALSE(StringHelper::IsEmpty(std::optional<std::string>("ok")));
}

TEST(StringHelperTest, SplitByLine) {
    struct Case {
        std::string data;
        Lines lines;
    };
    // Lines end at \n alone, and \r is dropped wherever it stands, so x\ry becomes xy. Blank text
    // gives one empty line and not an empty list.
    const Case cases[] = {
        {"id,name\r\n1,a\r\n2,b\r\n", {"id,name", "1,a", "2,b"}},
        {"  \n a\n\n b \n\n", {"a", "", " b"}},  // only the whole text is trimmed
        {"one", {"one"}},
        {"x\ry\r\nz", {"xy", "z"}},
        {"", {""}},
        {" \r\n\t", {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(StringHelper::SplitByLine(c.data), c.lines) << c.data;
}
