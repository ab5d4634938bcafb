#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Runtime/Core/Utilities/Exception.h"

namespace Orvane::Platform::Audience {

// A failed audience call, by HTTP status. Made only through the factories.
class AudienceException : public Exception {
public:
    using Ptr = std::shared_ptr<const AudienceException>;

    static Ptr Unauthorized(ExceptionPtr inner = nullptr);
    static Ptr NotFound(ExceptionPtr inner = nullptr);
    static Ptr BadRequest(ExceptionPtr inner = nullptr);
    static Ptr InternalServerError(ExceptionPtr inner = nullptr);
    // "unknown error: " followed by the message on the same line.
    static Ptr Unknown(const std::string& message, std::int32_t statusCode, ExceptionPtr inner = nullptr);

    std::int32_t StatusCode() const { return statusCode; }

private:
    AudienceException(std::string message, std::int32_t statusCode, ExceptionPtr inner)
        : Exception(std::move(message), std::move(inner)), statusCode(statusCode) {}

    std::int32_t statusCode;
};

}  // namespace Orvane::Platform::Audience
