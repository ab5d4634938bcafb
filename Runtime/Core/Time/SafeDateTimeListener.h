#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"

namespace Orvane::Platform::Time {

// Hands the frame loop and the application's pause and resume to SafeDateTime. One per process,
// on a hidden object kept across scene loads.
class SafeDateTimeListener : public engine::Component {
public:
    // The one listener; a second call logs a warning and keeps the first.
    static SafeDateTimeListener* Create();
    static engine::ObjRef<SafeDateTimeListener> Instance() { return instance; }

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    static inline engine::ObjRef<SafeDateTimeListener> instance;
};

}  // namespace Orvane::Platform::Time
