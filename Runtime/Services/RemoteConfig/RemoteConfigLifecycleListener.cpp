#include "Runtime/Services/RemoteConfig/RemoteConfigLifecycleListener.h"

#include "engine/core/Object.h"
#include "engine/log/Log.h"

namespace Orvane::Platform::RemoteConfig {

void RemoteConfigLifecycleListener::CreateWithObserver(IAppLifecycleObserver* value) {
    if (instance) {
        engine::Log::Warning("A RemoteConfig Listener has already been created");
        return;
    }
    engine::Object* object = engine::Object::Create("RemoteConfigLifecycleListener");
    engine::DontDestroyOnLoad(object);
    instance = object->AddComponent<RemoteConfigLifecycleListener>();
    observer = value;
}

void RemoteConfigLifecycleListener::SetObserver(IAppLifecycleObserver* value) { observer = value; }

void RemoteConfigLifecycleListener::ForgetObserver(const IAppLifecycleObserver* value) {
    if (observer == value) observer = nullptr;
}

void RemoteConfigLifecycleListener::Dispose() {
    if (instance) engine::Destroy(instance->gameObject());
    instance = {};
    observer = nullptr;
}

void RemoteConfigLifecycleListener::Start() {
    if (observer) observer->OnStart();
}

void RemoteConfigLifecycleListener::OnApplicationPause(bool paused) {
    if (observer) observer->OnPause(paused);
}

}  // namespace Orvane::Platform::RemoteConfig
