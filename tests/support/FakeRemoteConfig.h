#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Services/RemoteConfig/RemoteConfig.h"

// A remote config that downloads nothing: roots are always the caller's default (or a new empty
// value), and it records what it is asked to do. Override what a test needs.
class FakeRemoteConfig : public Orvane::Platform::RemoteConfig::IRemoteConfig {
public:
    engine::Event<>& DownloadStarted() override { return started; }
    engine::Event<>& DownloadFinished() override { return finished; }
    engine::Event<std::string>& DownloadFailed() override { return failed; }
    engine::Event<>& ConfigChanged() override { return changed; }
    engine::Event<>& ConfigUnchanged() override { return unchanged; }

    std::shared_ptr<void> GetRoot(const std::string&, const Orvane::Platform::RemoteConfig::RootReader& reader) override {
        return reader.defaultValue ? reader.defaultValue : reader.makeEmpty();
    }
    Orvane::Platform::Networking::NameValueCollection GetQueryParameters() override { return {}; }
    void AddCustomParameters(std::shared_ptr<const Orvane::Platform::Networking::NameValueCollection> p) override {
        customParameters.push_back(std::move(p));
    }
    void ForceUpdate() override { ++forcedUpdates; }
    void UpdateLocalConfig(const std::string& newConfig) override { localConfigs.push_back(newConfig); }
    void Dispose() override { ++disposals; }

    std::vector<std::shared_ptr<const Orvane::Platform::Networking::NameValueCollection>> customParameters;
    std::vector<std::string> localConfigs;
    int forcedUpdates = 0;
    int disposals = 0;

private:
    engine::Event<> started, finished, changed, unchanged;
    engine::Event<std::string> failed;
};
