/*
 * Pins down how integers are narrowed, both from wider C++ types and from JSON numbers. The
 * checked forms answer an out-of-range value with an empty optional, while the clamped forms
 * return the nearest limit and log one warning. A table runs the same JSON text through both
 * forms, and the later tests fix the warning text and the treatment of values that aren't numbers.
 */
#include "engine/core/Narrow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/LogCapture.h"

namespace {

struct JsonCase {
    const char* json;
    std::optional<int32_t> checked;  // none: rejected
    int32_t clamped;
    bool warns;
};

class JsonInt32Cases : public ::testing::TestWithParam<JsonCase> {};

// The log is captured around both calls, so the single warning expected for an out-of-range number
// also shows that the two forms together don't warn twice.
TEST_P(JsonInt32Cases, AreRangeCheckedBeforeTheCast) {
    const JsonCase c = GetParam();
    // The parser stores whole numbers as signed or unsigned 64-bit integers, and those with a
    // fraction or exponent as doubles. The table therefore reaches all three kinds: 1e12 is a
    // double although its value is whole.
    const auto j = nlohmann::json::parse(c.json);
    LogCapture log;
    EXPECT_EQ(engine::JsonIntegerChecked<int32_t>(j), c.checked) << c.json;
    EXPECT_EQ(engine::JsonIntegerClamped<int32_t>(j, "Rank"), c.clamped) << c.json;
    EXPECT_EQ(log.Warnings().size(), c.warns ? 1u : 0u) << c.json;
}

INSTANTIATE_TEST_SUITE_P(Table, JsonInt32Cases, ::testing::Values(
    JsonCase{"7", 7, 7, false},
    JsonCase{"-2147483648", INT32_MIN, INT32_MIN, false},
    JsonCase{"2147483647", INT32_MAX, INT32_MAX, false},
    JsonCase{"2147483648", std::nullopt, INT32_MAX, true},
    JsonCase{"4294967297", std::nullopt, INT32_MAX, true},  // a plain cast gives 1
    JsonCase{"-4294967295", std::nullopt, INT32_MIN, true},  // a plain cast gives 1
    JsonCase{"18446744073709551615", std::nullopt, INT32_MAX, true},
    JsonCase{"2.9", 2, 2, false},  // a fraction is cut toward zero, as a plain read does
    JsonCase{"-2.9", -2, -2, false},
    JsonCase{"1e12", std::nullopt, INT32_MAX, true},
    JsonCase{"-1e12", std::nullopt, INT32_MIN, true}));

TEST(Narrow, TheWarningNamesTheValueAndWhatIsUsedInstead) {
    LogCapture log;
    // Each call misses in its own way: below the signed minimum, negative for an unsigned type,
    // and unsigned above the signed maximum. The messages are compared in call order.
    EXPECT_EQ(engine::NarrowClamped<int32_t>(int64_t{-5000000000}, "Reward amount"), INT32_MIN);
    EXPECT_EQ(engine::NarrowClamped<uint32_t>(int64_t{-1}, "Count"), 0u);
    EXPECT_EQ(engine::NarrowClamped<int64_t>(UINT64_MAX, "Score"), INT64_MAX);
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{
                                  "Reward amount -5000000000 is out of range, -2147483648 is used",
                                  "Count -1 is out of range, 0 is used",
                                  "Score 18446744073709551615 is out of range, 9223372036854775807 is used"}));
}

TEST(Narrow, CheckedFormsRejectEverySignAndWidthMismatch) {
    EXPECT_EQ(engine::NarrowChecked<uint32_t>(int64_t{-1}), std::nullopt);
    // This is 2^32 - 1, the largest value the target holds, so it must be accepted.
    EXPECT_EQ(engine::NarrowChecked<uint32_t>(int64_t{4294967295}), 4294967295u);
    // 2^63 is one more than the largest int64_t; a plain cast would turn it negative.
    EXPECT_EQ(engine::NarrowChecked<int64_t>(uint64_t{1} << 63), std::nullopt);
    EXPECT_EQ(engine::JsonIntegerChecked<uint32_t>(nlohmann::json(-1)), std::nullopt);
    EXPECT_EQ(engine::JsonIntegerChecked<int64_t>(nlohmann::json(9.3e18)), std::nullopt);  // past 2^63
    // Built this way, the JSON value is a string holding a digit, not the number 7, and no
    // conversion is attempted.
    EXPECT_EQ(engine::JsonIntegerChecked<int32_t>(nlohmann::json("7")), std::nullopt);
    EXPECT_EQ(engine::JsonIntegerChecked<int32_t>(nlohmann::json()), std::nullopt);
}

TEST(Narrow, ANonNumberKeepsTheJsonTypeErrorOfAPlainRead) {
    // The clamped form has no nearest limit to offer for a non-number, so it throws where the
    // checked form returns an empty optional.
    EXPECT_THROW(engine::JsonIntegerClamped<int32_t>(nlohmann::json("7"), "Rank"), nlohmann::json::type_error);
    EXPECT_THROW(engine::JsonIntegerClamped<int32_t>(nlohmann::ordered_json::array(), "Rank"),
                 nlohmann::ordered_json::type_error);
}

}  // namespace
