/*
 * Forwards the engine's start, update and pause callbacks to SafeDateTime from a single component
 * that Create makes and remembers in instance.
 */
#include "Runtime/Core/Time/SafeDateTimeListener.h"

#include "Runtime/Core/Time/SafeDateTime.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"

namespace Orvane::Platform::Time {

SafeDateTimeListener* SafeDateTimeListener::Create() {
    // A repeated call warns and returns the existing listener; a second component would run the
    // SafeDateTime steps twice per frame.
    if (instance) {
        engine::Log::Warning("A SafeDateTime Listener has already been created");
        return instance.Get();
    }
    engine::Object* object = engine::Object::Create("SafeDateTimeListener");
    engine::DontDestroyOnLoad(object);
    instance = object->AddComponent<SafeDateTimeListener>();
    return instance.Get();
}

void SafeDateTimeListener::Start() { SafeDateTime::OnStart(); }

void SafeDateTimeListener::Update() { SafeDateTime::OnUpdate(); }

void SafeDateTimeListener::OnApplicationPause(bool paused) { SafeDateTime::OnPause(paused); }

}  // namespace Orvane::Platform::Time
