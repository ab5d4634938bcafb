/*
 * Keeps the observer's object alive when scenes change, so the frame tick goes on.
 */
#include "Runtime/Core/ApplicationEvents/GameObserver.h"

#include "engine/core/Object.h"

namespace Orvane::Platform::ApplicationEvents {

void GameObserver::Awake() { engine::DontDestroyOnLoad(gameObject()); }

}  // namespace Orvane::Platform::ApplicationEvents
