#pragma once

#include <optional>
#include <string>

#include "Runtime/Core/Identification/InstallInfo.h"
#include "platform/java/JavaObject.h"

namespace Orvane::Platform {

// The host platform's side of identification: the build number, its own advertising id and the
// install records older SDKs left on the device.
class IIdentificationBinding {
public:
    virtual ~IIdentificationBinding() = default;
    virtual std::string BuildNumber() const = 0;
    virtual std::string AdId() const = 0;
    virtual void SaveFirstInstallInfo(const InstallInfo& info) = 0;
    virtual std::optional<InstallInfo> GetFirstInstallInfo() = 0;
    virtual std::optional<InstallInfo> GetLegacyInstallInfo() = 0;
    virtual std::optional<InstallInfo> GetLegacyFirstInstallInfo() = 0;
};

// Over the maker's Java class com.orvaneworks.platform.PlatformIdentification, whose static
// methods take the current activity first. Java failures are not caught.
class IdentificationAndroidBinding : public IIdentificationBinding {
public:
    static constexpr const char* BuildNumberNotAvailable = "build-number-not-available";
    static constexpr const char* AdIdNotAvailable = "ad-id-not-available";

    // Reads the build number and the advertising id at once; a blank answer takes its fallback.
    explicit IdentificationAndroidBinding(std::optional<std::string> legacyZarvoId = std::nullopt);

    std::string BuildNumber() const override { return buildNumber; }
    // The Java side's advertising id; the identification reports the consent service's instead.
    std::string AdId() const override { return adId; }
    // The Java side keeps no first-install record: nothing is saved, none is found.
    void SaveFirstInstallInfo(const InstallInfo&) override {}
    std::optional<InstallInfo> GetFirstInstallInfo() override { return std::nullopt; }
    // None without a legacy analytics app id or when its install id is blank; else only that id.
    std::optional<InstallInfo> GetLegacyInstallInfo() override;
    // None when the legacy first install has no time or no id; else only that id and time.
    std::optional<InstallInfo> GetLegacyFirstInstallInfo() override;

private:
    std::string buildNumber;
    std::string adId;
    std::optional<std::string> legacyZarvoId;
};

}  // namespace Orvane::Platform
