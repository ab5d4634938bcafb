#include "Core/Runtime/Social/NotImplementedSocialPlatform.h"

#include "Runtime/Core/Utilities/NotImplementedException.h"

using engine::social::IAchievement;
using engine::social::IAchievementDescription;
using engine::social::ILeaderboard;
using engine::social::ILocalUser;
using engine::social::IScore;
using Orvane::Platform::NotImplementedException;

void NotImplementedSocialPlatform::LoadUsers(const std::vector<std::string>&,
                                             std::function<void(engine::social::UserProfiles)>) {
    throw NotImplementedException();
}

void NotImplementedSocialPlatform::ReportProgress(const std::string&, double, std::function<void(bool)>) {
    throw NotImplementedException();
}

void NotImplementedSocialPlatform::LoadAchievementDescriptions(
    std::function<void(std::vector<std::shared_ptr<const IAchievementDescription>>)>) {
    throw NotImplementedException();
}

void NotImplementedSocialPlatform::LoadAchievements(std::function<void(std::vector<std::shared_ptr<const IAchievement>>)>) {
    throw NotImplementedException();
}

std::shared_ptr<IAchievement> NotImplementedSocialPlatform::CreateAchievement() { throw NotImplementedException(); }

void NotImplementedSocialPlatform::ReportScore(int64_t, const std::string&, std::function<void(bool)>) {
    throw NotImplementedException();
}

void NotImplementedSocialPlatform::LoadScores(const std::string&,
                                              std::function<void(std::vector<std::shared_ptr<const IScore>>)>) {
    throw NotImplementedException();
}

std::shared_ptr<ILeaderboard> NotImplementedSocialPlatform::CreateLeaderboard() { throw NotImplementedException(); }

void NotImplementedSocialPlatform::ShowAchievementsUI() { throw NotImplementedException(); }

void NotImplementedSocialPlatform::ShowLeaderboardUI() { throw NotImplementedException(); }

void NotImplementedSocialPlatform::Authenticate(ILocalUser&, std::function<void(bool)>) {
    throw NotImplementedException();
}

void NotImplementedSocialPlatform::Authenticate(ILocalUser&, std::function<void(bool, std::string)>) {
    throw NotImplementedException();
}

void NotImplementedSocialPlatform::LoadFriends(ILocalUser&, std::function<void(bool)>) {
    throw NotImplementedException();
}

void NotImplementedSocialPlatform::LoadScores(ILeaderboard&, std::function<void(bool)>) {
    throw NotImplementedException();
}

bool NotImplementedSocialPlatform::GetLoading(const ILeaderboard&) const { throw NotImplementedException(); }
