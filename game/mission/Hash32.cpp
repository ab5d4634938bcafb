/*
 * Hashes in one xor-then-multiply step per UTF-16 unit; empty text yields InitFNV32 itself, marked
 * valid.
 */
#include "game/mission/Hash32.h"

#include "engine/text/Utf.h"

Hash32 Hash32::Compute(std::string_view text) {
    Hash32 result;
    std::uint32_t hash = InitFNV32;
    engine::ForEachUtf16Unit(text, [&hash](char16_t unit) {
        hash ^= static_cast<std::uint32_t>(unit);
        hash *= 16777619u;
    });
    result.hashVal = hash;
    result.IsValid = true;
    return result;
}
