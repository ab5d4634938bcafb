#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace Orvane::Platform {

class IIdGenerator {
public:
    virtual ~IIdGenerator() = default;
    virtual std::string GenerateId() = 0;
};

// Random version-4 GUIDs: 36 characters of lower-case hexadecimal, 8-4-4-4-12.
class GuidGenerator : public IIdGenerator {
public:
    std::string GenerateId() override;
};

class IDateGenerator {
public:
    virtual ~IDateGenerator() = default;
    // The current instant (UTC, zero offset).
    virtual std::chrono::system_clock::time_point Now() = 0;
    virtual std::int64_t NowUnixTimeInSeconds() = 0;
};

// The device clock (the engine clock, which tests replace).
class DateGenerator : public IDateGenerator {
public:
    std::chrono::system_clock::time_point Now() override;
    std::int64_t NowUnixTimeInSeconds() override;
};

}  // namespace Orvane::Platform
