#pragma once

#include "engine/social/SocialPlatform.h"

// The social-platform operations a sign-in adapter does not offer: each raises
// Orvane::Platform::NotImplementedException. An adapter derives from it and implements the few
// operations its SDK serves (at least the local user).
class NotImplementedSocialPlatform : public engine::social::ISocialPlatform {
public:
    void LoadUsers(const std::vector<std::string>& userIDs,
                   std::function<void(engine::social::UserProfiles)> callback) override;
    void ReportProgress(const std::string& achievementID, double progress,
                        std::function<void(bool)> callback) override;
    void LoadAchievementDescriptions(
        std::function<void(std::vector<std::shared_ptr<const engine::social::IAchievementDescription>>)> callback)
        override;
    void LoadAchievements(
        std::function<void(std::vector<std::shared_ptr<const engine::social::IAchievement>>)> callback) override;
    std::shared_ptr<engine::social::IAchievement> CreateAchievement() override;
    void ReportScore(int64_t score, const std::string& board, std::function<void(bool)> callback) override;
    void LoadScores(const std::string& leaderboardID,
                    std::function<void(std::vector<std::shared_ptr<const engine::social::IScore>>)> callback) override;
    std::shared_ptr<engine::social::ILeaderboard> CreateLeaderboard() override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;
    void Authenticate(engine::social::ILocalUser& user, std::function<void(bool)> callback) override;
    void Authenticate(engine::social::ILocalUser& user, std::function<void(bool, std::string)> callback) override;
    void LoadFriends(engine::social::ILocalUser& user, std::function<void(bool)> callback) override;
    void LoadScores(engine::social::ILeaderboard& board, std::function<void(bool)> callback) override;
    bool GetLoading(const engine::social::ILeaderboard& board) const override;
};
