#pragma once

#include <string>

#include "Runtime/Services/Purchases/Bindings/Android/IBillingObserver.h"
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"

namespace Orvane::Platform::Purchases {

// Receives the billing wrapper's messages on the object "KMRBillingManagerBinding", kept across
// scene loads, and forwards them to its one observer. One per process.
class BillingListener : public engine::Component {
public:
    static constexpr const char* ObjectName = "KMRBillingManagerBinding";

    // Makes the listener and its object when there is none; in both cases the observer becomes
    // the listener's, so a later binding takes the messages over.
    static BillingListener* CreateWithObserver(IBillingObserver* observer);
    // Forgets the observer if it is still the listener's (a binding going away).
    static void ReleaseObserver(IBillingObserver* observer);

    // Routes one message by the name the wrapper sends; false for a name it does not know.
    bool Receive(const std::string& method, const std::string& text);

protected:
    void OnDestroy() override;

private:
    static engine::ObjRef<BillingListener>& Instance();

    IBillingObserver* observer = nullptr;
};

}  // namespace Orvane::Platform::Purchases
