#pragma once

namespace Orvane::Platform::Adjust {

// Tells whether this install came with the phone.
class IAndroidPreInstallValidator {
public:
    virtual ~IAndroidPreInstallValidator() = default;
    virtual bool IsPreInstall() = 0;
};

}  // namespace Orvane::Platform::Adjust
