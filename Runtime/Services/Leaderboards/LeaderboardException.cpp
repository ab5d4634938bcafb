/*
 * Builds the shared, immutable exceptions that describe a failed leaderboard call. Each factory
 * fixes the text and HTTP status for its case, and Unknown takes both from the caller; an inner
 * exception, if there is one, travels along as the cause.
 */
#include "Runtime/Services/Leaderboards/LeaderboardException.h"

namespace Orvane::Platform::Leaderboards {

LeaderboardException::Ptr LeaderboardException::Unauthorized(ExceptionPtr inner) {
    // The constructor is private, which std::make_shared could not reach, so the object is created
    // with new inside a member.
    return Ptr(new LeaderboardException("unauthorized access", 401, std::move(inner)));
}

LeaderboardException::Ptr LeaderboardException::NotFound(ExceptionPtr inner) {
    return Ptr(new LeaderboardException("success on communication, but no entity was found", 404, std::move(inner)));
}

LeaderboardException::Ptr LeaderboardException::BadRequest(ExceptionPtr inner) {
    return Ptr(new LeaderboardException("bad request", 400, std::move(inner)));
}

LeaderboardException::Ptr LeaderboardException::InternalServerError(ExceptionPtr inner) {
    return Ptr(new LeaderboardException("internal server error", 500, std::move(inner)));
}

LeaderboardException::Ptr LeaderboardException::Unknown(const std::string& message, std::int32_t statusCode,
                                                        ExceptionPtr inner) {
    return Ptr(new LeaderboardException("unknown error\n" + message, statusCode, std::move(inner)));
}

}  // namespace Orvane::Platform::Leaderboards
