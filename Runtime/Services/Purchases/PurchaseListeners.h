#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Services/Purchases/Bindings/IPurchasesNativeBinding.h"
#include "engine/events/Event.h"

namespace Orvane::Platform::Purchases {

// Listeners of one kind of purchase report, with the reports that came while nobody listened.
// The first listener added gets every waiting report, in arrival order; later listeners only
// get new ones. With a preferences key the waiting reports are kept there until delivered, so
// a report the store has already closed survives a restart. Main thread only.
class PurchaseListeners {
public:
    PurchaseListeners(std::shared_ptr<Logging::IPlatformLogger> logger, std::optional<std::string> persistKey);

    // A failing listener is logged and the others still run.
    engine::Subscription Add(PurchaseListener listener);
    void Deliver(const Purchase& purchase);

    const std::vector<Purchase>& Waiting() const { return waiting; }

private:
    PurchaseListener Guarded(PurchaseListener listener) const;
    void Persist() const;
    void Load();

    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::optional<std::string> persistKey;
    engine::Event<const Purchase&> listeners;
    std::vector<Purchase> waiting;
};

}  // namespace Orvane::Platform::Purchases
