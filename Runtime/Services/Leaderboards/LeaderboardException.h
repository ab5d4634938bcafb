#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Runtime/Core/Utilities/Exception.h"

namespace Orvane::Platform::Leaderboards {

// A failed leaderboard call, by HTTP status. Made only through the factories.
class LeaderboardException : public Exception {
public:
    using Ptr = std::shared_ptr<const LeaderboardException>;

    static Ptr Unauthorized(ExceptionPtr inner = nullptr);
    static Ptr NotFound(ExceptionPtr inner = nullptr);
    static Ptr BadRequest(ExceptionPtr inner = nullptr);
    static Ptr InternalServerError(ExceptionPtr inner = nullptr);
    // "unknown error", a line feed, then the message.
    static Ptr Unknown(const std::string& message, std::int32_t statusCode, ExceptionPtr inner = nullptr);

    std::int32_t StatusCode() const { return statusCode; }

private:
    LeaderboardException(std::string message, std::int32_t statusCode, ExceptionPtr inner)
        : Exception(std::move(message), std::move(inner)), statusCode(statusCode) {}

    std::int32_t statusCode;
};

}  // namespace Orvane::Platform::Leaderboards
