/*
 * Declares how the outcomes of clan flows are reported to analytics: an abstract interface with a
 * success and a failure operation for each flow, and the implementation that turns them into named
 * events. A caller picks the operation matching the outcome and passes the details as text; the
 * implementation builds the event and hands it to SendEvent. ClansCenter creates the
 * implementation while initializing and gives it to the clans provider, keeping no pointer of its
 * own. The arguments are nearly all strings, so their order is the main thing a caller has to get
 * right.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/Threading/IPlatformThreading.h"
#include "Runtime/Services/Analytics/AnalyticsOptions.h"
#include "Runtime/Services/Analytics/IAnalytics.h"

namespace Orvane::Platform::Clans::Analytics {

// One analytics event per outcome of a clan flow. Every parameter is always sent, an absent
// value as an empty text; `placement` is the last argument of every operation.
class IAnalyticsHandler {
public:
    // Virtual, so an implementation can be destroyed through a pointer to this interface.
    virtual ~IAnalyticsHandler() = default;

    // Ids and names travel as two separate lists, and nothing in the signature ties their lengths
    // together. A player without clans gives two empty lists.
    virtual void PlayerSyncSucceeded(const std::string& tenantId, const std::string& playerId,
                                     const std::vector<std::string>& clanIds,
                                     const std::vector<std::string>& clanNames, const std::string& placement) = 0;
    // Carries a reason in place of the clan lists of the success event. As in the other failure
    // operations, the reason comes just before the placement.
    virtual void PlayerSyncFailed(const std::string& tenantId, const std::string& playerId, const std::string& reason,
                                  const std::string& placement) = 0;
    // The privacy setting is text here, while Clan holds it as an enum, so the caller has to
    // convert it first.
    virtual void CreateClanSucceeded(const std::string& tenantId, const std::string& clanId,
                                     const std::string& clanName, const std::string& ownerId,
                                     const std::string& privacySetting, const std::string& placement) = 0;
    // Takes no clan id, unlike the success event. The owner id also comes before the clan name
    // here, whereas CreateClanSucceeded has the name first; both are strings, so a swap would
    // compile and record each under the other's role.
    virtual void CreateClanFailed(const std::string& tenantId, const std::string& ownerId, const std::string& clanName,
                                  const std::string& privacySetting, const std::string& reason,
                                  const std::string& placement) = 0;
    // Same argument list as CreateClanSucceeded, so only the operation called tells a creation
    // from an update.
    virtual void UpdateClanSucceeded(const std::string& tenantId, const std::string& clanId,
                                     const std::string& clanName, const std::string& ownerId,
                                     const std::string& privacySetting, const std::string& placement) = 0;
    // Unlike CreateClanFailed, this takes a clan id and keeps the order of its success event: clan
    // id, clan name, owner id.
    virtual void UpdateClanFailed(const std::string& tenantId, const std::string& clanId, const std::string& clanName,
                                  const std::string& ownerId, const std::string& privacySetting,
                                  const std::string& reason, const std::string& placement) = 0;
    // The level is text, as in ClansCenter::JoinClan, while ClanMember stores a number beside its
    // titles. The message follows the level, and both are plain strings.
    virtual void RequestMembershipSucceeded(const std::string& tenantId, const std::string& clanId,
                                            const std::string& clanName, const std::string& playerId,
                                            const std::string& membershipLevel, const std::string& message,
                                            const std::string& placement) = 0;
    // Three free-form texts stand in a row here: level, message and reason. The message stays in
    // the same place as in the success event, and the reason is added after it.
    virtual void RequestMembershipFailed(const std::string& tenantId, const std::string& clanId,
                                         const std::string& clanName, const std::string& playerId,
                                         const std::string& membershipLevel, const std::string& message,
                                         const std::string& reason, const std::string& placement) = 0;
    // Takes a single player id. RemoveMemberSucceeded, by contrast, takes a second one for the
    // requester.
    virtual void LeaveClanSucceeded(const std::string& tenantId, const std::string& clanId,
                                    const std::string& clanName, const std::string& playerId,
                                    const std::string& placement) = 0;
    // Same leading arguments as the success event, with the reason inserted before the placement.
    // Code written for the success form therefore has to add the reason as the second to last
    // argument, not at the end.
    virtual void LeaveClanFailed(const std::string& tenantId, const std::string& clanId, const std::string& clanName,
                                 const std::string& playerId, const std::string& reason,
                                 const std::string& placement) = 0;
    // The current level comes before the previous one, the reverse of the order in time. For a
    // move from level "a" to level "b" the arguments are "b", "a".
    virtual void PromoteMemberSucceeded(const std::string& tenantId, const std::string& clanId,
                                        const std::string& clanName, const std::string& playerId,
                                        const std::string& requesterId, const std::string& currentLevel,
                                        const std::string& previousLevel, const std::string& placement) = 0;
    // Nine string arguments, with both levels in the same order as in the success event and the
    // reason after them.
    virtual void PromoteMemberFailed(const std::string& tenantId, const std::string& clanId,
                                     const std::string& clanName, const std::string& playerId,
                                     const std::string& requesterId, const std::string& currentLevel,
                                     const std::string& previousLevel, const std::string& reason,
                                     const std::string& placement) = 0;
    // Has the same argument list as PromoteMemberSucceeded. The direction of the change is told by
    // the operation called, not by comparing the two levels.
    virtual void DemoteMemberSucceeded(const std::string& tenantId, const std::string& clanId,
                                       const std::string& clanName, const std::string& playerId,
                                       const std::string& requesterId, const std::string& currentLevel,
                                       const std::string& previousLevel, const std::string& placement) = 0;
    // Matches PromoteMemberFailed argument for argument, so calling the wrong one of the two
    // compiles without a warning.
    virtual void DemoteMemberFailed(const std::string& tenantId, const std::string& clanId,
                                    const std::string& clanName, const std::string& playerId,
                                    const std::string& requesterId, const std::string& currentLevel,
                                    const std::string& previousLevel, const std::string& reason,
                                    const std::string& placement) = 0;
    // Two player ids stand side by side: first playerId, then requesterId. Swapping them compiles
    // and reverses the roles in the recorded event.
    virtual void RemoveMemberSucceeded(const std::string& tenantId, const std::string& clanId,
                                       const std::string& clanName, const std::string& playerId,
                                       const std::string& requesterId, const std::string& placement) = 0;
    // After the two player ids comes the reason, so there are three neighbouring strings whose
    // order the compiler can't check.
    virtual void RemoveMemberFailed(const std::string& tenantId, const std::string& clanId,
                                    const std::string& clanName, const std::string& playerId,
                                    const std::string& requesterId, const std::string& reason,
                                    const std::string& placement) = 0;
    // Carries no membership level, unlike RequestMembershipSucceeded, so the level asked for isn't
    // part of this event's arguments.
    virtual void ApproveMembershipSucceeded(const std::string& tenantId, const std::string& clanId,
                                            const std::string& clanName, const std::string& playerId,
                                            const std::string& requesterId, const std::string& placement) = 0;
    // Reports an approval that didn't go through. A request that was turned down belongs to
    // DenyMembershipSucceeded instead.
    virtual void ApproveMembershipFailed(const std::string& tenantId, const std::string& clanId,
                                         const std::string& clanName, const std::string& playerId,
                                         const std::string& requesterId, const std::string& reason,
                                         const std::string& placement) = 0;
    // Success means that the denial itself went through, not that the player got into the clan.
    virtual void DenyMembershipSucceeded(const std::string& tenantId, const std::string& clanId,
                                         const std::string& clanName, const std::string& playerId,
                                         const std::string& requesterId, const std::string& placement) = 0;
    // Same arguments as ApproveMembershipFailed, so the two differ only in the operation called.
    virtual void DenyMembershipFailed(const std::string& tenantId, const std::string& clanId,
                                      const std::string& clanName, const std::string& playerId,
                                      const std::string& requesterId, const std::string& reason,
                                      const std::string& placement) = 0;
    // The current owner comes before the previous one, as with the levels of a promotion. When "a"
    // hands the clan to "b", the arguments are "b", "a".
    virtual void TransferClanOwnershipSucceeded(const std::string& tenantId, const std::string& clanId,
                                                const std::string& clanName, const std::string& currentOwnerId,
                                                const std::string& previousOwnerId,
                                                const std::string& placement) = 0;
    // Keeps the owner order of the success event, with the reason between the previous owner and
    // the placement.
    virtual void TransferClanOwnershipFailed(const std::string& tenantId, const std::string& clanId,
                                             const std::string& clanName, const std::string& currentOwnerId,
                                             const std::string& previousOwnerId, const std::string& reason,
                                             const std::string& placement) = 0;
};

// Sends each event as "Clans:" + name + "Succeeded"/"Failed" through the analytics service, on
// the main thread. Without an analytics service the events are dropped.
class AnalyticsHandler : public IAnalyticsHandler {
public:
    // Ends in a colon, so the name follows directly: a name X gives "Clans:XSucceeded" or
    // "Clans:XFailed". Changing it renames the events of every flow at once.
    static constexpr const char* EventPrefix = "Clans:";
    // A raw character pointer, as are the other two constants. Two of them can't be joined with +,
    // so one side of the first + must be a std::string.
    static constexpr const char* EventSuccessSuffix = "Succeeded";
    // Has to stay different from the success suffix, because the two outcomes of a flow share the
    // same name and differ only in this ending.
    static constexpr const char* EventFailureSuffix = "Failed";

    // Takes both pointers by value and moves them in, so a caller may give up its own or pass a
    // copy. ClansCenter moves the analytics pointer and copies the threading one. The analytics
    // pointer may be null.
    AnalyticsHandler(std::shared_ptr<Platform::Analytics::IAnalytics> analytics,
                     std::shared_ptr<Threading::IPlatformThreading> threading)
        : analytics(std::move(analytics)), threading(std::move(threading)) {}

    // The arguments here and in the methods below are references to the caller's objects, good
    // only for the length of the call. Work that runs later on the main thread needs its own
    // copies.
    void PlayerSyncSucceeded(const std::string& tenantId, const std::string& playerId,
                             const std::vector<std::string>& clanIds, const std::vector<std::string>& clanNames,
                             const std::string& placement) override;
    // With override, the compiler rejects a signature that no longer matches the interface. An
    // operation added to the interface needs a counterpart here, or this class turns abstract and
    // ClansCenter can no longer create it.
    void PlayerSyncFailed(const std::string& tenantId, const std::string& playerId, const std::string& reason,
                          const std::string& placement) override;
    void CreateClanSucceeded(const std::string& tenantId, const std::string& clanId, const std::string& clanName,
                             const std::string& ownerId, const std::string& privacySetting,
                             const std::string& placement) override;
    // The owner id precedes the clan name here too. Since both are strings, override wouldn't
    // notice if only the parameter names were swapped.
    void CreateClanFailed(const std::string& tenantId, const std::string& ownerId, const std::string& clanName,
                          const std::string& privacySetting, const std::string& reason,
                          const std::string& placement) override;
    void UpdateClanSucceeded(const std::string& tenantId, const std::string& clanId, const std::string& clanName,
                             const std::string& ownerId, const std::string& privacySetting,
                             const std::string& placement) override;
    void UpdateClanFailed(const std::string& tenantId, const std::string& clanId, const std::string& clanName,
                          const std::string& ownerId, const std::string& privacySetting, const std::string& reason,
                          const std::string& placement) override;
    // The message is the player's own text and may be empty; it still takes its place in the
    // event.
    void RequestMembershipSucceeded(const std::string& tenantId, const std::string& clanId,
                                    const std::string& clanName, const std::string& playerId,
                                    const std::string& membershipLevel, const std::string& message,
                                    const std::string& placement) override;
    void RequestMembershipFailed(const std::string& tenantId, const std::string& clanId, const std::string& clanName,
                                 const std::string& playerId, const std::string& membershipLevel,
                                 const std::string& message, const std::string& reason,
                                 const std::string& placement) override;
    void LeaveClanSucceeded(const std::string& tenantId, const std::string& clanId, const std::string& clanName,
                            const std::string& playerId, const std::string& placement) override;
    void LeaveClanFailed(const std::string& tenantId, const std::string& clanId, const std::string& clanName,
                         const std::string& playerId, const std::string& reason,
                         const std::string& placement) override;
    // The levels arrive as finished text, so any conversion from the numeric MembershipLevel
    // happens before this call.
    void PromoteMemberSucceeded(const std::string& tenantId, const std::string& clanId, const std::string& clanName,
                                const std::string& playerId, const std::string& requesterId,
                                const std::string& currentLevel, const std::string& previousLevel,
                                const std::string& placement) override;
    void PromoteMemberFailed(const std::string& tenantId, const std::string& clanId, const std::string& clanName,
                             const std::string& playerId, const std::string& requesterId,
                             const std::string& currentLevel, const std::string& previousLevel,
                             const std::string& reason, const std::string& placement) override;
    void DemoteMemberSucceeded(const std::string& tenantId, const std::string& clanId, const std::string& clanName,
                               const std::string& playerId, const std::string& requesterId,
                               const std::string& currentLevel, const std::string& previousLevel,
                               const std::string& placement) override;
    void DemoteMemberFailed(const std::string& tenantId, const std::string& clanId, const std::string& clanName,
                            const std::string& playerId, const std::string& requesterId,
                            const std::string& currentLevel, const std::string& previousLevel,
                            const std::string& reason, const std::string& placement) override;
    void RemoveMemberSucceeded(const std::string& tenantId, const std::string& clanId, const std::string& clanName,
                               const std::string& playerId, const std::string& requesterId,
                               const std::string& placement) override;
    void RemoveMemberFailed(const std::string& tenantId, const std::string& clanId, const std::string& clanName,
                            const std::string& playerId, const std::string& requesterId, const std::string& reason,
                            const std::string& placement) override;
    void ApproveMembershipSucceeded(const std::string& tenantId, const std::string& clanId,
                                    const std::string& clanName, const std::string& playerId,
                                    const std::string& requesterId, const std::string& placement) override;
    void ApproveMembershipFailed(const std::string& tenantId, const std::string& clanId, const std::string& clanName,
                                 const std::string& playerId, const std::string& requesterId,
                                 const std::string& reason, const std::string& placement) override;
    void DenyMembershipSucceeded(const std::string& tenantId, const std::string& clanId, const std::string& clanName,
                                 const std::string& playerId, const std::string& requesterId,
                                 const std::string& placement) override;
    void DenyMembershipFailed(const std::string& tenantId, const std::string& clanId, const std::string& clanName,
                              const std::string& playerId, const std::string& requesterId, const std::string& reason,
                              const std::string& placement) override;
    void TransferClanOwnershipSucceeded(const std::string& tenantId, const std::string& clanId,
                                        const std::string& clanName, const std::string& currentOwnerId,
                                        const std::string& previousOwnerId, const std::string& placement) override;
    void TransferClanOwnershipFailed(const std::string& tenantId, const std::string& clanId,
                                     const std::string& clanName, const std::string& currentOwnerId,
                                     const std::string& previousOwnerId, const std::string& reason,
                                     const std::string& placement) override;

private:
    // Owns its parameters, since they're passed by value, but only borrows eventId. Anything
    // queued for later must therefore copy the id, while the parameters can be moved along.
    void SendEvent(const std::string& eventId, Platform::Analytics::AnalyticsParameters parameters);

    // May be null, so it needs a check before use.
    std::shared_ptr<Platform::Analytics::IAnalytics> analytics;
    // Shared with ClansCenter, which keeps its own pointer to the same object.
    std::shared_ptr<Threading::IPlatformThreading> threading;
};

}  // namespace Orvane::Platform::Clans::Analytics
