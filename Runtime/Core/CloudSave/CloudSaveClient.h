#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/CloudSave/IPlatformCloudSave.h"
#include "Runtime/Core/CloudSave/IPlatformCloudSaveInternal.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"

namespace Orvane::Platform::CloudSave {

// Client of the cloud-save backend, which keeps JSON documents per player and tenant: private
// documents by id, and public ones that each player publishes under a collection id. Each call is
// one request through the SDK's HTTP client (platform headers and retries are its own); a failure
// reaches the error callback as a `CloudSaveError` with the response's status and is not logged
// here. Main thread only; the client keeps no state besides its services.
class CloudSaveClient : public IPlatformCloudSave, public IPlatformCloudSaveInternal {
public:
    // Without `baseUrl` the backend is "https://" and the deployment's cloud-save host.
    CloudSaveClient(std::shared_ptr<IPlatformNetworking> networking,
                    std::shared_ptr<IPlatformIdentification> identification,
                    std::optional<std::string> baseUrl = std::nullopt);

protected:
    void FetchPublicJsonDocuments(const std::string& documentId, const std::vector<std::string>& accountIds,
                                  std::function<void(const JsonDocuments&)> success,
                                  CloudSaveErrorCallback error) override;
    void PublishPublicJsonDocument(const std::string& documentId, const nlohmann::ordered_json& document,
                                   std::function<void(ICloudPublishDocumentResponse&)> success,
                                   CloudSaveErrorCallback error) override;
    void FetchJsonDocument(const std::string& documentId,
                           std::function<void(ICloudSaveDocument<nlohmann::ordered_json>&)> success,
                           CloudSaveErrorCallback error) override;
    void PublishJsonDocument(const std::string& documentId, const nlohmann::ordered_json& document,
                             std::function<void(ICloudPublishDocumentResponse&)> success,
                             CloudSaveErrorCallback error) override;

private:
    std::string AccountId() const;
    // The body of both publishes: who publishes from which device, then the document.
    nlohmann::ordered_json PublishBody(const nlohmann::ordered_json& document) const;
    void Publish(const std::string& path, const nlohmann::ordered_json& document,
                 std::function<void(ICloudPublishDocumentResponse&)> success, CloudSaveErrorCallback error);

    std::shared_ptr<IPlatformNetworking> networking;
    std::shared_ptr<IPlatformIdentification> identification;
    std::string baseUrl;
};

}  // namespace Orvane::Platform::CloudSave
