#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Core/Networking/PlatformNetworkResponse.h"
#include "Runtime/Core/Utilities/Exception.h"

namespace Orvane::Platform::Configuration {

// The gRPC canonical status codes an error answer of the configuration backend carries.
enum class StatusCode : std::int32_t {
    DoNotUse = -1,
    Ok = 0,
    Cancelled = 1,
    Unknown = 2,
    InvalidArgument = 3,
    DeadlineExceeded = 4,
    NotFound = 5,
    AlreadyExists = 6,
    PermissionDenied = 7,
    ResourceExhausted = 8,
    FailedPrecondition = 9,
    Aborted = 10,
    OutOfRange = 11,
    Unimplemented = 12,
    Internal = 13,
    Unavailable = 14,
    DataLoss = 15,
    Unauthenticated = 16,
};

// "NotFound" for 5; the digits for a number without a name.
std::string StatusCodeName(StatusCode code);

// The type URLs of the detail records the backend sends.
struct ErrorDetailTypes {
    static constexpr const char* Prefix = "type.googleapis.com/";
    static std::string RequestInfo() { return std::string(Prefix) + "google.rpc.RequestInfo"; }
    static std::string ResourceInfo() { return std::string(Prefix) + "google.rpc.ResourceInfo"; }
    static std::string BadRequest() { return std::string(Prefix) + "google.rpc.BadRequest"; }
};

// One typed detail of an error answer; a type this client does not know stays this record.
class SingleError {
public:
    virtual ~SingleError() = default;
    virtual std::string ToString() const { return "No info for type " + Type; }

    std::string Type;
};

class RequestInfo : public SingleError {
public:
    std::string ToString() const override { return "RequestID = " + RequestID; }

    std::string RequestID;
};

class ResourceInfo : public SingleError {
public:
    ResourceInfo() { Type = ErrorDetailTypes::ResourceInfo(); }
    std::string ToString() const override;

    std::string ResourceType;
    std::string ResourceName;
    std::string Owner;
    std::string Description;
};

struct FieldViolation {
    std::string Field;
    std::string Description;
};

class BadRequest : public SingleError {
public:
    // Empty without violations.
    std::string ToString() const override;

    std::vector<FieldViolation> FieldViolations;
};

using ErrorDetails = std::vector<std::shared_ptr<const SingleError>>;

// Reads one element of "details" into the record its "@type" names. Writing is not supported.
class ErrorDetailsConverter {
public:
    static std::shared_ptr<const SingleError> Read(const nlohmann::ordered_json& element);
    // Throws: details are only ever read.
    static nlohmann::ordered_json Write(const SingleError& error);
};

// An error answer of the configuration backend: a google.rpc status object with "code",
// "message" and "details".
class ConfigurationApiException : public Exception {
public:
    static constexpr const char* ServiceName = "Configuration";

    // As read from JSON: no details unless the JSON has them.
    explicit ConfigurationApiException(std::string message);
    // Details start as an empty list.
    ConfigurationApiException(std::string message, ExceptionPtr inner);

    // Throws when the text is no JSON object of that shape.
    static std::shared_ptr<ConfigurationApiException> FromJsonString(const std::string& responseBody);
    // Never throws: a body that does not read gives "Failed to parse Configuration error
    // response" with code Unknown, the read failure as inner exception and, when the call failed
    // in transport, a resource detail with the transport's message.
    template <class T>
    static std::shared_ptr<ConfigurationApiException> FromPlatformNetworkResponse(
        const Networking::PlatformNetworkResponse<T>& response) {
        return FromResponse(response.RawData, response.Error);
    }
    static std::shared_ptr<ConfigurationApiException> FromResponse(
        const std::optional<std::string>& rawData, const std::optional<Networking::NetworkResponseError>& error);

    // "ConfigurationApiException: <message>. Code=<name> (<number>)", then the inner exception's
    // message and the details, one a line.
    std::string ToString() const override;

    StatusCode Code = StatusCode::Ok;
    std::optional<ErrorDetails> Details;
};

}  // namespace Orvane::Platform::Configuration
