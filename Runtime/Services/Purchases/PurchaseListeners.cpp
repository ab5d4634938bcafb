#include "Runtime/Services/Purchases/PurchaseListeners.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/io/Prefs.h"

namespace Orvane::Platform::Purchases {

PurchaseListeners::PurchaseListeners(std::shared_ptr<Logging::IPlatformLogger> logger,
                                     std::optional<std::string> persistKey)
    : logger(std::move(logger)), persistKey(std::move(persistKey)) {
    Load();
}

PurchaseListener PurchaseListeners::Guarded(PurchaseListener listener) const {
    return [listener = std::move(listener), logger = logger](const Purchase& purchase) {
        try {
            if (listener) listener(purchase);
        } catch (const std::exception& e) {
            logger->LogError("Purchases: a purchase listener failed for {0}: {1}", purchase.Sku(), e.what());
        } catch (...) {
            logger->LogError("Purchases: a purchase listener failed for {0}", purchase.Sku());
        }
    };
}

engine::Subscription PurchaseListeners::Add(PurchaseListener listener) {
    PurchaseListener guarded = Guarded(std::move(listener));
    engine::Subscription subscription = listeners.Subscribe(guarded);
    std::vector<Purchase> toDeliver = std::move(waiting);
    waiting.clear();
    for (size_t i = 0; i < toDeliver.size(); ++i) {
        guarded(toDeliver[i]);
        // What has not been handed over yet stays kept, in case the game stops mid-way.
        waiting.assign(toDeliver.begin() + static_cast<std::ptrdiff_t>(i) + 1, toDeliver.end());
        Persist();
        waiting.clear();
    }
    return subscription;
}

void PurchaseListeners::Deliver(const Purchase& purchase) {
    if (listeners.Count() > 0) {
        listeners.Raise(purchase);
        return;
    }
    waiting.push_back(purchase);
    Persist();
}

void PurchaseListeners::Persist() const {
    if (!persistKey) return;
    if (waiting.empty()) {
        if (!engine::Prefs::HasKey(*persistKey)) return;
        engine::Prefs::DeleteKey(*persistKey);
    } else {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& p : waiting) list.push_back({{"Sku", p.Sku()}, {"OrderId", p.OrderId()}});
        engine::Prefs::SetString(*persistKey, list.dump());
    }
    if (!engine::Prefs::Save()) logger->LogWarning("Purchases: the waiting purchases could not be saved.");
}

void PurchaseListeners::Load() {
    if (!persistKey) return;
    const std::string stored = engine::Prefs::GetString(*persistKey);
    if (stored.empty()) return;
    const auto list = nlohmann::ordered_json::parse(stored, nullptr, false);
    if (list.is_discarded() || !list.is_array()) {
        logger->LogWarning("Purchases: the kept waiting purchases are invalid and were dropped.");
        engine::Prefs::DeleteKey(*persistKey);
        return;
    }
    const auto textAt = [](const nlohmann::ordered_json& item, const char* key) -> const nlohmann::ordered_json* {
        if (!item.is_object()) return nullptr;
        const auto it = item.find(key);
        return it != item.end() && it->is_string() ? &*it : nullptr;
    };
    for (const auto& item : list) {
        const auto* sku = textAt(item, "Sku");
        const auto* orderId = textAt(item, "OrderId");
        if (!sku || !orderId) {
            logger->LogWarning("Purchases: a kept waiting purchase is invalid and was dropped.");
            continue;
        }
        waiting.emplace_back(sku->get<std::string>(), orderId->get<std::string>());
    }
}

}  // namespace Orvane::Platform::Purchases
