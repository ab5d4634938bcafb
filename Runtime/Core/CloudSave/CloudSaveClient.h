#pragma once

#include <memory>

#include "Runtime/Core/CloudSave/IPlatformCloudSaveInternal.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Networking/IPlatformNetworkingInternal.h"

namespace Orvane::Platform::CloudSave {

// The public face of cloud save, handed out through the facade's experimental part.
class IPlatformCloudSave {
public:
    virtual ~IPlatformCloudSave() = default;
};

// Client of the cloud-save backend. Holds networking and identification; sends nothing until
// asked. Until the backend calls are in, every operation answers its error callback at once.
class CloudSaveClient : public IPlatformCloudSave, public IPlatformCloudSaveInternal {
public:
    CloudSaveClient(std::shared_ptr<Networking::IPlatformNetworkingInternal> networking,
                    std::shared_ptr<IPlatformIdentification> identification)
        : networking(std::move(networking)), identification(std::move(identification)) {}

    const std::shared_ptr<Networking::IPlatformNetworkingInternal>& NetworkClient() const { return networking; }
    const std::shared_ptr<IPlatformIdentification>& IdentificationService() const { return identification; }

protected:
    void FetchPublicJsonDocuments(const std::string& documentId, const std::vector<std::string>& accountIds,
                                  std::function<void(const JsonDocuments&)> success,
                                  CloudSaveErrorCallback error) override;
    void PublishPublicJsonDocument(const std::string& documentId, const nlohmann::ordered_json& document,
                                   std::function<void(const PublishDocumentResponse&)> success,
                                   CloudSaveErrorCallback error) override;

private:
    std::shared_ptr<Networking::IPlatformNetworkingInternal> networking;
    std::shared_ptr<IPlatformIdentification> identification;
};

}  // namespace Orvane::Platform::CloudSave
