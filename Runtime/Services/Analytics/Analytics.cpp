/*
 * Fans analytics events out to a list of loggers and keeps the player's identity in the Zarvo
 * headers. Both SendEvent forms meet in the text one; the protobuf form first flattens its message
 * through ProtobufZarvoParser. Headers and uploads go to the zarvo member alone, not through the
 * logger list.
 */
#include "Runtime/Services/Analytics/Analytics.h"

#include <algorithm>
#include <utility>

#include "Runtime/Services/Analytics/ProtobufZarvoParser.h"

namespace Orvane::Platform::Analytics {

Analytics::Analytics(std::shared_ptr<IAnalyticsOptions> options, std::shared_ptr<IPlatformIdentification> identification,
                     std::shared_ptr<TrackingTransparency::ITrackingTransparency> trackingTransparency,
                     std::shared_ptr<Telemetry::IPlatformTelemetry> telemetry,
                     std::shared_ptr<ZarvoAnalyticsLogger> zarvo)
    : zarvo(std::move(zarvo)),
      identification(std::move(identification)),
      trackingTransparency(std::move(trackingTransparency)) {
    // The parameter of the same name hides the member and has been moved from, so this-> is needed
    // to test the member.
    if (!this->zarvo) {
        this->zarvo = std::make_shared<ZarvoAnalyticsLogger>(this->identification, telemetry, options->ZarvoAppId(),
                                                             false, *options);
    }
    AddLogger(this->zarvo);
    for (const auto& logger : options->Loggers()) AddLogger(logger);
    // Covers a player who is known already; the subscription below covers later changes.
    UpdatePlayerId(this->identification->Player());
    playerUpdated = this->identification->PlayerUpdated().Subscribe(
        [this](const std::shared_ptr<IPlatformPlayer>& player) { UpdatePlayerId(player); });
    isInitialized = true;
}

Analytics::~Analytics() = default;

void Analytics::UpdatePlayerId(const std::shared_ptr<IPlatformPlayer>& player) {
    // No player is known before the player record is loaded; the next update brings one.
    if (!player) return;
    const std::string accountId = player->AccountId();
    for (const char* key : ReservedIdentifierKeys) zarvo->SetHeaderModifier(key, accountId);
}

void Analytics::SendEvent(const std::string& eventId, const std::optional<AnalyticsParameters>& parameters,
                          bool oneTime) {
    // Both branches are const lvalues of one type, so this binds without copying the caller's map.
    const AnalyticsParameters& map = parameters ? *parameters : emptyParameters;
    // A logger may change the set while it is called; walk a snapshot.
    const std::vector<std::shared_ptr<IAnalyticsLogger>> snapshot = loggers;
    for (const auto& logger : snapshot) logger->LogEvent(eventId, map, oneTime);
}

void Analytics::SendEvent(const google::protobuf::Message* message, bool oneTime) {
    if (!message) return;
    // The parser drops default values, so a message holding nothing else still sends its event,
    // with an empty map.
    SendEvent(ProtobufZarvoParser::GetProtoName(message), ProtobufZarvoParser::ToStringMap(message), oneTime);
}

void Analytics::SetIdentifier(const std::string& key, const Utilities::MetadataValue& value) {
    for (const char* reserved : ReservedIdentifierKeys) {
        // UpdatePlayerId owns these keys; a caller's value would replace the account id until the
        // next player update.
        if (key == reserved) return;
    }
    zarvo->SetHeaderModifier(key, value.ToString());
}

void Analytics::AddLogger(std::shared_ptr<IAnalyticsLogger> logger) {
    if (!logger || std::find(loggers.begin(), loggers.end(), logger) != loggers.end()) return;
    loggers.push_back(std::move(logger));
}

void Analytics::RemoveLogger(const std::shared_ptr<IAnalyticsLogger>& logger) {
    // Removing the Zarvo logger only stops its events, since the zarvo member still takes headers
    // and uploads.
    loggers.erase(std::remove(loggers.begin(), loggers.end(), logger), loggers.end());
}

void Analytics::TriggerAllEventsUpload() { zarvo->TriggerAllEventsUpload(); }

void Analytics::AddTrackingConsentListener(std::function<void(bool)> consentBlock) {
    if (!trackingTransparency || !consentBlock) return;
    consentListeners.push_back(trackingTransparency->OnStatusResolved(
        [block = std::move(consentBlock)](TrackingTransparency::TrackingTransparencyStatus status) {
            // The block also runs for other statuses, and gets false then.
            block(status == TrackingTransparency::TrackingTransparencyStatus::Granted);
        }));
}

void Analytics::Dispose() {
    TriggerAllEventsUpload();
    playerUpdated.Unsubscribe();
}

}  // namespace Orvane::Platform::Analytics
