#pragma once

#include <string>

namespace Orvane::Platform::Logging::Providers {

class ISessionIDProvider {
public:
    virtual ~ISessionIDProvider() = default;
    virtual std::string GetSessionID() = 0;
};

// One random GUID per process ("xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", lower case), made on the
// first request, also when two threads ask at once; it outlives SDK rebuilds.
class SessionIDProvider : public ISessionIDProvider {
public:
    std::string GetSessionID() override;
};

}  // namespace Orvane::Platform::Logging::Providers
