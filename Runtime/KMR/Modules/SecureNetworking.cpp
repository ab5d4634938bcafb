/*
 * Get and Post build a request with CreateRequest and pass it to GetResponse, which sends it and
 * later turns the finished transfer into a Response for the callback. Sending does not block: the
 * caller gets control back and the outcome arrives only through the callback.
 */
#include "Runtime/KMR/Modules/SecureNetworking.h"

#include "Runtime/Core/Networking/RequestUri.h"
#include "Runtime/Core/Time/SafeDateTime.h"
#include "Runtime/Core/Utilities/Base64.h"
#include "engine/text/Utf.h"
#include "engine/web/WebRequest.h"

namespace KMR::Modules {

const std::string& SecureNetworking::Response::DataAsText() const {
    // The trip through UTF-16 and back is what replaces malformed bytes. The result is cached, so
    // changing Data after the first call does not change the text.
    if (!text) text = Data ? engine::Utf16ToUtf8(engine::Utf8ToUtf16(*Data)) : std::string();
    return *text;
}

std::string SecureNetworking::QueryString(const NameValueCollection& queryParameters) {
    using Orvane::Platform::Networking::PercentEncode;
    std::string query;
    for (const auto& entry : queryParameters.Entries()) {
        for (const auto& value : entry.Values) {
            if (value.empty()) continue;
            // Testing the query rather than the position avoids a leading "&" when the first
            // values are skipped: key k with the values "", "1" and "2" gives "k=1&k=2".
            if (!query.empty()) query += '&';
            query += PercentEncode(entry.Key) + "=" + PercentEncode(value);
        }
    }
    return query;
}

std::shared_ptr<engine::WebRequest> SecureNetworking::CreateRequest(
    const std::string& url, const std::string& path, const std::string& method, const std::string& login,
    const std::string& password, const std::optional<std::string>& content,
    const std::optional<NameValueCollection>& queryParameters, const std::optional<NameValueCollection>& headers) {
    std::string base = url;
    if (!base.ends_with('/')) base += '/';
    std::string tail = path;
    if (tail.starts_with('/')) {
        const size_t first = tail.find_first_not_of('/');
        // Only a path that starts with "/" is trimmed, and then at both ends: "//a/b/" becomes
        // "a/b", while "a/b/" keeps its last slash. A path made of slashes alone has no first
        // character to cut from and becomes empty.
        tail = first == std::string::npos ? std::string() : tail.substr(first, tail.find_last_not_of('/') - first + 1);
    }
    // A collection that is present but yields no pairs still adds a bare "?".
    if (queryParameters) tail += "?" + QueryString(*queryParameters);

    auto request = engine::WebRequest::Create(base + tail, method);
    request->SetRequestHeader("Content-Type", "application/json; charset=UTF-8");
    request->downloadHandler = std::make_shared<engine::DownloadHandlerBuffer>();
    if (!login.empty() && !password.empty()) {
        request->SetRequestHeader("Authorization", "Basic " + Orvane::Platform::Base64Encode(login + ":" + password));
    }
    // These come after the content type and the authentication, so a caller's header with the same
    // name takes their place.
    if (headers) {
        for (const auto& entry : headers->Entries()) {
            for (const auto& value : entry.Values) request->SetRequestHeader(entry.Key, value);
        }
    }
    if (content && !content->empty()) {
        request->uploadHandler =
            std::make_shared<engine::UploadHandlerRaw>(*content, "application/json; charset=UTF-8");
    }
    return request;
}

void SecureNetworking::Get(const std::string& url, const std::string& path, const std::string& login,
                           const std::string& password, Callback callback,
                           const std::optional<NameValueCollection>& queryParameters,
                           const std::optional<NameValueCollection>& headers) {
    GetResponse(CreateRequest(url, path, "GET", login, password, std::nullopt, queryParameters, headers),
                std::move(callback));
}

void SecureNetworking::Post(const std::string& url, const std::string& path, const std::string& login,
                            const std::string& password, std::optional<std::string> data, Callback callback,
                            const std::optional<NameValueCollection>& queryParameters,
                            const std::optional<NameValueCollection>& headers) {
    GetResponse(CreateRequest(url, path, "POST", login, password, data, queryParameters, headers),
                std::move(callback));
}

void SecureNetworking::GetResponse(const std::shared_ptr<engine::WebRequest>& request, Callback callback) {
    // Starts the trusted clock on first use; the time itself is not needed here.
    Orvane::Platform::Time::SafeDateTime::UtcNow();
    request->SendWebRequest([callback = std::move(callback)](engine::WebRequest& done) {
        if (!callback) return;
        const auto code = static_cast<std::int32_t>(done.responseCode());
        // A transfer that got no answer at all leaves no body.
        if (code == 0 && done.text().empty()) {
            callback(nullptr);
            return;
        }
        // An error status with an empty body, such as 404, still arrives as a Response, not as
        // null. The Response is local to this handler, so a callback must copy what it wants to
        // keep and not store the pointer.
        const Response response(code, done.text());
        callback(&response);
    });
}

}  // namespace KMR::Modules
