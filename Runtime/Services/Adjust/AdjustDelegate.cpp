/*
 * Hooks the Adjust SDK's attribution callback into a configuration and makes one lasting receiver
 * object for it. An attribution enters the lambda set by Initialize, is copied into a relay,
 * passes through the threading service or the engine's main-thread queue, and ends in
 * CallAttributionChanged, which raises the static event. The instance is shared by the whole
 * class, so once a receiver exists a further Initialize changes nothing until Reset has run.
 */
#include "Runtime/Services/Adjust/AdjustDelegate.h"

#include "engine/async/MainThread.h"
#include "engine/core/Object.h"

namespace Orvane::Platform::Adjust {

engine::ObjRef<AdjustDelegate> AdjustDelegate::instance;
engine::Event<const AdjustAttribution&> AdjustDelegate::AttributionChangedDelegate;

void AdjustDelegate::Initialize(platform::adjust::AdjustConfig& config,
                                const std::shared_ptr<Threading::IPlatformThreading>& threading) {
    if (instance) return;

    // The SDK calls from its Java side; subscribers expect the main thread.
    std::weak_ptr<Threading::IPlatformThreading> weakThreading = threading;
    config.SetAttributionChangedDelegate(
        [weakThreading](const AdjustAttribution& attribution) {
            if (AttributionChangedDelegate.Count() == 0) return;
            // Captured by copy, because the SDK's reference may be gone when the relay runs.
            auto relay = [attribution] { CallAttributionChanged(attribution); };
            if (auto threadingNow = weakThreading.lock()) {
                threadingNow->Dispatch(std::move(relay));
            } else {
                engine::MainThread::Post(std::move(relay));
            }
        },
        ReceiverName);

    auto makeReceiver = [] {
        // Checked again because two Initialize calls can both pass the first check before either
        // receiver is made.
        if (instance) return;
        engine::Object* receiver = engine::Object::Create("AdjustDelegate");
        instance = receiver->AddComponent<AdjustDelegate>();
        receiver->name = ReceiverName;
        engine::DontDestroyOnLoad(receiver);
    };
    if (threading) {
        threading->Dispatch(std::move(makeReceiver));
    } else {
        engine::MainThread::Dispatch(std::move(makeReceiver));
    }
}

void AdjustDelegate::CallAttributionChanged(const AdjustAttribution& attribution) {
    if (AttributionChangedDelegate.Count() == 0) return;
    AttributionChangedDelegate.Raise(attribution);
}

void AdjustDelegate::ClearDelegates() { AttributionChangedDelegate.Clear(); }

void AdjustDelegate::Reset() {
    if (!instance) return;
    engine::DestroyImmediate(instance.Get()->gameObject());
    instance = nullptr;
}

void AdjustDelegate::ResetForTests() {
    ClearDelegates();
    instance = nullptr;
}

}  // namespace Orvane::Platform::Adjust
