#pragma once

namespace KMR::Modules {

// The analytics module of the older utility library; it has no operations of its own.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
};

}  // namespace KMR::Modules
