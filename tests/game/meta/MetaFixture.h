#pragma once

#include <memory>

#include "Core/Runtime/GameInitializer.h"
#include "engine/loop/Clock.h"
#include "game/meta/ABTestManager.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/EnergyManager.h"
#include "game/meta/SessionData.h"
#include "game/meta/Tasks.h"
#include "game/meta/Wallet.h"
#include "game/mission/AllCampData.h"
#include "game/ui/MenuManager.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/TempFolder.h"

// The game-server fixture plus a temporary preferences folder, an analytics service that records
// what it is sent, and the wallet, energy timer, analytics queue and their neighbours at their
// process-start state.
class MetaFixture : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        ResetMeta();
        analytics = std::make_shared<RecordingAnalytics>();
        GameInitializer::Analytics = analytics;
    }
    void TearDown() override {
        ResetMeta();
        GameInitializer::Analytics.reset();
        GameServerFixture::TearDown();
    }

    static void ResetMeta() {
        Wallet::ResetForTests();
        CurrencyManager::onCurrencyUpdated.Clear();
        ABTestManager::ResetForTests();
        AnalyticsWrapper::ResetForTests();
        EnergyManager::ResetForTests();
        Tasks::ResetForTests();
        App::TaskConfig.reset();
        MenuManager::ResetForTests();
        engine::Clock::ResetForTests();
        App::EnergyConfig = {};
        App::startupFinished = false;
        App::SavePreferencesOnLoseFocus = false;
    }

    // The parameters of the only event of that name.
    std::vector<std::pair<std::string, std::string>> Only(const std::string& name) const {
        auto events = analytics->Named(name);
        EXPECT_EQ(events.size(), 1u) << name;
        return events.empty() ? std::vector<std::pair<std::string, std::string>>{} : events[0].parameters;
    }
    static std::vector<std::string> Keys(const std::vector<std::pair<std::string, std::string>>& parameters) {
        std::vector<std::string> keys;
        for (const auto& p : parameters) keys.push_back(p.first);
        return keys;
    }
    // Makes a fresh entry of that campaign type and index current, with that mission index.
    static void SelectCampaign(protos::ProtoCampaignType type, int32_t campaign, int32_t mission) {
        if (type == protos::Story) {
            auto entry = std::make_shared<AllCampData::StoryStorageData>();
            entry->CampaignType = static_cast<AllCampData::StoryCampaign>(campaign);
            SessionData::CampaignData = entry;
        } else {
            auto entry = std::make_shared<AllCampData::ChallengeStorageData>();
            entry->CampaignType = static_cast<AllCampData::ChallengeCampaign>(campaign);
            SessionData::CampaignData = entry;
        }
        SessionData::IntDict["MissionKey"] = mission;
    }
    // Sends the queued in-game events, then gives the values of `key` in every event of that name
    // sent so far.
    std::vector<std::string> SentValues(const std::string& name, const std::string& key) {
        AnalyticsWrapper::SendAllQueuedEvents();
        std::vector<std::string> values;
        for (const auto& event : analytics->Named(name)) {
            for (const auto& [k, v] : event.parameters) {
                if (k == key) values.push_back(v);
            }
        }
        return values;
    }

    TempFolder folder;
    std::shared_ptr<RecordingAnalytics> analytics;
};
