#include "Runtime/Services/Friends/FriendsAPI.h"

#include <exception>
#include <utility>
#include <vector>

#include "Runtime/Core/Networking/PlatformServices.h"
#include "Runtime/Core/Networking/RequestUri.h"
#include "engine/text/Format.h"

namespace Orvane::Platform::Friends {

namespace {

using Networking::HTTPMethod;

template <class T>
struct Answer {
    T data{};
    ExceptionPtr failure;
};

// Waits for the gate, sends one request and judges its answer. A free coroutine holding its own
// copies, so an answer arriving after the client is gone finds everything it needs.
template <class T, class B>
engine::Task<Answer<T>> Send(std::shared_ptr<IPlatformNetworking> networking, engine::Task<bool> authenticated,
                             HTTPMethod method, std::string url, B body) {
    co_await authenticated;
    engine::CompletionSource<Answer<T>> done;
    try {
        networking->SendRequest<T>(method, url, std::nullopt, body, std::nullopt, std::nullopt,
                                   [done](Networking::IPlatformNetworkResponse<T>& response) mutable {
                                       Answer<T> answer;
                                       answer.failure = FriendsAPI::HandleResponse(response, answer.data);
                                       done.TrySetResult(std::move(answer));
                                   });
    } catch (const std::exception& e) {
        done.TrySetResult(Answer<T>{T{}, MakeException<Exception>(e.what())});
    }
    co_return co_await done.GetTask();
}

engine::Task<Result<FriendshipStarted>> Started(engine::Task<Answer<bool>> sent) {
    auto answer = co_await sent;
    if (answer.failure) co_return Result<FriendshipStarted>::Error(answer.failure);
    co_return Result<FriendshipStarted>::Success(FriendshipStarted(answer.data));
}

template <class T>
engine::Task<Answer<bool>> FirstTime(engine::Task<Answer<T>> sent) {
    auto answer = co_await sent;
    co_return Answer<bool>{answer.data.isFirstTime, answer.failure};
}

engine::Task<Result<>> Plain(engine::Task<Answer<std::string>> sent) {
    auto answer = co_await sent;
    if (answer.failure) co_return Result<>::Error(answer.failure);
    co_return Result<>::Success();
}

template <class E, class R>
std::vector<E> Build(const std::optional<std::vector<std::optional<R>>>& list) {
    std::vector<E> built;
    if (!list) return built;
    built.reserve(list->size());
    for (const auto& element : *list) {
        if constexpr (std::is_same_v<E, Friend>)
            built.emplace_back(element ? element->accountId.value_or("") : "", element ? element->since
                                                                                      : std::chrono::system_clock::time_point{});
        else
            built.emplace_back(element ? element->accountId.value_or("") : "");
    }
    return built;
}

engine::Task<Result<Paginated<Relationships>>> Page(engine::Task<Answer<ListRelationshipsResponse>> sent) {
    auto answer = co_await sent;
    if (answer.failure) co_return Result<Paginated<Relationships>>::Error(answer.failure);
    const auto& list = answer.data;
    Relationships relationships(Build<Friend>(list.friends), Build<Invite>(list.outgoingInvites),
                                Build<Invite>(list.incomingInvites));
    co_return Result<Paginated<Relationships>>::Success(
        Paginated<Relationships>(std::move(relationships), list.nextCursor));
}

engine::Task<Result<std::string>> Token(engine::Task<Answer<CreateTokenResponse>> sent) {
    auto answer = co_await sent;
    if (answer.failure) co_return Result<std::string>::Error(answer.failure);
    co_return Result<std::string>::Success(answer.data.token);
}

}  // namespace

FriendsAPI::FriendsAPI(std::shared_ptr<IPlatformNetworking> networking, engine::Task<bool> authenticated,
                       std::optional<std::string> baseUrl)
    : _authenticated(std::move(authenticated)),
      _networking(std::move(networking)),
      baseUrl(baseUrl.value_or("https://" + Networking::PlatformServices::CurrentHosts().FriendsHost)) {}

ExceptionPtr FriendsAPI::FailureOf(std::int32_t statusCode) {
    switch (statusCode) {
        case 400: return MakeException<Exception>("bad request");
        case 401: return MakeException<Exception>("unauthorized");
        case 404: return MakeException<Exception>("not found");
        case 500: return MakeException<Exception>("internal server error");
        default: return MakeException<Exception>(engine::Format("unexpected error: {0}", statusCode));
    }
}

engine::Task<Result<FriendshipStarted>> FriendsAPI::ClaimToken(std::string token) {
    return Started(FirstTime(Send<ClaimTokenResponse>(_networking, _authenticated, HTTPMethod::Post,
                                                      baseUrl + "/api/v1/invites/token/claim",
                                                      ClaimTokenRequest{std::move(token)})));
}

engine::Task<Result<std::string>> FriendsAPI::CreateToken() {
    return Token(Send<CreateTokenResponse>(_networking, _authenticated, HTTPMethod::Post,
                                           baseUrl + "/api/v1/invites/token", nullptr));
}

engine::Task<Result<Paginated<Relationships>>> FriendsAPI::ListAllRelationships(std::string nextCursor) {
    std::string url = baseUrl + "/api/v1/relationships";
    if (!nextCursor.empty()) url += "?cursor=" + Networking::PercentEncode(nextCursor);
    return Page(Send<ListRelationshipsResponse>(_networking, _authenticated, HTTPMethod::Get, url, nullptr));
}

engine::Task<Result<>> FriendsAPI::CreateRelationshipInvite(std::string destinationAccountId) {
    return Plain(Send<std::string>(_networking, _authenticated, HTTPMethod::Post, baseUrl + "/api/v1/invites/create",
                                   CreateRelationshipInviteRequest{std::move(destinationAccountId)}));
}

engine::Task<Result<FriendshipStarted>> FriendsAPI::AcceptRelationshipInvite(std::string destinationAccountId) {
    return Started(FirstTime(Send<AcceptRelationshipInviteResponse>(
        _networking, _authenticated, HTTPMethod::Post, baseUrl + "/api/v1/invites/accept",
        AcceptRelationshipInviteRequest{std::move(destinationAccountId)})));
}

engine::Task<Result<>> FriendsAPI::CancelRelationshipInvite(std::string destinationAccountId) {
    return Plain(Send<std::string>(_networking, _authenticated, HTTPMethod::Post, baseUrl + "/api/v1/invites/cancel",
                                   CancelRelationshipInviteRequest{std::move(destinationAccountId)}));
}

engine::Task<Result<>> FriendsAPI::RejectRelationshipInvite(std::string destinationAccountId) {
    return Plain(Send<std::string>(_networking, _authenticated, HTTPMethod::Post, baseUrl + "/api/v1/invites/reject",
                                   RejectRelationshipInviteRequest{std::move(destinationAccountId)}));
}

}  // namespace Orvane::Platform::Friends
