/*
 * Pure interfaces between game code and a sign-in SDK. The platform object hands out the local
 * user, creates achievements and leaderboards, and delivers every loaded result through a callback
 * instead of a return value. Several operations can be started from either side: a user or a
 * leaderboard has its own Authenticate, LoadFriends or LoadScores, and the platform has an
 * overload taking that object as an argument. Loaded lists hold shared pointers to const objects,
 * so a receiver may keep them but can only read them.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine::social {

// The engine's social-platform contract: a platform object with a signed-in local user, user
// profiles, friends, scores, achievements and leaderboards. A sign-in SDK fits the game by
// implementing it. Every call and callback runs on the main thread.

enum class UserState { Online = 0, OnlineAndAway = 1, OnlineAndBusy = 2, Offline = 3, Playing = 4 };
enum class UserScope { Global = 0, FriendsOnly = 1 };
enum class TimeScope { Today = 0, Week = 1, AllTime = 2 };

// A window of ranks: `count` entries from rank `from` (1-based).
struct Range {
    // Ranks start at 1, so the defaults cover ranks 1 to 10; from = 11 with count = 10 covers 11
    // to 20.
    int32_t from = 1;
    int32_t count = 10;
};

class IUserProfile {
public:
    virtual ~IUserProfile() = default;

    virtual std::string userName() const = 0;
    virtual std::string id() const = 0;
    virtual bool isFriend() const = 0;
    virtual UserState state() const = 0;
    virtual std::shared_ptr<const Texture> image() const = 0;
};

using UserProfiles = std::vector<std::shared_ptr<const IUserProfile>>;

// The player signed in on this device. (A virtual base, so a class may take its profile part
// from a profile class of its own.)
class ILocalUser : public virtual IUserProfile {
public:
    // The two overloads differ only in the callback's parameters, so the lambda's signature picks
    // one: a single bool selects this one, a bool and a string the other. A bare nullptr fits both
    // and does not compile. A class that overrides just one hides the other from calls made
    // through that class.
    virtual void Authenticate(std::function<void(bool success)> callback) = 0;
    virtual void Authenticate(std::function<void(bool success, std::string message)> callback) = 0;
    virtual bool authenticated() const = 0;
    virtual void LoadFriends(std::function<void(bool success)> callback) = 0;
    // Returned by value: the caller gets its own list, while the profiles in it stay shared.
    virtual UserProfiles friends() const = 0;
    virtual bool underage() const = 0;
};

class IAchievementDescription {
public:
    virtual ~IAchievementDescription() = default;

    virtual std::string id() const = 0;
    virtual std::string title() const = 0;
    virtual std::string achievedDescription() const = 0;
    virtual std::string unachievedDescription() const = 0;
    virtual bool hidden() const = 0;
    virtual int32_t points() const = 0;
};

class IAchievement {
public:
    virtual ~IAchievement() = default;

    virtual std::string id() const = 0;
    virtual double percentCompleted() const = 0;
    virtual bool completed() const = 0;
    virtual bool hidden() const = 0;
    virtual int64_t lastReportedDate() const = 0;  // Unix seconds
    // Takes nothing but the callback, so the id and progress to send come from the object itself;
    // the interface has no setters for them.
    virtual void ReportProgress(std::function<void(bool success)> callback) = 0;
};

class IScore {
public:
    virtual ~IScore() = default;

    virtual std::string leaderboardID() const = 0;
    virtual int64_t value() const = 0;
    virtual std::string formattedValue() const = 0;
    virtual std::string userID() const = 0;
    virtual int32_t rank() const = 0;
    virtual int64_t date() const = 0;  // Unix seconds
    virtual void ReportScore(std::function<void(bool success)> callback) = 0;
};

class ILeaderboard {
public:
    virtual ~ILeaderboard() = default;

    virtual std::string id() const = 0;
    virtual std::string title() const = 0;
    virtual UserScope userScope() const = 0;
    virtual Range range() const = 0;
    virtual TimeScope timeScope() const = 0;
    virtual bool loading() const = 0;
    virtual std::vector<std::shared_ptr<const IScore>> scores() const = 0;
    // The callback carries only success; the entries are read from scores().
    virtual void LoadScores(std::function<void(bool success)> callback) = 0;
};

class ISocialPlatform {
public:
    virtual ~ISocialPlatform() = default;

    // A reference, so there is a user object even before sign-in; authenticated() tells the two
    // states apart.
    virtual ILocalUser& localUser() = 0;
    // The callback has no success flag, only the profiles; id() matches them to the requested ids.
    virtual void LoadUsers(const std::vector<std::string>& userIDs, std::function<void(UserProfiles)> callback) = 0;
    virtual void ReportProgress(const std::string& achievementID, double progress,
                                std::function<void(bool success)> callback) = 0;
    virtual void LoadAchievementDescriptions(
        std::function<void(std::vector<std::shared_ptr<const IAchievementDescription>>)> callback) = 0;
    virtual void LoadAchievements(std::function<void(std::vector<std::shared_ptr<const IAchievement>>)> callback) = 0;
    // Non-const, unlike the entries LoadAchievements delivers, because ReportProgress is a
    // non-const call.
    virtual std::shared_ptr<IAchievement> CreateAchievement() = 0;
    virtual void ReportScore(int64_t score, const std::string& board, std::function<void(bool success)> callback) = 0;
    virtual void LoadScores(const std::string& leaderboardID,
                            std::function<void(std::vector<std::shared_ptr<const IScore>>)> callback) = 0;
    virtual std::shared_ptr<ILeaderboard> CreateLeaderboard() = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual void Authenticate(ILocalUser& user, std::function<void(bool success)> callback) = 0;
    virtual void Authenticate(ILocalUser& user, std::function<void(bool success, std::string message)> callback) = 0;
    virtual void LoadFriends(ILocalUser& user, std::function<void(bool success)> callback) = 0;
    virtual void LoadScores(ILeaderboard& board, std::function<void(bool success)> callback) = 0;
    virtual bool GetLoading(const ILeaderboard& board) const = 0;
};

}  // namespace engine::social
