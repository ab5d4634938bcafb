/*
 * Adapts a shared engine web request to the client's request interface. The wrapper keeps almost
 * no state of its own: properties are read from and written to the engine request directly, so
 * changes made through either side are visible to the other.
 */
#pragma once

#include <memory>

#include "Runtime/Core/Networking/IPlatformWebRequest.h"
#include "engine/web/WebRequest.h"

namespace Orvane::Platform::Networking {

// One engine web request behind the client's request interface.
class PlatformWebRequest : public IPlatformWebRequest {
public:
    // Over a new engine request.
    PlatformWebRequest();
    // The request must not be null, since the members dereference it unchecked. It is shared, so
    // the caller may keep its own reference.
    explicit PlatformWebRequest(std::shared_ptr<engine::WebRequest> request);
    // Drops only this wrapper's reference; it does not call Dispose.
    ~PlatformWebRequest() override;

    std::string Uri() const override { return request->url; }
    void SetUri(std::string value) override { request->url = std::move(value); }
    std::string Method() const override { return request->method; }
    void SetMethod(std::string value) override { request->method = std::move(value); }
    std::int32_t Timeout() const override { return request->timeout; }
    void SetTimeout(std::int32_t seconds) override { request->timeout = seconds; }
    std::shared_ptr<engine::DownloadHandler> DownloadBuffer() const override { return request->downloadHandler; }
    // The handlers set here are released with the request.
    void SetDownloadBuffer(std::shared_ptr<engine::DownloadHandler> value) override;
    std::shared_ptr<engine::UploadHandlerRaw> UploadBody() const override { return request->uploadHandler; }
    void SetUploadBody(std::shared_ptr<engine::UploadHandlerRaw> value) override;
    void SetRequestHeader(const std::string& name, const std::string& value) override {
        request->SetRequestHeader(name, value);
    }
    void SendWebRequest(ResponseCallback responseCallback) override;
    void Dispose() override;

    // Returns a reference to the member, so copy the pointer if it must outlive this wrapper.
    const std::shared_ptr<engine::WebRequest>& Request() const { return request; }

    // The engine request's outcome in the client's terms.
    static PlatformWebRequestResponse ResponseOf(const engine::WebRequest& request);

private:
    std::shared_ptr<engine::WebRequest> request;
    // Set by SetDownloadBuffer and SetUploadBody, and read by Dispose to decide whether to reset
    // the handlers.
    bool ownsHandlers = false;
};

}  // namespace Orvane::Platform::Networking
