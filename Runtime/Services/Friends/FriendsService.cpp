/*
 * Connects the friends backend with sign-in, deep links and analytics. One completion source acts
 * as the gate: the API object gets its task, and the gate opens once the account is authenticated.
 * Tokens from opened links run through Claim, which reports to analytics and then to the callback,
 * while Generate turns a new token into a share link. Both are free coroutines that take shared
 * pointers by value, so work in flight does not depend on the service staying alive. The
 * relationship calls go straight to the API.
 */
#include "Runtime/Services/Friends/FriendsService.h"

#include <utility>

#include "engine/imgui/Clipboard.h"

namespace Orvane::Platform::Friends {

namespace {

void Send(const std::shared_ptr<Analytics::IAnalytics>& analytics, const std::string& eventId) {
    // Analytics is optional: with a null pointer the event is dropped and the caller carries on.
    if (analytics) analytics->SendEvent(eventId, std::nullopt, false);
}

// Runs on by itself: its starter keeps no handle, so it holds its own copies.
engine::Task<void> Claim(std::shared_ptr<IFriendsAPI> api, std::shared_ptr<Analytics::IAnalytics> analytics,
                         FriendsOptions options, std::string token) {
    const Result<FriendshipStarted> result = co_await api->ClaimToken(std::move(token));
    Send(analytics, result.IsSuccessful() ? "friends:LinkClaimed" : "friends:LinkClaimFailed");
    // Runs for failed claims too, after the analytics event, so the callback has to check the
    // result itself.
    if (options.OnInviteClaimed) options.OnInviteClaimed(result);
}

engine::Task<Result<std::string>> Generate(std::shared_ptr<IFriendsAPI> api,
                                           std::shared_ptr<DeepLink::IDeepLinkService> deepLinks,
                                           std::shared_ptr<Analytics::IAnalytics> analytics, bool copyToClipboard) {
    const Result<std::string> token = co_await api->CreateToken();
    // The token's failure is returned as it is, and the deep-link service is not asked for a link.
    if (!token.IsSuccessful()) co_return token;

    // Turns the two callbacks into something to await: the coroutine stays suspended until one of
    // them sets a result. Each lambda holds its own copy of the source, and is mutable because
    // captured copies are const otherwise.
    engine::CompletionSource<GenerateLinkResponse> generated;
    deepLinks->GenerateLink(
        FriendsService::InviteTokenAction, CreateTokenResponse{token.Value()},
        [generated](const DeepLink::ShortLink& link) mutable {
            generated.TrySetResult(GenerateLinkResponse{true, link, ""});
        },
        [generated](const std::string& error) mutable {
            generated.TrySetResult(GenerateLinkResponse{false, std::nullopt, error});
        });
    const GenerateLinkResponse response = co_await generated.GetTask();

    // A reported success still counts as a failure when the link is missing or its URL is empty,
    // so an empty string never replaces the clipboard's content.
    if (response.success && response.shortLink && !response.shortLink->URL.empty()) {
        if (copyToClipboard) engine::Clipboard::SetText(response.shortLink->URL);
        Send(analytics, "friends:LinkGenerated");
        co_return Result<std::string>::Success(response.shortLink->URL);
    }
    co_return Result<std::string>::Error(
        MakeException<Exception>("failed to generate invite link: " + response.error));
}

}  // namespace

FriendsService::FriendsService(std::shared_ptr<Analytics::IAnalytics> analytics,
                               std::shared_ptr<IPlatformNetworking> networking,
                               std::shared_ptr<Account::IPlatformAccountManagerInternal> accountManager,
                               std::shared_ptr<DeepLink::IDeepLinkService> deepLinkService, FriendsOptions options,
                               std::optional<std::string> baseUrl)
    : deepLinkService(std::move(deepLinkService)),
      _analytics(std::move(analytics)),
      _networking(std::move(networking)),
      _options(std::move(options)) {
    // Created in the body because `api` is declared before `_networking`: an initializer for it
    // would read `_networking` before that member is constructed. It must also precede the claims
    // below, which copy the pointer.
    api = std::make_shared<FriendsAPI>(_networking, _authenticated.GetTask(), std::move(baseUrl));
    if (accountManager) {
        // A sign-in finished before construction is caught by the status, a later one by the
        // event.
        if (accountManager->GetAuthenticationStatus() == Account::AuthenticationStatus::Authenticated) {
            EnableCalls();
        } else {
            // Holds only the gate, so it may outlive the service.
            accountManager->OnAuthenticated().Subscribe([gate = _authenticated]() mutable {
                gate.TrySetResult(true);
            }).Detach();
        }
    }
    // `this->` matters here: the constructor parameter of the same name has been moved from and is
    // null by now.
    if (!this->deepLinkService) return;
    // Covers a link opened before the service existed; the subscription below covers later ones.
    if (auto stored = this->deepLinkService->GetSessionParameter<CreateTokenResponse>(InviteTokenAction))
        ClaimInviteToken(*stored);
    // The handler captures copies of what a claim needs instead of `this`. `inviteLinks` is the
    // last member declared, so it is destroyed before the others.
    inviteLinks = this->deepLinkService->Subscribe<CreateTokenResponse>(
        InviteTokenAction, [api = api, analytics = _analytics, options = _options](const CreateTokenResponse& token) {
            Claim(api, analytics, options, token.token);
        });
}

void FriendsService::EnableCalls() { _authenticated.TrySetResult(true); }

void FriendsService::ClaimInviteToken(const CreateTokenResponse& token) {
    Claim(api, _analytics, _options, token.token);
}

engine::Task<Result<std::string>> FriendsService::GenerateInviteLink(bool copyToClipboard) {
    return Generate(api, deepLinkService, _analytics, copyToClipboard);
}

engine::Task<Result<Paginated<Relationships>>> FriendsService::ListAllRelationships(std::string nextCursor) {
    return api->ListAllRelationships(std::move(nextCursor));
}

engine::Task<Result<>> FriendsService::CreateRelationshipInvite(std::string destinationAccountId) {
    return api->CreateRelationshipInvite(std::move(destinationAccountId));
}

// Accepting by account id does not go through Claim, so neither the claim events nor
// `OnInviteClaimed` follow from it.
engine::Task<Result<FriendshipStarted>> FriendsService::AcceptRelationshipInvite(std::string destinationAccountId) {
    return api->AcceptRelationshipInvite(std::move(destinationAccountId));
}

engine::Task<Result<>> FriendsService::CancelRelationshipInvite(std::string destinationAccountId) {
    return api->CancelRelationshipInvite(std::move(destinationAccountId));
}

engine::Task<Result<>> FriendsService::RejectRelationshipInvite(std::string destinationAccountId) {
    return api->RejectRelationshipInvite(std::move(destinationAccountId));
}

}  // namespace Orvane::Platform::Friends
