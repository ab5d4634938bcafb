#include "Runtime/Core/CloudSave/CloudSaveClient.h"

namespace Orvane::Platform::CloudSave {

namespace {
constexpr std::int32_t NotAvailable = 501;
constexpr const char* NotAvailableText = "Cloud save is not available";
}  // namespace

void CloudSaveClient::FetchPublicJsonDocuments(const std::string&, const std::vector<std::string>&,
                                               std::function<void(const JsonDocuments&)>,
                                               CloudSaveErrorCallback error) {
    if (error) error(std::make_shared<CloudSaveError>(NotAvailable, NotAvailableText));
}

void CloudSaveClient::PublishPublicJsonDocument(const std::string&, const nlohmann::ordered_json&,
                                                std::function<void(const PublishDocumentResponse&)>,
                                                CloudSaveErrorCallback error) {
    if (error) error(std::make_shared<CloudSaveError>(NotAvailable, NotAvailableText));
}

}  // namespace Orvane::Platform::CloudSave
