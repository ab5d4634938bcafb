#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/web/DownloadHandler.h"
#include "engine/web/UploadHandler.h"

namespace Orvane::Platform::Networking {

// How one attempt ended, as the HTTP client reads it.
class IPlatformWebRequestResponse {
public:
    virtual ~IPlatformWebRequestResponse() = default;
    virtual const std::string& Data() const = 0;
    virtual std::int32_t StatusCode() const = 0;
    virtual const std::optional<std::string>& ErrorMessage() const = 0;
    virtual bool IsError() const = 0;
    virtual bool IsTimeout() const = 0;
    // The reply passed the request's size limit and was dropped unread: asking again would
    // download the same body to the same end.
    virtual bool IsOverSizeLimit() const = 0;
};

struct PlatformWebRequestResponse : IPlatformWebRequestResponse {
    const std::string& Data() const override { return data; }
    std::int32_t StatusCode() const override { return statusCode; }
    const std::optional<std::string>& ErrorMessage() const override { return errorMessage; }
    bool IsError() const override { return isError; }
    bool IsTimeout() const override { return isTimeout; }
    bool IsOverSizeLimit() const override { return isOverSizeLimit; }

    void SetData(std::string value) { data = std::move(value); }
    void SetStatusCode(std::int32_t value) { statusCode = value; }
    void SetErrorMessage(std::optional<std::string> value) { errorMessage = std::move(value); }
    void SetIsError(bool value) { isError = value; }
    void SetIsTimeout(bool value) { isTimeout = value; }
    void SetIsOverSizeLimit(bool value) { isOverSizeLimit = value; }

    std::string data;
    std::int32_t statusCode = 0;  // 0 when no answer arrived
    std::optional<std::string> errorMessage;
    bool isError = false;
    bool isTimeout = false;
    bool isOverSizeLimit = false;
};

// The thin request object the HTTP client drives; one per attempt.
class IPlatformWebRequest {
public:
    using ResponseCallback = std::function<void(const PlatformWebRequestResponse&)>;

    virtual ~IPlatformWebRequest() = default;
    virtual std::string Uri() const = 0;
    virtual void SetUri(std::string value) = 0;
    virtual std::string Method() const = 0;
    virtual void SetMethod(std::string value) = 0;
    // Whole seconds; 0 means none.
    virtual std::int32_t Timeout() const = 0;
    virtual void SetTimeout(std::int32_t seconds) = 0;
    virtual std::shared_ptr<engine::DownloadHandler> DownloadBuffer() const = 0;
    virtual void SetDownloadBuffer(std::shared_ptr<engine::DownloadHandler> value) = 0;
    virtual std::shared_ptr<engine::UploadHandlerRaw> UploadBody() const = 0;
    virtual void SetUploadBody(std::shared_ptr<engine::UploadHandlerRaw> value) = 0;
    virtual void SetRequestHeader(const std::string& name, const std::string& value) = 0;
    // The callback runs on the main thread once the attempt has ended.
    virtual void SendWebRequest(ResponseCallback responseCallback) = 0;
    virtual void Dispose() = 0;
};

}  // namespace Orvane::Platform::Networking
