#pragma once

#include <string>
#include <utility>

#include "Runtime/Services/Adjust/IAndroidPreInstallValidator.h"

namespace Orvane::Platform::Adjust {

// Asks Xiaomi's MIUI whether the application came pre-installed. Phones without MIUI lack the
// Java class, so the check fails there and counts as no pre-install.
class XiaomiValidator : public IAndroidPreInstallValidator {
public:
    // `packageIdentifier`: the application's Android package name.
    explicit XiaomiValidator(std::string packageIdentifier) : packageIdentifier(std::move(packageIdentifier)) {}

    bool IsPreInstall() override;

private:
    std::string packageIdentifier;
};

}  // namespace Orvane::Platform::Adjust
