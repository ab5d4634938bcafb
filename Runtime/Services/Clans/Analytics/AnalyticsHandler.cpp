/*
 * Reports the outcome of clan operations as analytics events, with one method for success and one
 * for failure of each operation. A method builds the event id with Id and the parameters with
 * Fill, either directly or through MemberParameters or LevelParameters, and hands both to
 * SendEvent. SendEvent is the single way out: it drops the event when a service is absent and
 * otherwise sends it from the main thread. Nearly all arguments are strings, so the compiler does
 * not catch two that are swapped.
 */
#include "Runtime/Services/Clans/Analytics/AnalyticsHandler.h"

#include <initializer_list>
#include <utility>

namespace Orvane::Platform::Clans::Analytics {

namespace {

using Parameters = Platform::Analytics::AnalyticsParameters;
using Pair = std::pair<const char*, const std::string*>;

// Success and failure of an operation share one name and differ in the suffix alone, so renaming
// one means changing both methods of the pair.
std::string Id(const char* name, bool succeeded) {
    // Starting from a std::string makes each + join texts; "MemberPromoted" with true gives the
    // prefix, then MemberPromoted, then the success suffix.
    return std::string(AnalyticsHandler::EventPrefix) + name +
           (succeeded ? AnalyticsHandler::EventSuccessSuffix : AnalyticsHandler::EventFailureSuffix);
}

// The parameters in the order given; a null value is sent as an empty text.
Parameters Fill(std::initializer_list<Pair> pairs) {
    // The pairs hold addresses, not texts, so the strings they point to must live until Fill
    // returns.
    Parameters parameters;
    // A null value still adds its key. A caller that wants a key left out must leave out the pair,
    // as MemberParameters and LevelParameters do with "error".
    for (const auto& [name, value] : pairs) parameters[name] = value ? *value : std::string();
    return parameters;
}

// Joins with commas and no spaces: {"a", "b", "c"} gives "a,b,c", a single part gives itself and
// an empty list gives "".
std::string Join(const std::vector<std::string>& parts) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The comma goes before each part but the first, so none is left at the end.
        if (i > 0) joined += ',';
        joined += parts[i];
    }
    return joined;
}

// The events shaped as a removal: tenant, clan, clan name, player, requester, then the error
// on failure, then the placement.
Parameters MemberParameters(const std::string& tenantId, const std::string& clanId, const std::string& clanName,
                            const std::string& playerId, const std::string& requesterId, const std::string* reason,
                            const std::string& placement) {
    // A null reason means success. It needs its own list because Fill would turn a null "error"
    // into an empty text and a success event would then carry the key.
    if (!reason)
        return Fill({{"tenantId", &tenantId}, {"clanId", &clanId}, {"clanName", &clanName}, {"playerId", &playerId},
                     {"requesterId", &requesterId}, {"placement", &placement}});
    // Reason is not null here; it points to the caller's string, which Fill reads before this
    // returns.
    return Fill({{"tenantId", &tenantId}, {"clanId", &clanId}, {"clanName", &clanName}, {"playerId", &playerId},
                 {"requesterId", &requesterId}, {"error", reason}, {"placement", &placement}});
}

// Promotion and demotion: the removal's parameters with the two levels before the error.
Parameters LevelParameters(const std::string& tenantId, const std::string& clanId, const std::string& clanName,
                           const std::string& playerId, const std::string& requesterId,
                           const std::string& currentLevel, const std::string& previousLevel,
                           const std::string* reason, const std::string& placement) {
    // As in MemberParameters, a null reason selects the list without "error", so the null never
    // reaches Fill.
    if (!reason)
        return Fill({{"tenantId", &tenantId}, {"clanId", &clanId}, {"clanName", &clanName}, {"playerId", &playerId},
                     {"requesterId", &requesterId}, {"currentLevel", &currentLevel},
                     {"previousLevel", &previousLevel}, {"placement", &placement}});
    // The current level comes before the previous one, in the arguments as well as in the event.
    return Fill({{"tenantId", &tenantId}, {"clanId", &clanId}, {"clanName", &clanName}, {"playerId", &playerId},
                 {"requesterId", &requesterId}, {"currentLevel", &currentLevel}, {"previousLevel", &previousLevel},
                 {"error", reason}, {"placement", &placement}});
}

}  // namespace

// The ids and names are joined separately, so the third id belongs to the third name only if the
// caller fills both lists in the same order.
void AnalyticsHandler::PlayerSyncSucceeded(const std::string& tenantId, const std::string& playerId,
                                           const std::vector<std::string>& clanIds,
                                           const std::vector<std::string>& clanNames, const std::string& placement) {
    // The joined texts need names of their own because Fill takes addresses, and the address of a
    // temporary cannot be taken.
    const std::string ids = Join(clanIds);
    const std::string names = Join(clanNames);
    // A player without clans sends "" for both lists, but the two keys are still there.
    SendEvent(Id("PlayerSync", true), Fill({{"tenantId", &tenantId}, {"playerId", &playerId},
                                            {"placement", &placement}, {"clanIds", &ids}, {"clanNames", &names}}));
}

void AnalyticsHandler::PlayerSyncFailed(const std::string& tenantId, const std::string& playerId,
                                        const std::string& reason, const std::string& placement) {
    // No clan lists are known on failure, so both keys are sent as empty texts, which keeps the
    // keys of the success event and adds "error". The suffix, not the empty lists, tells the two
    // apart.
    SendEvent(Id("PlayerSync", false),
              Fill({{"tenantId", &tenantId}, {"playerId", &playerId}, {"placement", &placement},
                    {"clanIds", nullptr}, {"clanNames", nullptr}, {"error", &reason}}));
}

void AnalyticsHandler::CreateClanSucceeded(const std::string& tenantId, const std::string& clanId,
                                           const std::string& clanName, const std::string& ownerId,
                                           const std::string& privacySetting, const std::string& placement) {
    // The argument is called privacySetting but the key is the plural "privacySettings", as in the
    // other create and update events.
    SendEvent(Id("ClanCreated", true),
              Fill({{"tenantId", &tenantId}, {"clanId", &clanId}, {"clanName", &clanName}, {"ownerId", &ownerId},
                    {"privacySettings", &privacySetting}, {"placement", &placement}}));
}

// The owner comes before the clan name here, while CreateClanSucceeded takes the clan name first.
// Both are strings, so copying a call from one to the other compiles with the values swapped.
void AnalyticsHandler::CreateClanFailed(const std::string& tenantId, const std::string& ownerId,
                                        const std::string& clanName, const std::string& privacySetting,
                                        const std::string& reason, const std::string& placement) {
    // A failed creation has no clan id to report, so "clanId" goes out as an empty text. The error
    // follows the placement here, unlike in the membership events.
    SendEvent(Id("ClanCreated", false),
              Fill({{"tenantId", &tenantId}, {"clanId", nullptr}, {"clanName", &clanName}, {"ownerId", &ownerId},
                    {"privacySettings", &privacySetting}, {"placement", &placement}, {"error", &reason}}));
}

void AnalyticsHandler::UpdateClanSucceeded(const std::string& tenantId, const std::string& clanId,
                                           const std::string& clanName, const std::string& ownerId,
                                           const std::string& privacySetting, const std::string& placement) {
    // The parameters match those of a successful creation, so just the event name separates the
    // two.
    SendEvent(Id("ClanUpdated", true),
              Fill({{"tenantId", &tenantId}, {"clanId", &clanId}, {"clanName", &clanName}, {"ownerId", &ownerId},
                    {"privacySettings", &privacySetting}, {"placement", &placement}}));
}

void AnalyticsHandler::UpdateClanFailed(const std::string& tenantId, const std::string& clanId,
                                        const std::string& clanName, const std::string& ownerId,
                                        const std::string& privacySetting, const std::string& reason,
                                        const std::string& placement) {
    // The clan already exists, so its id is sent even on failure, which CreateClanFailed cannot
    // do.
    SendEvent(Id("ClanUpdated", false),
              Fill({{"tenantId", &tenantId}, {"clanId", &clanId}, {"clanName", &clanName}, {"ownerId", &ownerId},
                    {"privacySettings", &privacySetting}, {"placement", &placement}, {"error", &reason}}));
}

void AnalyticsHandler::RequestMembershipSucceeded(const std::string& tenantId, const std::string& clanId,
                                                  const std::string& clanName, const std::string& playerId,
                                                  const std::string& membershipLevel, const std::string& message,
                                                  const std::string& placement) {
    // The level and the message are sent as given; an empty message still yields a "message" key.
    SendEvent(Id("MembershipRequested", true),
              Fill({{"tenantId", &tenantId}, {"clanId", &clanId}, {"clanName", &clanName}, {"playerId", &playerId},
                    {"membershipLevel", &membershipLevel}, {"message", &message}, {"placement", &placement}}));
}

void AnalyticsHandler::RequestMembershipFailed(const std::string& tenantId, const std::string& clanId,
                                               const std::string& clanName, const std::string& playerId,
                                               const std::string& membershipLevel, const std::string& message,
                                               const std::string& reason, const std::string& placement) {
    // The same keys as on success, with "error" put in before the placement.
    SendEvent(Id("MembershipRequested", false),
              Fill({{"tenantId", &tenantId}, {"clanId", &clanId}, {"clanName", &clanName}, {"playerId", &playerId},
                    {"membershipLevel", &membershipLevel}, {"message", &message}, {"error", &reason},
                    {"placement", &placement}}));
}

void AnalyticsHandler::LeaveClanSucceeded(const std::string& tenantId, const std::string& clanId,
                                          const std::string& clanName, const std::string& playerId,
                                          const std::string& placement) {
    // There is no requester in this event; a member taken out by someone else is reported as
    // MemberRemoved, which has one.
    SendEvent(Id("MemberLeftClan", true), Fill({{"tenantId", &tenantId}, {"clanId", &clanId},
                                                {"clanName", &clanName}, {"playerId", &playerId},
                                                {"placement", &placement}}));
}

void AnalyticsHandler::LeaveClanFailed(const std::string& tenantId, const std::string& clanId,
                                       const std::string& clanName, const std::string& playerId,
                                       const std::string& reason, const std::string& placement) {
    // The reason is sent under the key "error", as in the other failure events.
    SendEvent(Id("MemberLeftClan", false), Fill({{"tenantId", &tenantId}, {"clanId", &clanId},
                                                 {"clanName", &clanName}, {"playerId", &playerId},
                                                 {"error", &reason}, {"placement", &placement}}));
}

void AnalyticsHandler::PromoteMemberSucceeded(const std::string& tenantId, const std::string& clanId,
                                              const std::string& clanName, const std::string& playerId,
                                              const std::string& requesterId, const std::string& currentLevel,
                                              const std::string& previousLevel, const std::string& placement) {
    // The nullptr marks success and keeps "error" out of the parameters.
    SendEvent(Id("MemberPromoted", true), LevelParameters(tenantId, clanId, clanName, playerId, requesterId,
                                                          currentLevel, previousLevel, nullptr, placement));
}

void AnalyticsHandler::PromoteMemberFailed(const std::string& tenantId, const std::string& clanId,
                                           const std::string& clanName, const std::string& playerId,
                                           const std::string& requesterId, const std::string& currentLevel,
                                           const std::string& previousLevel, const std::string& reason,
                                           const std::string& placement) {
    // The address of reason marks failure. Even an empty reason is not null, so the "error" key is
    // still sent.
    SendEvent(Id("MemberPromoted", false), LevelParameters(tenantId, clanId, clanName, playerId, requesterId,
                                                           currentLevel, previousLevel, &reason, placement));
}

void AnalyticsHandler::DemoteMemberSucceeded(const std::string& tenantId, const std::string& clanId,
                                             const std::string& clanName, const std::string& playerId,
                                             const std::string& requesterId, const std::string& currentLevel,
                                             const std::string& previousLevel, const std::string& placement) {
    // Demotion has the same parameters as promotion; the direction shows in the event name and is
    // not checked against the two levels.
    SendEvent(Id("MemberDemoted", true), LevelParameters(tenantId, clanId, clanName, playerId, requesterId,
                                                         currentLevel, previousLevel, nullptr, placement));
}

void AnalyticsHandler::DemoteMemberFailed(const std::string& tenantId, const std::string& clanId,
                                          const std::string& clanName, const std::string& playerId,
                                          const std::string& requesterId, const std::string& currentLevel,
                                          const std::string& previousLevel, const std::string& reason,
                                          const std::string& placement) {
    // The false for Id and the non-null reason must agree, or a failure id would go out without
    // its error.
    SendEvent(Id("MemberDemoted", false), LevelParameters(tenantId, clanId, clanName, playerId, requesterId,
                                                          currentLevel, previousLevel, &reason, placement));
}

void AnalyticsHandler::RemoveMemberSucceeded(const std::string& tenantId, const std::string& clanId,
                                             const std::string& clanName, const std::string& playerId,
                                             const std::string& requesterId, const std::string& placement) {
    // The player is the one removed and the requester the one who asked for it; the helper takes
    // them in that order.
    SendEvent(Id("MemberRemoved", true),
              MemberParameters(tenantId, clanId, clanName, playerId, requesterId, nullptr, placement));
}

void AnalyticsHandler::RemoveMemberFailed(const std::string& tenantId, const std::string& clanId,
                                          const std::string& clanName, const std::string& playerId,
                                          const std::string& requesterId, const std::string& reason,
                                          const std::string& placement) {
    // Removal, approval and denial share MemberParameters, so a key added there appears in all six
    // of their events.
    SendEvent(Id("MemberRemoved", false),
              MemberParameters(tenantId, clanId, clanName, playerId, requesterId, &reason, placement));
}

void AnalyticsHandler::ApproveMembershipSucceeded(const std::string& tenantId, const std::string& clanId,
                                                  const std::string& clanName, const std::string& playerId,
                                                  const std::string& requesterId, const std::string& placement) {
    // Here the player is the applicant and the requester the one who approved.
    SendEvent(Id("MembershipApproved", true),
              MemberParameters(tenantId, clanId, clanName, playerId, requesterId, nullptr, placement));
}

void AnalyticsHandler::ApproveMembershipFailed(const std::string& tenantId, const std::string& clanId,
                                               const std::string& clanName, const std::string& playerId,
                                               const std::string& requesterId, const std::string& reason,
                                               const std::string& placement) {
    // The event keeps the name MembershipApproved although nothing was approved; the failure
    // suffix carries that.
    SendEvent(Id("MembershipApproved", false),
              MemberParameters(tenantId, clanId, clanName, playerId, requesterId, &reason, placement));
}

void AnalyticsHandler::DenyMembershipSucceeded(const std::string& tenantId, const std::string& clanId,
                                               const std::string& clanName, const std::string& playerId,
                                               const std::string& requesterId, const std::string& placement) {
    // This reports a denial that was carried out, so a denied application counts as a success
    // event.
    SendEvent(Id("MembershipDenied", true),
              MemberParameters(tenantId, clanId, clanName, playerId, requesterId, nullptr, placement));
}

void AnalyticsHandler::DenyMembershipFailed(const std::string& tenantId, const std::string& clanId,
                                            const std::string& clanName, const std::string& playerId,
                                            const std::string& requesterId, const std::string& reason,
                                            const std::string& placement) {
    // Here the denial itself failed, which says nothing about whether the player was approved.
    SendEvent(Id("MembershipDenied", false),
              MemberParameters(tenantId, clanId, clanName, playerId, requesterId, &reason, placement));
}

void AnalyticsHandler::TransferClanOwnershipSucceeded(const std::string& tenantId, const std::string& clanId,
                                                      const std::string& clanName,
                                                      const std::string& currentOwnerId,
                                                      const std::string& previousOwnerId,
                                                      const std::string& placement) {
    // Two owner ids take the place of the player and requester ids, so MemberParameters does not
    // fit and the list is written out.
    SendEvent(Id("ClanOwnershipTransferred", true),
              Fill({{"tenantId", &tenantId}, {"clanId", &clanId}, {"clanName", &clanName},
                    {"currentOwnerId", &currentOwnerId}, {"previousOwnerId", &previousOwnerId},
                    {"placement", &placement}}));
}

void AnalyticsHandler::TransferClanOwnershipFailed(const std::string& tenantId, const std::string& clanId,
                                                   const std::string& clanName, const std::string& currentOwnerId,
                                                   const std::string& previousOwnerId, const std::string& reason,
                                                   const std::string& placement) {
    // Both owner ids are sent as the caller passes them, the current one first, with the error
    // before the placement.
    SendEvent(Id("ClanOwnershipTransferred", false),
              Fill({{"tenantId", &tenantId}, {"clanId", &clanId}, {"clanName", &clanName},
                    {"currentOwnerId", &currentOwnerId}, {"previousOwnerId", &previousOwnerId},
                    {"error", &reason}, {"placement", &placement}}));
}

// Parameters is taken by value so that it can be moved into the closure instead of being copied
// again.
void AnalyticsHandler::SendEvent(const std::string& eventId, Parameters parameters) {
    // Both are needed, one to send and one to reach the main thread. If either is missing the
    // event is dropped without an error and is not kept for later.
    if (!analytics || !threading) return;
    // The closure may run after this method has returned, so it holds its own copy of the id,
    // whose original is a temporary in the caller, and takes over the parameters. It captures
    // analytics by itself and not this, so running it does not touch the handler.
    threading->Dispatch([analytics = analytics, eventId, parameters = std::move(parameters)] {
        analytics->SendEvent(eventId, parameters, false);
    }, Threading::DispatchOptions(Threading::ThreadType::Main, false));
}

}  // namespace Orvane::Platform::Clans::Analytics
