/*
 * Builds the HTTP requests that fetch and publish JSON documents and sorts each reply into the
 * success or the error callback. Both publishes share one helper and differ only in their path,
 * while the fetches each have a reply type whose optional member shows whether the wanted content
 * was there. Tenant, account and device ids are read from the identification service for each
 * request, so a change of player takes effect with the next call.
 */
#include "Runtime/Core/CloudSave/CloudSaveClient.h"

#include <utility>

#include "Runtime/Core/Networking/PlatformServices.h"
#include "engine/text/Format.h"

namespace Orvane::Platform::CloudSave {

namespace {

using Json = nlohmann::ordered_json;
using Networking::HTTPMethod;
using Networking::IPlatformNetworkResponse;

// What the two fetches are answered with; absent when the reply does not hold it.
struct GetDocumentResponse {
    std::optional<Document<Json>> document;
};
struct GetPublicDocumentResponse {
    // An empty array still fills the optional, so a reply with no matches is a success with an
    // empty list; only an absent or null member counts as missing.
    std::optional<std::vector<PublicDocument<Json>>> documents;
};

void from_json(const Json& j, GetDocumentResponse& response) {
    // find also returns end() when the reply is not a JSON object, so such a reply reads as one
    // without a document.
    const auto it = j.find("document");
    if (it != j.end() && !it->is_null()) response.document = it->get<Document<Json>>();
}
void from_json(const Json& j, GetPublicDocumentResponse& response) {
    const auto it = j.find("documents");
    if (it != j.end() && !it->is_null()) response.documents = it->get<std::vector<PublicDocument<Json>>>();
}

// The status is kept as a number and also added to the text: "Not found" with 404 becomes "Not
// found (404)".
std::shared_ptr<CloudSaveError> ErrorOf(const std::string& message, std::int32_t status) {
    return std::make_shared<CloudSaveError>(status, engine::Format("{0} ({1})", message, status));
}

// A failed call goes to the error callback (when there is one); true when it failed.
template <class R>
bool Failed(IPlatformNetworkResponse<R>& response, const CloudSaveErrorCallback& error) {
    // The result doesn't depend on the callback: with an empty one the failure is dropped, but the
    // caller must still stop, since true is returned.
    if (!response.Error) return false;
    if (error) error(ErrorOf(response.Error->Message, response.StatusCode));
    return true;
}

// A successful call whose reply lacks what the caller asked for is answered as an error, never
// as a success without a document.
template <class R>
void Unreadable(IPlatformNetworkResponse<R>& response, const char* missing, const CloudSaveErrorCallback& error) {
    if (!error) return;
    const auto& parse = response.DeserializationException;
    // A parse failure explains more than the fixed text, so its message wins. The status is that
    // of the call itself, so a 200 reply without the member gives "The reply holds no document
    // (200)".
    error(ErrorOf(parse ? parse->Message() : missing, response.StatusCode));
}

}  // namespace

// The argument of value_or is evaluated even when a base URL is passed, so the current hosts are
// looked up in both cases.
CloudSaveClient::CloudSaveClient(std::shared_ptr<IPlatformNetworking> networking,
                                 std::shared_ptr<IPlatformIdentification> identification,
                                 std::optional<std::string> baseUrl)
    : networking(std::move(networking)),
      identification(std::move(identification)),
      baseUrl(baseUrl.value_or("https://" + Networking::PlatformServices::CurrentHosts().CloudSaveHost)) {}

std::string CloudSaveClient::AccountId() const {
    // Without a player the account id is empty and the request is still sent; no check is made
    // here.
    const auto player = identification->Player();
    return player ? player->AccountId() : std::string();
}

Json CloudSaveClient::PublishBody(const Json& document) const {
    // The document is nested whole under its own key, so its members can't collide with the ids
    // beside it.
    return Json{{"tenant_id", identification->TenantId()},
                {"account_id", AccountId()},
                {"device_id", identification->DeviceId()},
                {"document", document}};
}

void CloudSaveClient::FetchJsonDocument(const std::string& documentId,
                                        std::function<void(ICloudSaveDocument<Json>&)> success,
                                        CloudSaveErrorCallback error) {
    // A GET is sent without a body here, so the ids travel in the query.
    Networking::NameValueCollection query{{"tenant_id", identification->TenantId()}, {"account_id", AccountId()}};
    // The lambda captures the two callbacks and not this, so handling the reply doesn't need the
    // client to be alive.
    networking->SendRequest<GetDocumentResponse>(
        HTTPMethod::Get, baseUrl + "/documents/" + documentId, std::nullopt, nullptr, std::move(query), std::nullopt,
        [success = std::move(success), error = std::move(error)](IPlatformNetworkResponse<GetDocumentResponse>& response) {
            if (Failed(response, error)) return;
            // Checked after Failed, so one reply leads to at most one callback.
            if (!response.Data.document) return Unreadable(response, "The reply holds no document", error);
            if (success) success(*response.Data.document);
        });
}

void CloudSaveClient::PublishJsonDocument(const std::string& documentId, const Json& document,
                                          std::function<void(ICloudPublishDocumentResponse&)> success,
                                          CloudSaveErrorCallback error) {
    Publish("/documents/" + documentId, document, std::move(success), std::move(error));
}

void CloudSaveClient::FetchPublicJsonDocuments(const std::string& documentId, const std::vector<std::string>& accountIds,
                                               std::function<void(const JsonDocuments&)> success,
                                               CloudSaveErrorCallback error) {
    // account_id names the player who asks and public_account_ids the players whose documents are
    // wanted. The list goes in the body, hence a POST for a read; an empty list is sent as [].
    const Json body{{"tenant_id", identification->TenantId()},
                    {"account_id", AccountId()},
                    {"public_account_ids", Json(accountIds)}};
    networking->SendRequest<GetPublicDocumentResponse>(
        HTTPMethod::Post, baseUrl + "/get-public-documents/" + documentId, std::nullopt, body, std::nullopt,
        std::nullopt,
        [success = std::move(success),
         error = std::move(error)](IPlatformNetworkResponse<GetPublicDocumentResponse>& response) {
            if (Failed(response, error)) return;
            if (!response.Data.documents) return Unreadable(response, "The reply holds no documents", error);
            if (success) success(*response.Data.documents);
        });
}

void CloudSaveClient::PublishPublicJsonDocument(const std::string& documentId, const Json& document,
                                                std::function<void(ICloudPublishDocumentResponse&)> success,
                                                CloudSaveErrorCallback error) {
    // The path alone makes the document public; the body is the same as for a private one.
    Publish("/public-documents/" + documentId, document, std::move(success), std::move(error));
}

void CloudSaveClient::Publish(const std::string& path, const Json& document,
                              std::function<void(ICloudPublishDocumentResponse&)> success,
                              CloudSaveErrorCallback error) {
    networking->SendRequest<PublishDocumentResponse>(
        HTTPMethod::Post, baseUrl + path, std::nullopt, PublishBody(document), std::nullopt, std::nullopt,
        [success = std::move(success), error = std::move(error)](IPlatformNetworkResponse<PublishDocumentResponse>& response) {
            // Error alone decides between the callbacks here, whereas the fetches also look for
            // the content they asked for.
            if (Failed(response, error)) return;
            if (success) success(response.Data);
        });
}

}  // namespace Orvane::Platform::CloudSave
