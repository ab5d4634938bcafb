#pragma once

#include <memory>

#include "engine/social/SocialPlatform.h"

// A sign-in SDK seen as the engine's social platform: holds the SDK's contract implementation and
// hands every operation to it unchanged. The account providers reach their SDKs through it.
class SocialPlatform : public engine::social::ISocialPlatform {
public:
    engine::social::ILocalUser& localUser() override { return socialPlatform->localUser(); }
    void LoadUsers(const std::vector<std::string>& userIDs,
                   std::function<void(engine::social::UserProfiles)> callback) override {
        socialPlatform->LoadUsers(userIDs, std::move(callback));
    }
    void ReportProgress(const std::string& achievementID, double progress,
                        std::function<void(bool)> callback) override {
        socialPlatform->ReportProgress(achievementID, progress, std::move(callback));
    }
    void LoadAchievementDescriptions(
        std::function<void(std::vector<std::shared_ptr<const engine::social::IAchievementDescription>>)> callback)
        override {
        socialPlatform->LoadAchievementDescriptions(std::move(callback));
    }
    void LoadAchievements(
        std::function<void(std::vector<std::shared_ptr<const engine::social::IAchievement>>)> callback) override {
        socialPlatform->LoadAchievements(std::move(callback));
    }
    std::shared_ptr<engine::social::IAchievement> CreateAchievement() override {
        return socialPlatform->CreateAchievement();
    }
    void ReportScore(int64_t score, const std::string& board, std::function<void(bool)> callback) override {
        socialPlatform->ReportScore(score, board, std::move(callback));
    }
    void LoadScores(const std::string& leaderboardID,
                    std::function<void(std::vector<std::shared_ptr<const engine::social::IScore>>)> callback) override {
        socialPlatform->LoadScores(leaderboardID, std::move(callback));
    }
    std::shared_ptr<engine::social::ILeaderboard> CreateLeaderboard() override {
        return socialPlatform->CreateLeaderboard();
    }
    void ShowAchievementsUI() override { socialPlatform->ShowAchievementsUI(); }
    void ShowLeaderboardUI() override { socialPlatform->ShowLeaderboardUI(); }
    void Authenticate(engine::social::ILocalUser& user, std::function<void(bool)> callback) override {
        socialPlatform->Authenticate(user, std::move(callback));
    }
    void Authenticate(engine::social::ILocalUser& user, std::function<void(bool, std::string)> callback) override {
        socialPlatform->Authenticate(user, std::move(callback));
    }
    void LoadFriends(engine::social::ILocalUser& user, std::function<void(bool)> callback) override {
        socialPlatform->LoadFriends(user, std::move(callback));
    }
    void LoadScores(engine::social::ILeaderboard& board, std::function<void(bool)> callback) override {
        socialPlatform->LoadScores(board, std::move(callback));
    }
    bool GetLoading(const engine::social::ILeaderboard& board) const override {
        return socialPlatform->GetLoading(board);
    }

protected:
    explicit SocialPlatform(std::unique_ptr<engine::social::ISocialPlatform> platform)
        : socialPlatform(std::move(platform)) {}

    std::unique_ptr<engine::social::ISocialPlatform> socialPlatform;
};
