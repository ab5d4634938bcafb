#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace Orvane::Platform::Time {

// How one sync of a time source ended.
struct SafeDateTimeClockSyncData {
    bool Success = false;
    std::string Message;
    std::exception_ptr ExceptionData;

    // "SyncData: success = True, message = ..., exception:\n..."
    std::string ToString() const;
};

using SyncObserver = std::function<void(const SafeDateTimeClockSyncData&)>;

// A network time source. Times are UTC Unix milliseconds.
class ISafeDateTimeClock {
public:
    virtual ~ISafeDateTimeClock() = default;
    virtual bool IsReady() const = 0;
    virtual void Sync() = 0;
    virtual int64_t GetServerTime() const = 0;
};

}  // namespace Orvane::Platform::Time
