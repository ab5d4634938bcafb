#pragma once

#include <functional>
#include <memory>

#include "Runtime/Core/Account/IPlatformAccountManagerInternal.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Services/Analytics/IAnalytics.h"
#include "Runtime/Services/DeepLink/IDeepLinkService.h"
#include "Runtime/Services/Friends/FriendsOptions.h"

namespace Orvane::Platform::Friends {

// The friends client, as the facade hands it out.
class IFriendsService {
public:
    virtual ~IFriendsService() = default;
};

// The friends client. Holds what it is given, the invite-claimed callback among it, and sends
// no requests.
class FriendsService : public IFriendsService {
public:
    FriendsService(std::shared_ptr<Analytics::IAnalytics> analytics, std::shared_ptr<IPlatformNetworking> networking,
                   std::shared_ptr<Account::IPlatformAccountManagerInternal> accountManager,
                   std::shared_ptr<DeepLink::IDeepLinkService> deepLinks,
                   std::function<void(const Result<FriendshipStarted>&)> onInviteClaimed)
        : analytics(std::move(analytics)),
          networking(std::move(networking)),
          accountManager(std::move(accountManager)),
          deepLinks(std::move(deepLinks)),
          onInviteClaimed(std::move(onInviteClaimed)) {}

private:
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<IPlatformNetworking> networking;
    std::shared_ptr<Account::IPlatformAccountManagerInternal> accountManager;
    std::shared_ptr<DeepLink::IDeepLinkService> deepLinks;
    std::function<void(const Result<FriendshipStarted>&)> onInviteClaimed;
};

}  // namespace Orvane::Platform::Friends
