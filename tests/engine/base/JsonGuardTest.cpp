#include <gtest/gtest.h>

#include <string>

#include "engine/base/JsonGuard.h"

namespace {

TEST(JsonGuardTest, FindsOnlyNumbersWithRunawayNegativeExponents) {
    struct Case {
        const char* text;
        bool runaway;
    };
    const Case cases[] = {
        {"[1.5e-2147483640]", true},
        {"[3.4294967600339437e-2147483633, 1]", true},
        {"[1E-1000000000]", true},                    // ten digits, no fraction: refused as well
        {"{\"a\": [0, -1, 2.5e-999999999]}", false},  // nine digits: the reader copes
        {"[1.5e-0000000000001]", false},              // leading zeros do not count
        {"[1.5e+2147483640]", false},                 // the reader refuses this one itself
        {"[-1, -2, -3]", false},
        {"[\"5e-1234567890\"]", false},  // only text
        {"[\"\\\"5e-1234567890\", 7]", false},
        {"[\"\\\"\", 5e-1234567890]", true},  // an escaped quote does not end the string
        {"[1.5e-2147483640", true},           // cut short: still refused
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::json::hasRunawayExponent(c.text), c.runaway) << c.text;
    EXPECT_FALSE(engine::json::hasRunawayExponent(nullptr, 0));
}

TEST(JsonGuardTest, ReadsNoFurtherThanTheGivenLength) {
    const std::string text = "[1.5e-2147483640]";
    EXPECT_FALSE(engine::json::hasRunawayExponent(text.data(), text.find("2147483")));  // "1.5e-" then cut
    EXPECT_FALSE(engine::json::hasRunawayExponent(text.data(), text.size() - 9));
}

}  // namespace
