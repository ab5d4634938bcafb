#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Core/CloudSave/CloudSaveDocument.h"

namespace Orvane::Platform::CloudSave {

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
            for (const auto& document : documents) {
                auto data = detail::ReadData<T>(document.Data, error);
                if (!data) return;
                typed.push_back(PublicDocument<T>{document.AccountId, std::move(*data)});
            }
            if (success) success(typed);
        };
        FetchPublicJsonDocuments(documentId, accountIds, std::move(onDocuments), std::move(error));
    }

    template <class T>
    void PublishPublicDocument(const std::string& documentId, const T& document,
                               std::function<void(ICloudPublishDocumentResponse&)> success,
                               CloudSaveErrorCallback error) {
        auto data = detail::WriteData(document, error);
        if (!data) return;
        PublishPublicJsonDocument(documentId, *data, std::move(success), std::move(error));
    }

protected:
    virtual void FetchPublicJsonDocuments(const std::string& documentId, const std::vector<std::string>& accountIds,
                                          std::function<void(const JsonDocuments&)> success,
                                          CloudSaveErrorCallback error) = 0;
    virtual void PublishPublicJsonDocument(const std::string& documentId, const nlohmann::ordered_json& document,
                                           std::function<void(ICloudPublishDocumentResponse&)> success,
                                           CloudSaveErrorCallback error) = 0;
};

}  // namespace Orvane::Platform::CloudSave
