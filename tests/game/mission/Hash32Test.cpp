/*
 * Pins down how text becomes a 32-bit mission hash. The table suite runs texts with known results
 * through Compute and checks value, validity flag and decimal text, with non-ASCII and malformed
 * input showing that UTF-16 units are hashed, not bytes. The other tests cover values set from a
 * stored number, use as a set key, and hashing without heap allocation.
 */
#include "game/mission/Hash32.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <unordered_set>

#include "bench/support/AllocationCounter.h"

namespace {

struct HashCase {
    const char* text;
    std::uint32_t value;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case prints its text and number
// instead of raw bytes.
void PrintTo(const HashCase& c, std::ostream* os) { *os << '"' << c.text << "\" -> " << c.value; }

class Hash32Cases : public ::testing::TestWithParam<HashCase> {};

TEST_P(Hash32Cases, FnvOneAOverUtf16Units) {
    const HashCase c = GetParam();
    const Hash32 h = Hash32::Compute(c.text);
    EXPECT_EQ(h.hashVal, c.value);
    EXPECT_TRUE(h.IsValid);
    EXPECT_EQ(h.ToString(), std::to_string(c.value));
}

// "é" is one UTF-16 unit (0x00E9) but two UTF-8 bytes; "😀" is two surrogate units.
INSTANTIATE_TEST_SUITE_P(Table, Hash32Cases, ::testing::Values(
    HashCase{"", 2166136261u},
    HashCase{"a", 0xE40C292Cu},
    HashCase{"Player", 477166624u},
    HashCase{"XP", 1897133397u},
    HashCase{"Health", 2556511663u},
    HashCase{"StoryCampaign2", 1525287494u},
    HashCase{"\xC3\xA9", (2166136261u ^ 0xE9u) * 16777619u},
    HashCase{"\xC4\x80", 84593183u},  // U+0100 enters as one unit
    HashCase{"\xF0\x9F\x98\x80", ((2166136261u ^ 0xD83Du) * 16777619u ^ 0xDE00u) * 16777619u},
    HashCase{"\xFF", (2166136261u ^ 0xFFFDu) * 16777619u}),  // a malformed byte hashes as U+FFFD
    [](const ::testing::TestParamInfo<HashCase>& info) { return "Hash" + std::to_string(info.param.value); });

TEST(Hash32, StoredValuesKeepValidityAndCompareByValue) {
    Hash32 stored;
    stored.SetHashFromUint(477166624u);
    EXPECT_FALSE(stored.IsValid);
    // Equality looks at the number alone: this stored hash is not marked valid, yet equals the
    // computed one.
    EXPECT_TRUE(stored == Hash32::Compute("Player"));
    EXPECT_TRUE(stored.Equals(Hash32::Compute("Player")));
    EXPECT_NE(stored, Hash32::Compute("player"));

    Hash32 high;
    high.SetHashFromUint(0xFFFFFFFFu);
    EXPECT_EQ(high.GetHashCode(), -1);
    EXPECT_EQ(high.ToString(), "4294967295");
    // The same 32 bits read as signed: 2556511663 - 4294967296 = -1738455633.
    EXPECT_EQ(Hash32::Compute("Health").GetHashCode(), -1738455633);

    std::unordered_set<Hash32> keys{Hash32::Compute("XP"), Hash32::Compute("XP"), Hash32::Compute("Gold")};
    EXPECT_EQ(keys.size(), 2u);
}

TEST(Hash32, ComputesWithoutAllocating) {
    std::string name;
    for (int i = 0; i < 40; ++i) name += "Enemy_\xC3\xA9\xF0\x9F\x98\x80";
    // The window opens after the name is built, so the string's own growth is not counted.
    const alloc_count::Window window;
    const Hash32 h = Hash32::Compute(name);
    EXPECT_EQ(window.Count(), 0u);
    EXPECT_TRUE(h.IsValid);
}

}  // namespace
