#pragma once

#include <string>

namespace Orvane::Platform::Analytics {

// The Zarvo logger's own face: the headers it sends with every event and a flush of its queue.
class IZarvo {
public:
    virtual ~IZarvo() = default;
    virtual void SetHeaderModifier(const std::string& key, const std::string& value) = 0;
    virtual void TriggerAllEventsUpload() = 0;
};

}  // namespace Orvane::Platform::Analytics
