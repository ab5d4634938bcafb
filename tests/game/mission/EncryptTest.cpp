#include "game/mission/Encrypt.h"

#include <gtest/gtest.h>

#include <string>

#include "game/mission/Hash32.h"

namespace {

std::string Decode(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (const auto b : bytes) text += static_cast<char>(static_cast<std::uint8_t>(~b));
    return text;
}

TEST(Encrypt, RotatesByTheKeyAndTagsTheHashAndKey) {
    Encrypt scrambler(4);
    scrambler.AddInt(1);
    scrambler.AddLong(2);
    scrambler.AddInt(-1);
    std::int64_t id = 0;
    const std::string text = Decode(scrambler.RunEncryption(id));

    // ~(v * (4 + 7) << 3) as unsigned text, less the leading digits it shares with the mask.
    const auto piece = [](std::uint64_t v) {
        std::string t = std::to_string(~((v * 11u) << 3));
        const std::string mask = std::to_string(Encrypt::MaskValue);
        std::size_t same = 0;
        while (same < t.size() && same < mask.size() && t[same] == mask[same]) ++same;
        return t.substr(same);
    };
    // Key 4 over three texts starts at index 1.
    const std::string joined = piece(2) + "|" + piece(static_cast<std::uint64_t>(-1)) + "|" + piece(1) + "|";
    const std::int64_t expectedId = std::llabs(static_cast<std::int64_t>(Hash32::Compute(joined).GetHashCode()));
    EXPECT_EQ(id, expectedId);
    EXPECT_EQ(text, joined + "4." + std::to_string(expectedId));
    EXPECT_EQ(piece(1), "551527");  // 18446744073709551527 against the mask 18446744073709000000
}

TEST(Encrypt, EmptyListAndDrawnKey) {
    std::int64_t id = -1;
    // The empty text hashes to the offset basis, 2166136261, or -2128831035 as a signed value.
    EXPECT_EQ(Decode(Encrypt(3).RunEncryption(id)), "3.2128831035");
    EXPECT_EQ(id, 2128831035);
    for (int i = 0; i < 20; ++i) {
        const Encrypt drawn;
        EXPECT_GE(drawn.Key(), Encrypt::KeyMin);
        EXPECT_LE(drawn.Key(), Encrypt::KeyMax);
    }
}

}  // namespace
