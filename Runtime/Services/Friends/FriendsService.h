#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/Account/IPlatformAccountManagerInternal.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Utilities/Result.h"
#include "Runtime/Services/Analytics/IAnalytics.h"
#include "Runtime/Services/DeepLink/IDeepLinkService.h"
#include "Runtime/Services/Friends/FriendEntities.h"
#include "Runtime/Services/Friends/FriendsAPI.h"
#include "Runtime/Services/Friends/FriendsOptions.h"
#include "engine/async/Task.h"
#include "engine/events/Subscription.h"

namespace Orvane::Platform::Friends {

// The friends client, as the facade hands it out. Every operation waits until the player's
// account is authenticated, without a time limit.
class IFriendsService {
public:
    virtual ~IFriendsService() = default;
    // A share link that invites others; its address, put on the clipboard when asked.
    virtual engine::Task<Result<std::string>> GenerateInviteLink(bool copyToClipboard) = 0;
    // One page of friends and pending invites; an empty cursor asks for the first page.
    virtual engine::Task<Result<Paginated<Relationships>>> ListAllRelationships(std::string nextCursor) = 0;
    virtual engine::Task<Result<>> CreateRelationshipInvite(std::string destinationAccountId) = 0;
    virtual engine::Task<Result<FriendshipStarted>> AcceptRelationshipInvite(std::string destinationAccountId) = 0;
    virtual engine::Task<Result<>> CancelRelationshipInvite(std::string destinationAccountId) = 0;
    virtual engine::Task<Result<>> RejectRelationshipInvite(std::string destinationAccountId) = 0;
};

// The outcome of asking the deep-link service for an invite link.
struct GenerateLinkResponse {
    bool success = false;
    std::optional<DeepLink::ShortLink> shortLink;
    std::string error;
};

// The friends service. The invite token of a link the player opened (at start or later, action
// "friendsinvitetoken") is claimed once per link, and the outcome goes to analytics and to
// `OnInviteClaimed`. Invite links carry a new token as their payload.
class FriendsService : public IFriendsService {
public:
    static constexpr const char* InviteTokenAction = "friendsinvitetoken";

    FriendsService(std::shared_ptr<Analytics::IAnalytics> analytics, std::shared_ptr<IPlatformNetworking> networking,
                   std::shared_ptr<Account::IPlatformAccountManagerInternal> accountManager,
                   std::shared_ptr<DeepLink::IDeepLinkService> deepLinkService, FriendsOptions options,
                   std::optional<std::string> baseUrl = std::nullopt);

    engine::Task<Result<std::string>> GenerateInviteLink(bool copyToClipboard) override;
    engine::Task<Result<Paginated<Relationships>>> ListAllRelationships(std::string nextCursor) override;
    engine::Task<Result<>> CreateRelationshipInvite(std::string destinationAccountId) override;
    engine::Task<Result<FriendshipStarted>> AcceptRelationshipInvite(std::string destinationAccountId) override;
    engine::Task<Result<>> CancelRelationshipInvite(std::string destinationAccountId) override;
    engine::Task<Result<>> RejectRelationshipInvite(std::string destinationAccountId) override;

private:
    void EnableCalls();
    void ClaimInviteToken(const CreateTokenResponse& token);

    engine::CompletionSource<bool> _authenticated;
    std::shared_ptr<IFriendsAPI> api;
    const std::shared_ptr<DeepLink::IDeepLinkService> deepLinkService;
    const std::shared_ptr<Analytics::IAnalytics> _analytics;
    const std::shared_ptr<IPlatformNetworking> _networking;
    const FriendsOptions _options;
    engine::Subscription inviteLinks;
};

}  // namespace Orvane::Platform::Friends
