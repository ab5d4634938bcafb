#include "Runtime/Services/Store/Handlers/HandlerUtils.h"

#include "engine/text/Utf.h"

namespace Orvane::Platform::Store::Handlers {

Utilities::Error HandlerUtils::ResponseError(const std::string& message, std::int32_t statusCode,
                                             const std::optional<std::string>& rawData,
                                             const ExceptionPtr& deserializationException) {
    Utilities::ErrorMetadata metadata;
    metadata["statusCode"] = statusCode;
    // Bytes that are no UTF-8 read as U+FFFD, so the text can be logged and written as JSON.
    metadata["response"] = rawData ? Utilities::MetadataValue(engine::Utf16ToUtf8(engine::Utf8ToUtf16(*rawData)))
                                   : Utilities::MetadataValue();
    if (deserializationException) metadata["deserializationException"] = deserializationException->ToString();
    return Utilities::Error(ResponseErrorCode, message, std::move(metadata));
}

}  // namespace Orvane::Platform::Store::Handlers
