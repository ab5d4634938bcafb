/*
 * Supplies new identifiers and the current time. An identifier is sixteen random bytes with a few
 * fixed bits, written as hexadecimal; both time methods read the engine clock.
 */
#include "Runtime/Core/Utilities/Generators.h"

#include <openssl/rand.h>

#include <array>
#include <random>

#include "engine/loop/Clock.h"

namespace Orvane::Platform {

std::string GuidGenerator::GenerateId() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        // The system's entropy source is the fallback when the library's generator is unavailable.
        std::random_device device;
        for (auto& b : bytes) b = static_cast<unsigned char>(device());
    }
    // Only the high four bits are replaced: a byte 0xAB becomes 0x4B, so the third group starts
    // with 4.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The index counts bytes, not characters: the hyphen before byte 4 follows eight digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 0x0F];
    }
    return out;
}

std::chrono::system_clock::time_point DateGenerator::Now() {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(engine::Clock::UtcNowMilliseconds()));
}

std::int64_t DateGenerator::NowUnixTimeInSeconds() { return engine::Clock::UtcNowSeconds(); }

}  // namespace Orvane::Platform
