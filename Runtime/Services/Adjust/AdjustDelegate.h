#pragma once

#include <memory>

#include "Runtime/Core/Threading/IPlatformThreading.h"
#include "Runtime/Services/Adjust/AdjustAttribution.h"
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/events/Event.h"

namespace Orvane::Platform::Adjust {

// Receives the Adjust SDK's callbacks on a scene object kept across scene loads, and relays
// attribution changes to subscribers on the main thread. All state is class-wide.
class AdjustDelegate : public engine::Component {
public:
    // Name of the object that receives the SDK's callbacks.
    static constexpr const char* ReceiverName = "Adjust";

    // The component on the receiver object; false until made and once destroyed.
    static engine::ObjRef<AdjustDelegate> instance;
    // Told of every attribution change, on the main thread. Subscribing and unsubscribing are
    // safe from any thread.
    static engine::Event<const AdjustAttribution&> AttributionChangedDelegate;

    // Hooks the configuration up to the receiver: the attribution callback and the receiver's
    // name, then makes the receiver on the main thread. Leaves the configuration unchanged when
    // a receiver already exists.
    static void Initialize(platform::adjust::AdjustConfig& config,
                           const std::shared_ptr<Threading::IPlatformThreading>& threading);
    // Tells the subscribers, when there are any.
    static void CallAttributionChanged(const AdjustAttribution& attribution);
    static void ClearDelegates();
    // Destroys the receiver object at once and forgets it.
    static void Reset();

    static void ResetForTests();
};

}  // namespace Orvane::Platform::Adjust
