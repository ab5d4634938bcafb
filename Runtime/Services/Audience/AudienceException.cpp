#include "Runtime/Services/Audience/AudienceException.h"

namespace Orvane::Platform::Audience {

AudienceException::Ptr AudienceException::Unauthorized(ExceptionPtr inner) {
    return Ptr(new AudienceException("unauthorized access", 401, std::move(inner)));
}

AudienceException::Ptr AudienceException::NotFound(ExceptionPtr inner) {
    return Ptr(new AudienceException("success on communication, but no entity was found", 404, std::move(inner)));
}

AudienceException::Ptr AudienceException::BadRequest(ExceptionPtr inner) {
    return Ptr(new AudienceException("bad request", 400, std::move(inner)));
}

AudienceException::Ptr AudienceException::InternalServerError(ExceptionPtr inner) {
    return Ptr(new AudienceException("internal server error", 500, std::move(inner)));
}

AudienceException::Ptr AudienceException::Unknown(const std::string& message, std::int32_t statusCode,
                                                        ExceptionPtr inner) {
    return Ptr(new AudienceException("unknown error: " + message, statusCode, std::move(inner)));
}

}  // namespace Orvane::Platform::Audience
