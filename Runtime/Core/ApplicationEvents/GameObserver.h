#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace Orvane::Platform::ApplicationEvents {

// Rides the SDK's hidden object, kept across scene loads, and ticks once per frame.
class GameObserver : public engine::Component {
public:
    engine::Event<> OnApplicationUpdate;

protected:
    void Awake() override;
    void Update() override { OnApplicationUpdate.Raise(); }
};

}  // namespace Orvane::Platform::ApplicationEvents
