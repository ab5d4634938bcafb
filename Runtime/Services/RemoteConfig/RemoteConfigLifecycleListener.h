#pragma once

#include "Runtime/Services/RemoteConfig/IAppLifecycleObserver.h"
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"

namespace Orvane::Platform::RemoteConfig {

// Hands the first frame and the application's pause and resume to one observer. One per process,
// on a hidden object kept across scene loads. The observer is not owned: it forgets itself (see
// `ForgetObserver`) before it goes away.
class RemoteConfigLifecycleListener : public engine::Component {
public:
    // Makes the listener with this observer; when one exists, logs a warning and keeps the
    // existing listener and its observer.
    static void CreateWithObserver(IAppLifecycleObserver* observer);
    static void SetObserver(IAppLifecycleObserver* observer);
    // Clears the observer when it is this one.
    static void ForgetObserver(const IAppLifecycleObserver* observer);
    // Destroys the listener's object and forgets the listener and the observer.
    static void Dispose();

    static engine::ObjRef<RemoteConfigLifecycleListener> Instance() { return instance; }
    static IAppLifecycleObserver* Observer() { return observer; }

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    static inline engine::ObjRef<RemoteConfigLifecycleListener> instance;
    static inline IAppLifecycleObserver* observer = nullptr;
};

}  // namespace Orvane::Platform::RemoteConfig
