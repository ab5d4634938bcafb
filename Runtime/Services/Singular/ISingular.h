#pragma once

#include <map>
#include <string>

#include "Runtime/Services/Singular/SingularLinkParams.h"

namespace Orvane::Platform::Singular {

// The platform's face of the Singular attribution SDK.
class ISingular {
public:
    virtual ~ISingular() = default;
    virtual std::map<std::string, std::string> GetGlobalProperties() = 0;
    // False when the SDK refuses the property (it exists and overriding is off, or the list is full).
    virtual bool SetGlobalProperty(const std::string& key, const std::string& value, bool overrideExisting) = 0;
    virtual void UnsetGlobalProperty(const std::string& key) = 0;
    virtual void ClearGlobalProperties() = 0;
    virtual void SetSingularLinkHandler(SingularLinkHandler handler) = 0;
    virtual void SetDeferredDeepLinkHandler(SingularDeferredDeepLinkHandler ddlHandler) = 0;
    virtual void SendEvent(const std::string& name) = 0;
    virtual void SendCustomRevenueEvent(const std::string& eventName, const std::string& currency, double amount) = 0;
};

}  // namespace Orvane::Platform::Singular
