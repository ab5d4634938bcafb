#pragma once

#include <string>

#include "platform/java/JavaObject.h"

namespace Orvane::Platform::RemoteConfig {

// The native side that receives each new document.
class INativeRemoteConfigBinding {
public:
    virtual ~INativeRemoteConfigBinding() = default;
    virtual std::string PlatformIdentifier() const = 0;
    virtual void UpdateData(const std::string& data) = 0;
};

// Over the maker's Java class RemoteConfigWrapper: made with the current activity, handed each
// new document with "SetData". Java failures are not caught.
class RemoteConfigAndroidBinding : public INativeRemoteConfigBinding {
public:
    RemoteConfigAndroidBinding();

    std::string PlatformIdentifier() const override { return "android"; }
    void UpdateData(const std::string& data) override;

private:
    platform::java::JavaClass wrapper;
};

}  // namespace Orvane::Platform::RemoteConfig
