#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The name hash that keys every designer-name lookup: 32-bit FNV-1a over the text's UTF-16 code
// units, so it matches hashes stored by earlier builds of the game.
class Hash32 {
public:
    // The FNV offset basis.
    static constexpr std::uint32_t InitFNV32 = 2166136261u;

    static Hash32 Compute(std::string_view text);

    std::uint32_t GetHashAsUint() const { return hashVal; }
    // Stores a value read back from storage; leaves IsValid as it is.
    void SetHashFromUint(std::uint32_t value) { hashVal = value; }
    // The unsigned decimal text of the value.
    std::string ToString() const { return std::to_string(hashVal); }
    bool Equals(const Hash32& other) const { return hashVal == other.hashVal; }
    std::int32_t GetHashCode() const { return static_cast<std::int32_t>(hashVal); }

    friend bool operator==(const Hash32& a, const Hash32& b) { return a.hashVal == b.hashVal; }

    std::uint32_t hashVal = 0;
    bool IsValid = false;
};

template <>
struct std::hash<Hash32> {
    std::size_t operator()(const Hash32& h) const noexcept { return h.hashVal; }
};
