#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvane::Platform::Friends {

class Friend {
public:
    Friend(std::string accountId, std::chrono::system_clock::time_point since)
        : accountId(std::move(accountId)), since(since) {}

    const std::string& AccountId() const { return accountId; }  // the friend's platform account id
    std::chrono::system_clock::time_point Since() const { return since; }

private:
    std::string accountId;
    std::chrono::system_clock::time_point since;
};

// A pending invite with another player.
class Invite {
public:
    explicit Invite(std::string accountId) : accountId(std::move(accountId)) {}
    const std::string& AccountId() const { return accountId; }

private:
    std::string accountId;
};

class Relationships {
public:
    Relationships() = default;
    Relationships(std::vector<Friend> friends, std::vector<Invite> outgoing, std::vector<Invite> incoming)
        : friends(std::move(friends)), outgoing(std::move(outgoing)), incoming(std::move(incoming)) {}

    const std::vector<Friend>& Friends() const { return friends; }
    const std::vector<Invite>& Outgoing() const { return outgoing; }  // sent by this player
    const std::vector<Invite>& Incoming() const { return incoming; }  // received by this player

private:
    std::vector<Friend> friends;
    std::vector<Invite> outgoing;
    std::vector<Invite> incoming;
};

// One page of a listing; the last page has no next cursor.
template <class T>
class Paginated {
public:
    Paginated() = default;
    Paginated(T items, std::optional<std::string> nextCursor) : items(std::move(items)), nextCursor(std::move(nextCursor)) {}

    const T& Items() const { return items; }
    const std::optional<std::string>& NextCursor() const { return nextCursor; }
    bool IsLastPage() const { return !nextCursor.has_value(); }

private:
    T items;
    std::optional<std::string> nextCursor;
};

}  // namespace Orvane::Platform::Friends

namespace Orvane::Platform {

// The outcome of accepting an invite or claiming an invite link.
class FriendshipStarted {
public:
    FriendshipStarted() = default;
    explicit FriendshipStarted(bool isFirstTime) : isFirstTime(isFirstTime) {}
    bool IsFirstTime() const { return isFirstTime; }  // a new friendship was made

private:
    bool isFirstTime = false;
};

}  // namespace Orvane::Platform
