#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Scrambles a list of numbers into bytes: each number is multiplied by a per-object key, shifted,
// inverted and written as text; the texts are rotated by the key, joined, tagged with a hash and
// the key, and every bit of the result is inverted.
class Encrypt {
public:
    // The range the key is drawn from (both ends included) and the fixed numbers of the scrambling.
    static constexpr std::int32_t KeyMin = 1;
    static constexpr std::int32_t KeyMax = 9;
    static constexpr std::int64_t KeyOffset = 7;
    static constexpr int Shift = 3;
    static constexpr std::uint64_t MaskValue = 18446744073709000000ull;

    Encrypt();
    // With a chosen key, so the output can be reproduced.
    explicit Encrypt(std::int32_t chosenKey);

    void AddInt(std::int32_t value) { AddLong(value); }
    void AddLong(std::int64_t value) { data.push_back(MakeLong(value)); }
    // `ID` is the absolute value of the joined text's hash.
    std::vector<std::uint8_t> RunEncryption(std::int64_t& ID) const;

    std::int32_t Key() const { return key; }

private:
    std::string MakeLong(std::int64_t value) const;

    std::vector<std::string> data;
    std::int32_t key;
    std::string mask;
};
