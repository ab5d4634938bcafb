#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/Networking/NameValueCollection.h"

namespace engine {
class WebRequest;
}

namespace KMR::Modules {

// One GET or POST through the engine's web requests, with optional Basic authentication: no
// platform headers, no retries and no time-out of its own. It logs nothing, so neither the
// credentials nor the query reach a log. Started and answered on the main thread.
class SecureNetworking {
public:
    using NameValueCollection = Orvane::Platform::Networking::NameValueCollection;

    class Response {
    public:
        Response(std::int32_t statusCode, std::optional<std::string> data)
            : Data(std::move(data)), StatusCode(statusCode) {}

        std::optional<std::string> Data;  // the reply body, as bytes
        std::int32_t StatusCode;

        // 2xx, or 304 (the document has not changed).
        bool IsSuccess() const { return (StatusCode >= 200 && StatusCode <= 299) || StatusCode == 304; }
        // The body as UTF-8 text (bad sequences become U+FFFD), "" without a body; decoded once.
        const std::string& DataAsText() const;

    private:
        mutable std::optional<std::string> text;
    };

    // Called once with the reply, or with null when no body arrived (the transfer failed).
    using Callback = std::function<void(const Response* response)>;

    static void Get(const std::string& url, const std::string& path, const std::string& login,
                    const std::string& password, Callback callback,
                    const std::optional<NameValueCollection>& queryParameters = std::nullopt,
                    const std::optional<NameValueCollection>& headers = std::nullopt);
    static void Post(const std::string& url, const std::string& path, const std::string& login,
                     const std::string& password, std::optional<std::string> data, Callback callback,
                     const std::optional<NameValueCollection>& queryParameters = std::nullopt,
                     const std::optional<NameValueCollection>& headers = std::nullopt);

    // The request, not yet sent: url + path (one "/" between them when the path starts with
    // "/") + "?" and the query, a JSON content type, Basic authentication when both login and
    // password are given, the caller's headers (a key's last value), and the body when not empty.
    static std::shared_ptr<engine::WebRequest> CreateRequest(const std::string& url, const std::string& path,
                                                             const std::string& method, const std::string& login,
                                                             const std::string& password,
                                                             const std::optional<std::string>& content,
                                                             const std::optional<NameValueCollection>& queryParameters,
                                                             const std::optional<NameValueCollection>& headers);

    // "key=value" pairs joined by "&", in the collection's order, both percent-escaped; empty
    // values are left out.
    static std::string QueryString(const NameValueCollection& queryParameters);

private:
    static void GetResponse(const std::shared_ptr<engine::WebRequest>& request, Callback callback);
};

}  // namespace KMR::Modules
