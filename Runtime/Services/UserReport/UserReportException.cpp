#include "Runtime/Services/UserReport/UserReportException.h"

#include "engine/text/Format.h"

namespace Orvane::Platform::UserReport {

std::shared_ptr<const UserReportException> UserReportException::ForStatus(std::int32_t statusCode) {
    switch (statusCode) {
        case 400: return MakeException<UserReportException>("bad request", statusCode);
        case 401: return MakeException<UserReportException>("unauthorized", statusCode);
        case 404: return MakeException<UserReportException>("not found", statusCode);
        case 500: return MakeException<UserReportException>("internal server error", statusCode);
        default: return MakeException<UserReportException>(engine::Format("unexpected error: {0}", statusCode), statusCode);
    }
}

}  // namespace Orvane::Platform::UserReport
