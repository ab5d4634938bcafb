#pragma once

#include <string>

#include "engine/web/WebForm.h"

// Posts to the outside log-collection service. Fire and forget: the answer is never read, and
// nothing is retried, logged or queued.
class Loggly {
public:
    // Posts one record of a completed purchase: its price and SKU, the game's build, the player
    // (when known) and the device model.
    static void LogglyPurchase(const std::string& inIAPId, float inPrice);

    // The form of that record, fields in the service's order.
    static engine::WebForm PurchaseForm(const std::string& inIAPId, float inPrice);
    // The endpoint: the deployment's "loggly.base_url" + "/inputs/" + "loggly.customer_token" +
    // "/tag/http/"; empty when either is not configured.
    static std::string URL();
};
