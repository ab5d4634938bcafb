#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "Runtime/Core/Utilities/Exception.h"

namespace Orvane::Platform::UserReport {

// A report the backend did not take, with the final status of the call.
class UserReportException : public Exception {
public:
    UserReportException(std::string message, std::int32_t statusCode)
        : Exception(std::move(message)), statusCode(statusCode) {}

    // The message for a status: the four the backend is known to answer with, else
    // "unexpected error: " and the status.
    static std::shared_ptr<const UserReportException> ForStatus(std::int32_t statusCode);

    std::int32_t StatusCode() const { return statusCode; }

private:
    std::int32_t statusCode;
};

}  // namespace Orvane::Platform::UserReport
