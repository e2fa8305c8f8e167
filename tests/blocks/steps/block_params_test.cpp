// Numbers as blocks read them: short decimals take a quick way, which must
// give the very float the general reader gives, and anything else is still
// refused or read in full.
#include "blocks/steps/block_params.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>

namespace {

float Reference(const std::string& text) {
    float value = 0.0f;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

TEST(BlockNumberTest, ShortDecimalsAreTheFloatsTheGeneralReaderGives) {
    std::mt19937 random(7);
    for (int i = 0; i < 200'000; ++i) {
        // Up to seven digits with the point anywhere among them, or none.
        const int digits = 1 + static_cast<int>(random() % 7);
        std::string text = random() % 4 == 0 ? "-" : "";
        const int point = static_cast<int>(random() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point && d > 0) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        ASSERT_EQ(std::bit_cast<uint32_t>(BlockParams::ParseFloat(text)),
                  std::bit_cast<uint32_t>(Reference(text)))
            << text;
    }
}

TEST(BlockNumberTest, OtherFormsAreReadInFullOrRefused) {
    struct Case {
        const char* text;
        float value;
    };
    for (const Case& c : std::initializer_list<Case>{{"12345678", 12345678.0f},
                                                     {"0.123456789", 0.123456789f},
                                                     {"1e3", 1000.0f},
                                                     {"-0", -0.0f},
                                                     {".5", 0.5f},
                                                     {"5.", 5.0f}}) {
        EXPECT_EQ(std::bit_cast<uint32_t>(BlockParams::ParseFloat(c.text)),
                  std::bit_cast<uint32_t>(c.value))
            << c.text;
    }
    for (const char* bad : {"", "-", ".", "1.2.3", "1,5", "+1", " 1", "1 ", "inf", "nan", "1e99"})
        EXPECT_THROW(BlockParams::ParseFloat(bad), std::invalid_argument) << '"' << bad << '"';
}

}  // namespace
