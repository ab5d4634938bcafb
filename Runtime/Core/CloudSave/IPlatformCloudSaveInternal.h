#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Core/CloudSave/CloudSaveError.h"

namespace Orvane::Platform::CloudSave {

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

using CloudSaveErrorCallback = std::function<void(std::shared_ptr<const IPlatformCloudSaveError>)>;

// The SDK-internal face of cloud save: public documents that other players can fetch. Each
// operation returns at once; the outcome reaches exactly one of its callbacks (either may be
// absent). Documents travel as JSON; the typed operations read and write T through its own
// to_json / from_json, and a document that does not read as T is an error.
class IPlatformCloudSaveInternal {
public:
    using JsonDocuments = std::vector<PublicDocument<nlohmann::ordered_json>>;

    virtual ~IPlatformCloudSaveInternal() = default;

    template <class T>
    void FetchPublicDocuments(const std::string& documentId, const std::vector<std::string>& accountIds,
                              std::function<void(const std::vector<PublicDocument<T>>&)> success,
                              CloudSaveErrorCallback error) {
        auto onDocuments = [success = std::move(success), error](const JsonDocuments& documents) {
            std::vector<PublicDocument<T>> typed;
            typed.reserve(documents.size());
            try {
                for (const auto& document : documents) {
                    typed.push_back(PublicDocument<T>{document.AccountId, document.Data.template get<T>()});
                }
            } catch (const std::exception& e) {
                if (error) error(std::make_shared<CloudSaveError>(0, e.what()));
                return;
            }
            if (success) success(typed);
        };
        FetchPublicJsonDocuments(documentId, accountIds, std::move(onDocuments), std::move(error));
    }

    template <class T>
    void PublishPublicDocument(const std::string& documentId, const T& document,
                               std::function<void(const PublishDocumentResponse&)> success,
                               CloudSaveErrorCallback error) {
        nlohmann::ordered_json data;
        try {
            data = document;
        } catch (const std::exception& e) {
            if (error) error(std::make_shared<CloudSaveError>(0, e.what()));
            return;
        }
        PublishPublicJsonDocument(documentId, data, std::move(success), std::move(error));
    }

protected:
    virtual void FetchPublicJsonDocuments(const std::string& documentId, const std::vector<std::string>& accountIds,
                                          std::function<void(const JsonDocuments&)> success,
                                          CloudSaveErrorCallback error) = 0;
    virtual void PublishPublicJsonDocument(const std::string& documentId, const nlohmann::ordered_json& document,
                                           std::function<void(const PublishDocumentResponse&)> success,
                                           CloudSaveErrorCallback error) = 0;
};

}  // namespace Orvane::Platform::CloudSave
