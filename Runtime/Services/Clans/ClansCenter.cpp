/*
 * Starts the clans service and forwards clan calls to the provider, adding the tenant id and,
 * where the acting player matters, the account id. Initialize builds the cache, handler, analytics
 * and provider, then syncs the player at once or on the first authentication event. The outcome of
 * that sync updates the state flags and is reported through options.Initialized. The other calls
 * need Initialize to have run, since it creates the provider they use.
 */
#include "Runtime/Services/Clans/ClansCenter.h"

#include <utility>

#include "Runtime/Services/Clans/Analytics/AnalyticsHandler.h"
#include "Runtime/Services/Clans/Cache/ClansCache.h"
#include "Runtime/Services/Clans/Handlers/ClansHandler.h"
#include "Runtime/Services/Clans/Providers/ClansProvider.h"

namespace Orvane::Platform::Clans {

// Only stores its collaborators; threading is kept for the analytics handler that Initialize
// builds.
ClansCenter::ClansCenter(std::shared_ptr<Threading::IPlatformThreading> threading,
                         std::shared_ptr<IPlatformIdentification> identification,
                         std::shared_ptr<Logging::IPlatformLogger> logger)
    : threading(std::move(threading)), identification(std::move(identification)), logger(std::move(logger)) {}

// Defaulted here, where the cache and provider types are complete.
ClansCenter::~ClansCenter() = default;

// The identification argument is unnamed and ignored; ids come from the object given to the
// constructor.
void ClansCenter::Initialize(const ClansOptions& clansOptions, std::shared_ptr<Platform::Analytics::IAnalytics> analytics,
                             std::shared_ptr<IPlatformIdentification> /*identification*/,
                             std::shared_ptr<IPlatformNetworking> networkClient,
                             std::shared_ptr<Account::IPlatformAccountManagerInternal> accountManager) {
    // One flag covers the time until the sync ends, the other the time after a success. A failed
    // sync leaves both false, so a new attempt gets through.
    if (isInitialized || initializing) {
        logger->LogError("Ignoring request to initialize Clans because it was already requested before");
        return;
    }
    // Set before the sync starts, so an outcome reported during that call isn't overwritten
    // afterwards.
    initializing = true;
    // Copied, because the callbacks read the options after this call may have returned.
    options = clansOptions;
    clansCache = std::make_shared<Cache::ClansCache>();
    auto handler = std::make_shared<Handlers::ClansHandler>(std::move(networkClient));
    auto analyticsHandler = std::make_shared<Analytics::AnalyticsHandler>(std::move(analytics), threading);
    clansProvider = std::make_shared<Providers::ClansProvider>(std::move(handler), clansCache, logger,
                                                               std::move(analyticsHandler));

    // Already signed in, so there's no event to wait for. The early return also skips the
    // subscription, which would otherwise start a second sync.
    if (accountManager && accountManager->GetAuthenticationStatus() == Account::AuthenticationStatus::Authenticated) {
        EnableCalls();
        return;
    }
    if (!accountManager) return;
    // Held by shared pointer because an atomic can't be copied, and copies of the callback must
    // share one flag.
    auto waiting = std::make_shared<std::atomic<bool>>(true);
    // The flag makes the first authentication event the only one that starts a sync.
    authenticated = accountManager->OnAuthenticated().Subscribe([this, waiting] {
        // exchange returns the old value: true for the first event, false for later ones, even if
        // two arrive on different threads.
        if (waiting->exchange(false)) EnableCalls();
    });
}

// Runs the player sync. The callbacks hold a weak pointer, so a pending sync doesn't keep this
// object alive and a late result is ignored. The object must be owned by a shared_ptr; otherwise
// the weak pointer is empty and neither callback does anything.
void ClansCenter::EnableCalls() {
    std::weak_ptr<ClansCenter> weak = weak_from_this();
    auto succeeded = [weak](const std::shared_ptr<Entities::IReadOnlyClansPlayer>&) {
        auto self = weak.lock();
        if (!self) return;
        // Raised before initializing is cleared, so the guard in Initialize has no gap between the
        // two. Both are settled before the user's callback runs.
        self->isInitialized = true;
        self->initializing = false;
        self->logger->LogInfo("Clans service was successfully initialized");
        if (self->options.Initialized) self->options.Initialized(self, std::nullopt);
    };
    auto failed = [weak](const ClanError& error) {
        auto self = weak.lock();
        if (!self) return;
        self->initializing = false;
        self->logger->LogError(
            "Failed to initialize the Clans service because the clans service could not create/retrieve player: {0}",
            error.ToString());
        // Failure passes a null center and the error; success passes the center and no error.
        if (self->options.Initialized) self->options.Initialized(nullptr, error);
    };
    // The ids are read at this point rather than in Initialize, as the account may be known only
    // after authentication.
    clansProvider->Initialize(GameId(), PlayerId(), std::move(succeeded), std::move(failed));
}

std::string ClansCenter::GameId() const { return identification->TenantId(); }

// Gives an empty string while there is no player. Read anew for each call, so a changed player
// counts from the next call on.
std::string ClansCenter::PlayerId() const {
    auto player = identification->Player();
    return player ? player->AccountId() : std::string();
}

void ClansCenter::CreateClan(const Clan& clan, std::function<void(const Clan&)> onSuccess,
                             ClanErrorCallback onFailure) {
    clansProvider->CreateClan(GameId(), PlayerId(), clan, std::move(onSuccess), std::move(onFailure));
}

void ClansCenter::UpdateClan(const Clan& clan, std::function<void()> onSuccess, ClanErrorCallback onFailure) {
    clansProvider->UpdateClan(GameId(), PlayerId(), clan, std::move(onSuccess), std::move(onFailure));
}

// A lookup by clan alone: the acting player isn't passed on.
void ClansCenter::GetClanById(const std::string& clanId, std::function<void(const Clan&)> onSuccess,
                              ClanErrorCallback onFailure) {
    clansProvider->GetClanById(GameId(), clanId, std::move(onSuccess), std::move(onFailure));
}

void ClansCenter::SearchClans(const ClanQuery& query,
                              std::function<void(const std::vector<Entities::ClanSummary>&)> onSuccess,
                              ClanErrorCallback onFailure) {
    clansProvider->SearchClans(GameId(), query, std::move(onSuccess), std::move(onFailure));
}

// Success doesn't have to mean membership: the callback gets Approved or PendingApproval, and the
// latter still waits for an officer.
void ClansCenter::JoinClan(const std::string& clanId, const std::string& membershipLevel, const std::string& message,
                           std::function<void(JoinClanResult)> onSuccess, ClanErrorCallback onFailure) {
    clansProvider->JoinClan(GameId(), PlayerId(), clanId, membershipLevel, message, std::move(onSuccess),
                            std::move(onFailure));
}

void ClansCenter::LeaveClan(const std::string& clanId, std::function<void()> onSuccess, ClanErrorCallback onFailure) {
    clansProvider->LeaveClan(GameId(), PlayerId(), clanId, std::move(onSuccess), std::move(onFailure));
}

// The acting player's id goes first and the target userId last, after the clan id.
void ClansCenter::PromoteMember(const std::string& clanId, const std::string& userId, std::function<void()> onSuccess,
                                ClanErrorCallback onFailure) {
    clansProvider->PromoteMember(GameId(), PlayerId(), clanId, userId, std::move(onSuccess), std::move(onFailure));
}

void ClansCenter::DemoteMember(const std::string& clanId, const std::string& userId, std::function<void()> onSuccess,
                               ClanErrorCallback onFailure) {
    clansProvider->DemoteMember(GameId(), PlayerId(), clanId, userId, std::move(onSuccess), std::move(onFailure));
}

void ClansCenter::RemoveMember(const std::string& clanId, const std::string& userId, std::function<void()> onSuccess,
                               ClanErrorCallback onFailure) {
    clansProvider->RemoveMember(GameId(), PlayerId(), clanId, userId, std::move(onSuccess), std::move(onFailure));
}

// The provider takes userId before clanId here, the reverse of PromoteMember. Both are strings, so
// a swap would compile.
void ClansCenter::ApproveMembership(const std::string& clanId, const std::string& userId,
                                    std::function<void()> onSuccess, ClanErrorCallback onFailure) {
    clansProvider->ApproveMembership(GameId(), PlayerId(), userId, clanId, std::move(onSuccess),
                                     std::move(onFailure));
}

void ClansCenter::DenyMembership(const std::string& clanId, const std::string& userId,
                                 std::function<void()> onSuccess, ClanErrorCallback onFailure) {
    clansProvider->DenyMembership(GameId(), PlayerId(), userId, clanId, std::move(onSuccess), std::move(onFailure));
}

// Uses the same order as ApproveMembership, with userId ahead of clanId.
void ClansCenter::TransferOwnership(const std::string& clanId, const std::string& userId,
                                    std::function<void()> onSuccess, ClanErrorCallback onFailure) {
    clansProvider->TransferOwnership(GameId(), PlayerId(), userId, clanId, std::move(onSuccess),
                                     std::move(onFailure));
}

void ClansCenter::GetClanMembershipRequests(
    const std::string& clanId, std::function<void(const std::vector<Entities::ClanMembershipRequest>&)> onSuccess,
    ClanErrorCallback onFailure) {
    clansProvider->GetClanMembershipRequests(GameId(), clanId, std::move(onSuccess), std::move(onFailure));
}

// Looks up the player given as argument, not the signed-in one, so PlayerId isn't used.
void ClansCenter::GetPlayerMemberships(const std::string& playerId,
                                       std::function<void(const std::vector<Entities::ClanMembership>&)> onSuccess,
                                       ClanErrorCallback onFailure) {
    clansProvider->RetrievePlayerMemberships(GameId(), playerId, std::move(onSuccess), std::move(onFailure));
}

void ClansCenter::GetPlayerMembershipRequests(
    const std::string& playerId, std::function<void(const std::vector<Entities::ClanMembershipRequest>&)> onSuccess,
    ClanErrorCallback onFailure) {
    clansProvider->GetPlayerMembershipRequests(GameId(), playerId, std::move(onSuccess), std::move(onFailure));
}

// Passes only the tenant and the filter; the acting player isn't added.
void ClansCenter::GetClanRecommendation(const Entities::ClanRecommendationFilter& filter,
                                        std::function<void(const std::vector<Entities::ClanSummary>&)> onSuccess,
                                        ClanErrorCallback onFailure) {
    clansProvider->GetClanRecommendation(GameId(), filter, std::move(onSuccess), std::move(onFailure));
}

}  // namespace Orvane::Platform::Clans
