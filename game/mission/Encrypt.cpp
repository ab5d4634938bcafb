/*
 * Turns added numbers into scrambled text as they arrive, then packs them into bytes on request.
 * The key is fixed at construction because it affects both the scrambling and the later rotation.
 */
#include "game/mission/Encrypt.h"

#include <cstdlib>

#include "game/mission/Hash32.h"
#include "game/mission/Random.h"

Encrypt::Encrypt() : Encrypt(Orvane::Random::Range(KeyMin, KeyMax, true)) {}

Encrypt::Encrypt(std::int32_t chosenKey) : key(chosenKey), mask(std::to_string(MaskValue)) {}

std::string Encrypt::MakeLong(std::int64_t value) const {
    // Unsigned arithmetic: the product and shift wrap instead of overflowing.
    const std::uint64_t scrambled = ~((static_cast<std::uint64_t>(value) * static_cast<std::uint64_t>(key + KeyOffset))
                                      << Shift);
    const std::string text = std::to_string(scrambled);
    std::size_t same = 0;
    while (same < text.size() && same < mask.size() && text[same] == mask[same]) ++same;
    // Drops the leading digits shared with the mask. With key 1, value 1 becomes 1 * 8 << 3 = 64,
    // inverted to 18446744073709551551, which leaves "551551".
    return text.substr(same);
}

std::vector<std::uint8_t> Encrypt::RunEncryption(std::int64_t& ID) const {
    const std::size_t count = data.size();
    // Key 5 with three entries starts at 2, giving the order 2, 0, 1. The zero check avoids a
    // modulo by zero.
    const std::size_t start = count == 0 ? 0 : static_cast<std::size_t>(key) % count;
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += data[(start + i) % count];
        text += '|';
    }
    // The hash covers only the joined entries, so it must be taken before the key and ID are
    // appended.
    ID = std::llabs(static_cast<std::int64_t>(Hash32::Compute(text).GetHashCode()));
    text += std::to_string(key) + "." + std::to_string(ID);
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    for (auto& b : bytes) b = static_cast<std::uint8_t>(~b);
    return bytes;
}
