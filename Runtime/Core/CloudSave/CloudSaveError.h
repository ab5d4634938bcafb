#pragma once

#include <cstdint>
#include <string>

namespace Orvane::Platform::CloudSave {

// A failed cloud-save operation: the HTTP status and a message.
class IPlatformCloudSaveError {
public:
    virtual ~IPlatformCloudSaveError() = default;
    virtual std::int32_t ErrorCode() const = 0;
    virtual const std::string& ErrorMessage() const = 0;
};

class CloudSaveError : public IPlatformCloudSaveError {
public:
    CloudSaveError() = default;
    CloudSaveError(std::int32_t code, std::string message) : errorCode(code), errorMessage(std::move(message)) {}

    std::int32_t ErrorCode() const override { return errorCode; }
    void SetErrorCode(std::int32_t value) { errorCode = value; }
    const std::string& ErrorMessage() const override { return errorMessage; }
    void SetErrorMessage(std::string value) { errorMessage = std::move(value); }

private:
    std::int32_t errorCode = 0;
    std::string errorMessage;
};

}  // namespace Orvane::Platform::CloudSave
