#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Runtime/Core/CloudSave/CloudSaveError.h"

namespace Orvane::Platform::CloudSave {

// One of the player's private documents with its data read as T.
template <class T>
struct Document {
    std::string DocumentId;
    std::int64_t TimestampInMilliseconds = 0;
    T Data{};
};

// Another account's public document with its data read as T.
template <class T>
struct PublicDocument {
    std::string AccountId;
    T Data{};
};

// The backend's answer to a publish.
struct PublishDocumentResponse {
    std::string DocumentId;
    std::int64_t TimestampInMilliseconds = 0;
};

// The read-only views the callbacks receive.
template <class T>
using ICloudSaveDocument = const Document<T>;
template <class T>
using ICloudSavePublicDocument = const PublicDocument<T>;
using ICloudPublishDocumentResponse = const PublishDocumentResponse;

// The backend's JSON names: "documentId", "timestampMilli", "data", "accountId". Missing members
// keep their defaults; a member of the wrong type throws nlohmann's error.
void from_json(const nlohmann::ordered_json& j, Document<nlohmann::ordered_json>& document);
void from_json(const nlohmann::ordered_json& j, PublicDocument<nlohmann::ordered_json>& document);
void from_json(const nlohmann::ordered_json& j, PublishDocumentResponse& response);

using CloudSaveErrorCallback = std::function<void(std::shared_ptr<const IPlatformCloudSaveError>)>;

namespace detail {

// A document that does not convert to or from T is the caller's fault, not the backend's: it is
// answered with code 0 and the conversion's message.
inline void ConversionFailed(const CloudSaveErrorCallback& error, const std::exception& e) {
    if (error) error(std::make_shared<CloudSaveError>(0, e.what()));
}

// The JSON data as T, or none once `error` has been told why it does not read as one.
template <class T>
std::optional<T> ReadData(const nlohmann::ordered_json& data, const CloudSaveErrorCallback& error) {
    try {
        return data.template get<T>();
    } catch (const std::exception& e) {
        ConversionFailed(error, e);
        return std::nullopt;
    }
}

// T as JSON data, or none once `error` has been told why it cannot be written.
template <class T>
std::optional<nlohmann::ordered_json> WriteData(const T& document, const CloudSaveErrorCallback& error) {
    try {
        nlohmann::ordered_json data = document;
        return data;
    } catch (const std::exception& e) {
        ConversionFailed(error, e);
        return std::nullopt;
    }
}

}  // namespace detail

}  // namespace Orvane::Platform::CloudSave
