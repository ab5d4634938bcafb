/*
 * Builds the two kinds of wallet error, both with the same three metadata entries, so a reader
 * finds the same keys whichever failure occurred.
 */
#include "Runtime/Services/Wallet/Handlers/HandlerUtils.h"

#include "engine/text/Utf.h"

namespace Orvane::Platform::Wallet::Handlers {

Utilities::Error HandlerUtils::WalletConfigError() {
    Utilities::ErrorMetadata metadata;
    // The 500 is fixed, since no reply is passed in: it does not tell which status the backend
    // sent.
    metadata.emplace("statusCode", Utilities::MetadataValue(500));
    metadata.emplace("response", Utilities::MetadataValue());
    metadata.emplace("deserializationException", Utilities::MetadataValue("error wallet config deserialization"));
    return Utilities::Error(ErrorCode, "failed to deserialize wallet config JSON", std::move(metadata));
}

Utilities::Error HandlerUtils::ResponseError(const std::string& message, std::int32_t statusCode,
                                             const std::optional<std::string>& rawData,
                                             const std::string& deserializationException) {
    Utilities::ErrorMetadata metadata;
    metadata.emplace("statusCode", Utilities::MetadataValue(statusCode));
    // No body and an empty body stay distinct: the first gives a null value, the second an empty
    // text.
    if (rawData) {
        // Bytes that are no UTF-8 read as U+FFFD, so the text is safe to log and to write as JSON.
        metadata.emplace("response", Utilities::MetadataValue(engine::Utf16ToUtf8(engine::Utf8ToUtf16(*rawData))));
    } else {
        metadata.emplace("response", Utilities::MetadataValue());
    }
    metadata.emplace("deserializationException", Utilities::MetadataValue(deserializationException));
    return Utilities::Error(ErrorCode, message, std::move(metadata));
}

}  // namespace Orvane::Platform::Wallet::Handlers
