#pragma once

namespace Orvane::Platform::RemoteConfig {

// Told of the application's first frame and of every pause and resume.
class IAppLifecycleObserver {
public:
    virtual ~IAppLifecycleObserver() = default;
    virtual void OnStart() = 0;
    virtual void OnPause(bool paused) = 0;
};

}  // namespace Orvane::Platform::RemoteConfig
