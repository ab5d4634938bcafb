#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/DeviceInfo/PlatformDeviceInfo.h"
#include "Runtime/Core/Networking/IPlatformWebRequest.h"
#include "Runtime/Core/Networking/PlatformNetworking.h"
#include "Runtime/Core/Threading/PlatformThreading.h"
#include "engine/async/MainThread.h"
#include "engine/loop/Clock.h"
#include "tests/support/FakePlayer.h"
#include "tests/support/IdentificationStub.h"
#include "tests/support/RecordingLogger.h"

namespace networking_test {

// Identification whose tenant is "P:production" and whose player is "player-1".
class TestIdentification : public IdentificationStub {
public:
    TestIdentification() {
        gameTokenId = "P";
        player = std::make_shared<FakePlayer>("player-1");
    }
};

class AndroidDeviceInfo : public Orvane::Platform::IPlatformDeviceInfo {
public:
    Orvane::Platform::SystemInfo System() const override {
        return {Orvane::Platform::PlatformType::Android, "13", std::nullopt};
    }
    Orvane::Platform::RegionInfo Region() const override { return {}; }
    std::string Model() const override { return "Headless HX1"; }
};

// Real dispatch, except that a delayed dispatch records its wait, moves the device clock on by
// it and runs at once: retries are asserted without waiting for them.
class RecordingThreading : public Orvane::Platform::Threading::PlatformThreading {
public:
    std::vector<std::int32_t> Waits() const {
        std::lock_guard lock(mutex);
        return waits;
    }
    // Runs before each delayed dispatch (a test changes state "during" the wait).
    std::function<void()> duringWait;

protected:
    engine::Task<void> DispatchWorkAfter(std::int32_t milliseconds, std::function<void()> work,
                                         std::optional<Orvane::Platform::Threading::DispatchOptions> options,
                                         engine::CancellationToken cancellation) override {
        {
            std::lock_guard lock(mutex);
            waits.push_back(milliseconds);
        }
        engine::Clock::AdvanceForTests(milliseconds);
        if (duringWait) duringWait();
        return DispatchWork(std::move(work), options, std::move(cancellation));
    }

private:
    mutable std::mutex mutex;
    std::vector<std::int32_t> waits;
};

// A request object that never touches the network: it records what it was given and answers
// with the scripted response on the next drain of the main queue.
class FakeWebRequest : public Orvane::Platform::Networking::IPlatformWebRequest {
public:
    using Response = Orvane::Platform::Networking::PlatformWebRequestResponse;

    std::string Uri() const override { return uri; }
    void SetUri(std::string value) override { uri = std::move(value); }
    std::string Method() const override { return method; }
    void SetMethod(std::string value) override { method = std::move(value); }
    std::int32_t Timeout() const override { return timeout; }
    void SetTimeout(std::int32_t seconds) override { timeout = seconds; }
    std::shared_ptr<engine::DownloadHandler> DownloadBuffer() const override { return download; }
    void SetDownloadBuffer(std::shared_ptr<engine::DownloadHandler> value) override { download = std::move(value); }
    std::shared_ptr<engine::UploadHandlerRaw> UploadBody() const override { return upload; }
    void SetUploadBody(std::shared_ptr<engine::UploadHandlerRaw> value) override { upload = std::move(value); }
    void SetRequestHeader(const std::string& name, const std::string& value) override {
        for (auto& header : headers) {
            if (Orvane::Platform::Networking::ToLowerInvariant(header.first) ==
                Orvane::Platform::Networking::ToLowerInvariant(name)) {
                header = {name, value};
                return;
            }
        }
        headers.emplace_back(name, value);
    }
    void SendWebRequest(ResponseCallback callback) override {
        ++sends;
        sentHeaders.push_back(headers);
        sentBodies.push_back(upload ? std::optional<std::string>(upload->data()) : std::nullopt);
        Response answer = response;
        engine::MainThread::Post([callback = std::move(callback), answer] { callback(answer); });
    }
    void Dispose() override {
        ++disposals;
        headers.clear();
        upload.reset();
    }

    std::optional<std::string> Header(const std::string& name) const {
        for (const auto& [key, value] : headers) {
            if (key == name) return value;
        }
        return std::nullopt;
    }

    Response response;
    std::string uri;
    std::string method;
    std::int32_t timeout = -1;
    std::shared_ptr<engine::DownloadHandler> download;
    std::shared_ptr<engine::UploadHandlerRaw> upload;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::vector<std::pair<std::string, std::string>>> sentHeaders;
    std::vector<std::optional<std::string>> sentBodies;  // none: nothing uploaded
    int sends = 0;
    int disposals = 0;
};

// Records what the Java side would have been told, or throws.
class RecordingBinding : public Orvane::Platform::Networking::IPlatformNetworkingBinding {
public:
    std::shared_ptr<Orvane::Platform::Logging::IPlatformLogger> Logger() const override { return logger; }
    void SetLogger(std::shared_ptr<Orvane::Platform::Logging::IPlatformLogger> value) override {
        logger = std::move(value);
    }
    void SetPlatformHeader(const Orvane::Platform::Networking::NameValueCollection& headers) override {
        calls.push_back(headers.AllKeys());
        if (failWith) throw std::runtime_error(*failWith);
    }

    std::shared_ptr<Orvane::Platform::Logging::IPlatformLogger> logger;
    std::vector<std::vector<std::string>> calls;
    std::optional<std::string> failWith;
};

}  // namespace networking_test
