#pragma once

#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "Runtime/Core/CloudSave/CloudSaveDocument.h"

namespace Orvane::Platform::CloudSave {

// The public face of cloud save, handed out through the facade's experimental part: the player's
// private documents by id. Each operation returns at once; the outcome reaches exactly one of its
// callbacks on the main thread (either may be absent). Documents travel as JSON; T is read and
// written through its own to_json / from_json, and a document that does not read as T is an error.
class IPlatformCloudSave {
public:
    virtual ~IPlatformCloudSave() = default;

    template <class T>
    void FetchDocument(const std::string& documentId, std::function<void(ICloudSaveDocument<T>&)> success,
                       CloudSaveErrorCallback error) {
        auto onDocument = [success = std::move(success), error](ICloudSaveDocument<nlohmann::ordered_json>& document) {
            auto data = detail::ReadData<T>(document.Data, error);
            if (!data) return;
            if (success) success(Document<T>{document.DocumentId, document.TimestampInMilliseconds, std::move(*data)});
        };
        FetchJsonDocument(documentId, std::move(onDocument), std::move(error));
    }

    template <class T>
    void PublishDocument(const std::string& documentId, const T& document,
                         std::function<void(ICloudPublishDocumentResponse&)> success, CloudSaveErrorCallback error) {
        auto data = detail::WriteData(document, error);
        if (!data) return;
        PublishJsonDocument(documentId, *data, std::move(success), std::move(error));
    }

protected:
    virtual void FetchJsonDocument(const std::string& documentId,
                                   std::function<void(ICloudSaveDocument<nlohmann::ordered_json>&)> success,
                                   CloudSaveErrorCallback error) = 0;
    virtual void PublishJsonDocument(const std::string& documentId, const nlohmann::ordered_json& document,
                                     std::function<void(ICloudPublishDocumentResponse&)> success,
                                     CloudSaveErrorCallback error) = 0;
};

}  // namespace Orvane::Platform::CloudSave
