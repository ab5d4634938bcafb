/*
 * Delivers text messages sent to one named object to whichever observer registered last.
 * CreateWithObserver makes the component if needed, registers the receiver once and sets the
 * observer; each message then finds the listener through Instance() and is routed by Receive.
 * Losing the observer leaves the listener and its receiver in place, while OnDestroy removes the
 * receiver.
 */
#include "Runtime/Services/Purchases/Bindings/Android/BillingListener.h"

#include "engine/core/Object.h"
#include "platform/java/JavaMessages.h"

namespace Orvane::Platform::Purchases {

engine::ObjRef<BillingListener>& BillingListener::Instance() {
    static engine::ObjRef<BillingListener> instance;
    return instance;
}

BillingListener* BillingListener::CreateWithObserver(IBillingObserver* observer) {
    auto& instance = Instance();
    if (!instance) {
        engine::Object* object = engine::Object::Create(ObjectName);
        engine::DontDestroyOnLoad(object);
        instance = object->AddComponent<BillingListener>();
    }
    // The bridge delivers by object name on the main thread; the listener is looked up at
    // delivery, so a message for a destroyed listener finds nobody.
    if (!platform::java::JavaMessages::HasReceiver(ObjectName)) {
        // The handler captures no listener, so the same registration also serves one created
        // later.
        platform::java::JavaMessages::RegisterReceiver(ObjectName, [](const std::string& method, const std::string& text) {
            BillingListener* listener = Instance().Get();
            return listener ? listener->Receive(method, text) : false;
        });
    }
    instance->observer = observer;
    return instance.Get();
}

void BillingListener::ReleaseObserver(IBillingObserver* observer) {
    // With bindings A and then B created, destroying A changes nothing here, because the observer
    // is already B.
    if (BillingListener* listener = Instance().Get(); listener && listener->observer == observer)
        listener->observer = nullptr;
}

bool BillingListener::Receive(const std::string& method, const std::string& text) {
    // Without an observer a known message is dropped but still counts as handled, so the result
    // tells only whether the name is known.
    IBillingObserver* target = observer;
    if (method == "onProductsUpdateFinished") {
        if (target) target->OnProductsUpdateFinished(text);
    } else if (method == "onPurchasesRestoreFinished") {
        if (target) target->OnPurchasesRestoreFinished(text);
    } else if (method == "onPurchaseSuccess") {
        if (target) target->OnPurchaseSuccess(text);
    } else if (method == "OnPaymentOk") {
        if (target) target->OnPaymentOk(text);
    } else if (method == "onPurchaseError") {
        if (target) target->OnPurchaseError(text);
    } else if (method != "onSubscriptionExpirationUpdated") {
        // onSubscriptionExpirationUpdated does not get here: it is accepted and has no observer
        // method.
        return false;
    }
    return true;
}

void BillingListener::OnDestroy() {
    if (Instance().Get() == this || !Instance()) platform::java::JavaMessages::UnregisterReceiver(ObjectName);
}

}  // namespace Orvane::Platform::Purchases
