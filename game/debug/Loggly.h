#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/events/Subscription.h"
#include "engine/log/Log.h"
#include "engine/web/WebForm.h"

// Posts to the outside log-collection service: every exception that reaches the engine's log
// (while a component is alive, up to `LogsPerSession` of them) and completed purchases (no
// component needed). Fire and forget: the answer is never read, and nothing is retried, logged
// or queued.
class Loggly : public engine::Cloneable<Loggly> {
public:
    Loggly() = default;
    // Copies the designer settings; the copy subscribes to the log when it is created.
    Loggly(const Loggly& other)
        : engine::Cloneable<Loggly>(other), LogsPerSession(other.LogsPerSession), customKey(other.customKey) {}

    int32_t LogsPerSession = 1000;  // designer value
    std::string customKey;          // designer value: name of one extra field sent as "true"

    // Exceptions seen since the last component was created, by every live component together.
    static inline int32_t logsThisSession = 0;
    // The most recently created component.
    static inline engine::ObjRef<Loggly> Instance;

    std::string level;  // name of the log type last posted

    // The log-stream handler: posts an exception line, ignores every other kind.
    void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);
    // The form of an exception post, fields in the service's order.
    engine::WebForm ExceptionForm(const std::string& logString, const std::string& stackTrace) const;

    // Posts one record of a completed purchase: its price and SKU, the game's build, the player
    // (when known) and the device model.
    static void LogglyPurchase(const std::string& inIAPId, float inPrice);

    // The form of that record, fields in the service's order.
    static engine::WebForm PurchaseForm(const std::string& inIAPId, float inPrice);
    // The endpoint: the deployment's "loggly.base_url" + "/inputs/" + "loggly.customer_token" +
    // "/tag/http/"; empty when either is not configured.
    static std::string URL();

    static void ResetForTests();

protected:
    void Awake() override;

private:
    engine::Subscription logStream;
};
