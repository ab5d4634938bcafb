/*
 * Turns the body of a failed backend call into a typed exception and renders that exception as
 * text. FromResponse is the tolerant entry: it calls FromJsonString, which throws on a body of the
 * wrong shape, and converts such a failure into a substitute exception. FromJsonString reads the
 * code through ReadCode and each detail through ErrorDetailsConverter, all of them finding members
 * by name with letter case ignored.
 */
#include "Runtime/Services/Configuration/ConfigurationApiException.h"

#include <stdexcept>

#include "engine/core/Narrow.h"
#include "engine/text/Format.h"

namespace Orvane::Platform::Configuration {

namespace {

using Json = nlohmann::ordered_json;

// Indexed by the status number, so the order must match StatusCode from 0 to 16: entry 5 is
// "NotFound". DoNotUse is -1 and has no entry, which is why the functions below treat it apart.
constexpr const char* kStatusNames[] = {
    "Ok",           "Cancelled",          "Unknown",          "InvalidArgument",  "DeadlineExceeded", "NotFound",
    "AlreadyExists", "PermissionDenied",  "ResourceExhausted", "FailedPrecondition", "Aborted",        "OutOfRange",
    "Unimplemented", "Internal",          "Unavailable",      "DataLoss",         "Unauthenticated",
};

bool SameLetters(const std::string& a, const std::string& b) {
    // Equal sizes let one index run over both strings.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast matters because tolower is undefined for negative char values other than EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The member of that name, letter case ignored, as the JSON library of the backend's clients reads it.
const Json* Member(const Json& object, const std::string& name) {
    // A value that isn't an object simply has no members, so Text on it gives an empty string
    // instead of throwing.
    if (!object.is_object()) return nullptr;
    // An exact match wins over one in other letter case: with both "Code" and "code" present,
    // asking for "code" returns the second spelling wherever it stands.
    const auto exact = object.find(name);
    if (exact != object.end()) return &*exact;
    for (const auto& [key, value] : object.items()) {
        if (SameLetters(key, name)) return &value;
    }
    return nullptr;
}

// Missing and null both read as empty. Any other value that isn't a string makes get throw, which
// fails the reading of the whole answer.
std::string Text(const Json& object, const std::string& name) {
    const Json* value = Member(object, name);
    if (!value || value->is_null()) return {};
    return value->get<std::string>();
}

// Accepts a name or a number. The name "notfound" matches table entry 5 and becomes NotFound; a
// number in 32-bit range is cast even if the enum has no member for it, and StatusCodeName can
// still print it.
StatusCode ReadCode(const Json& value) {
    if (value.is_string()) {
        const auto name = value.get<std::string>();
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(std::size(kStatusNames)); ++i) {
            if (SameLetters(name, kStatusNames[i])) return static_cast<StatusCode>(i);
        }
        if (SameLetters(name, "DoNotUse")) return StatusCode::DoNotUse;
        throw std::invalid_argument("Unknown status code '" + name + "'");
    }
    // For an array or an object, get throws its own type error here. A boolean converts, so true
    // reads as 1, Cancelled.
    if (!value.is_number()) return static_cast<StatusCode>(value.get<std::int32_t>());
    // A number past 32 bits is refused rather than cast.
    if (const auto number = engine::JsonIntegerChecked<std::int32_t>(value)) return static_cast<StatusCode>(*number);
    throw std::invalid_argument("Status code " + value.dump() + " is out of range");
}

}  // namespace

std::string StatusCodeName(StatusCode code) {
    const auto number = static_cast<std::int32_t>(code);
    if (code == StatusCode::DoNotUse) return "DoNotUse";
    // The range check guards the table access: 16 gives "Unauthenticated", while 42 falls through
    // and gives "42".
    if (number >= 0 && number < static_cast<std::int32_t>(std::size(kStatusNames))) return kStatusNames[number];
    return std::to_string(number);
}

std::string ResourceInfo::ToString() const {
    return "ResourceType = " + ResourceType + "\nResourceName = " + ResourceName + "\nOwner = " + Owner +
           "\nDescription = " + Description;
}

std::string BadRequest::ToString() const {
    if (FieldViolations.empty()) return {};
    std::string text = "Field violations:";
    for (const auto& violation : FieldViolations) text += "\n" + violation.Field + " = " + violation.Description;
    return text;
}

// Picks the record by the exact "@type" text. A missing or unfamiliar type still yields a plain
// SingleError, so a new kind of detail doesn't make the answer unreadable.
std::shared_ptr<const SingleError> ErrorDetailsConverter::Read(const Json& element) {
    if (!element.is_object()) throw std::invalid_argument("A detail of an error answer is not a JSON object");
    const std::string type = Text(element, "@type");
    if (type == ErrorDetailTypes::RequestInfo()) {
        auto info = std::make_shared<RequestInfo>();
        info->Type = type;
        info->RequestID = Text(element, "requestId");
        return info;
    }
    if (type == ErrorDetailTypes::ResourceInfo()) {
        auto info = std::make_shared<ResourceInfo>();
        info->ResourceType = Text(element, "resourceType");
        info->ResourceName = Text(element, "resourceName");
        info->Owner = Text(element, "owner");
        info->Description = Text(element, "description");
        return info;
    }
    if (type == ErrorDetailTypes::BadRequest()) {
        auto request = std::make_shared<BadRequest>();
        request->Type = type;
        // When "fieldViolations" is absent or isn't an array, the record keeps an empty list and
        // its text is empty.
        if (const Json* violations = Member(element, "fieldViolations"); violations && violations->is_array()) {
            for (const auto& violation : *violations) {
                request->FieldViolations.push_back({Text(violation, "field"), Text(violation, "description")});
            }
        }
        return request;
    }
    auto error = std::make_shared<SingleError>();
    error->Type = type;
    return error;
}

Json ErrorDetailsConverter::Write(const SingleError&) {
    throw std::logic_error("Writing error details is not implemented.");
}

ConfigurationApiException::ConfigurationApiException(std::string message) : Exception(std::move(message)) {}

ConfigurationApiException::ConfigurationApiException(std::string message, ExceptionPtr inner)
    : Exception(std::move(message), std::move(inner)), Details(ErrorDetails{}) {}

std::shared_ptr<ConfigurationApiException> ConfigurationApiException::FromJsonString(const std::string& responseBody) {
    const Json body = Json::parse(responseBody);
    if (!body.is_object()) throw std::invalid_argument("The error answer is not a JSON object");
    auto exception = std::make_shared<ConfigurationApiException>(Text(body, "message"));
    // A missing or null "code" leaves Code at its default, Ok.
    if (const Json* code = Member(body, "code"); code && !code->is_null()) exception->Code = ReadCode(*code);
    if (const Json* details = Member(body, "details"); details && !details->is_null()) {
        if (!details->is_array()) throw std::invalid_argument("\"details\" of the error answer is not an array");
        // The list is filled aside and moved in once each element has been read; a bad element
        // throws and no exception object is returned. An empty array gives an empty list, which
        // differs from Details having no value.
        ErrorDetails read;
        for (const auto& element : *details) read.push_back(ErrorDetailsConverter::Read(element));
        exception->Details = std::move(read);
    }
    return exception;
}

std::shared_ptr<ConfigurationApiException> ConfigurationApiException::FromResponse(
    const std::optional<std::string>& rawData, const std::optional<Networking::NetworkResponseError>& error) {
    try {
        // Throwing here sends a missing body down the same path as one that doesn't parse.
        if (!rawData) throw std::invalid_argument("The answer has no body");
        return FromJsonString(*rawData);
    } catch (const std::exception& failure) {
        // This constructor gives Details an empty list. The push_back below dereferences Details
        // and depends on that.
        auto exception = std::make_shared<ConfigurationApiException>("Failed to parse Configuration error response",
                                                                     MakeException<Exception>(failure.what()));
        // Replaces the default Ok, which would otherwise be reported for an answer nobody could
        // read.
        exception->Code = StatusCode::Unknown;
        if (error) {
            auto info = std::make_shared<ResourceInfo>();
            info->ResourceName = "configuration";
            info->ResourceType = "configuration";
            info->Owner = "ConfigurationManager";
            info->Description = error->Message;
            exception->Details->push_back(std::move(info));
        }
        return exception;
    }
}

std::string ConfigurationApiException::ToString() const {
    std::string text = engine::Format("{0}ApiException: {1}. Code={2} ({3})", ServiceName, Message(),
                                      StatusCodeName(Code), static_cast<std::int32_t>(Code));
    if (InnerException()) text += "\nCaused by " + InnerException()->Message();
    if (Details && !Details->empty()) {
        text += "\nDetails:\n";
        bool first = true;
        for (const auto& detail : *Details) {
            // Every detail starts with a line break of its own, so this extra one leaves a blank
            // line between two details.
            if (!first) text += "\n";
            first = false;
            text += "\n" + detail->Type + ":\n" + detail->ToString();
        }
    }
    return text;
}

}  // namespace Orvane::Platform::Configuration
