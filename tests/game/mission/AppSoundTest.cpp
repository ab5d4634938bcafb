/*
 * Checks how changes of game state, resets and scene loads steer the sound manager and the
 * screen's sleep setting. The fixture builds a sound manager holding one effect and two music
 * tracks, and the tests then call App and look at which track the current music source plays.
 * Whether the menu track starts depends on the test group together with the player's unlocks, a
 * campaign record and a session flag. These inputs are static and outlive a loop pass, so the
 * table-driven tests set them anew for each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/render/ScreenSleep.h"
#include "game/meta/ABTestManager.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/SessionData.h"
#include "game/mission/AllCampData.h"
#include "game/mission/App.h"
#include "game/mission/CampMissionData.h"
#include "game/presentation/SFXManager.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/StandInApp.h"

namespace {

using Group = ABTestManager::TestValue;
using Locks = PlayerLocks::Locks;
using Music = CommonAudio::MusicEnums;

// A looping clip of 60 seconds cannot run out during a test, so silence means that something
// stopped it. The id doubles as the name whose hash is used to play the effect.
SFXDataPtr Looping(const char* id) {
    auto record = std::make_shared<SFXData>();
    record->InternalIdentifier = id;
    record->AudioData = engine::AudioClip::Create(id, 60.0f);
    record->Looping = true;
    return record;
}

// The application with a sound manager that knows one effect, a menu track and a combat track.
class AppSound : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        CampaignManager::ResetForTests();
        engine::ScreenSleep::ResetForTests();
        CreateStandInApp(server);
        engine::Object* o = engine::Object::Create("Sound");
        // The object stays inactive while its lists are filled and is switched on last, so the
        // manager becomes active with the effect and both tracks already in place.
        o->SetActive(false);
        sound = o->AddComponent<SFXManager>();
        sound->SFXList = {effect};
        sound->Music = {{Music::Menu, menu}, {Music::Combat, combat}};
        o->SetActive(true);
    }
    void TearDown() override {
        CampaignManager::ResetForTests();
        engine::ScreenSleep::ResetForTests();
        MetaFixture::TearDown();
    }

    // Looks at the current music source only and compares record addresses, so a track counts as
    // playing just when that source holds this very object and is running.
    bool Playing(const SFXDataPtr& track) const {
        const SFXSource& source = sound->MusicSource(sound->CurrentMusicSource());
        return source.Data == track.get() && source.Source->isPlaying();
    }
    // A campaign keeper whose fifth story campaign's first mission has a server record or not.
    static void StoryCampaigns(bool firstPatrolMissionRecorded) {
        auto all = std::make_shared<AllCampData>();
        for (int i = 0; i < 5; ++i) {
            auto entry = std::make_shared<AllCampData::StoryStorageData>();
            // The loop index serves as the campaign type, so the entry at index 4, the fifth, is
            // the one that may receive the record below.
            entry->CampaignType = static_cast<AllCampData::StoryCampaign>(i);
            entry->Campaign = std::make_shared<CampData>();
            entry->Campaign->Missions.push_back(std::make_shared<CampMissionData>());
            all->StoryCampaignData.push_back(entry);
        }
        // The mere presence of a record is what counts here, so an empty message is enough and its
        // fields stay at their defaults.
        if (firstPatrolMissionRecorded)
            all->StoryCampaignData[4]->Campaign->Missions[0]->ServerCampaignMissionData =
                std::make_shared<protos::ProtoPlayerMission>();
        engine::Object* o = engine::Object::Create("Campaigns");
        // Same order as for the sound manager: the campaign list is assigned before the object
        // goes active.
        o->SetActive(false);
        o->AddComponent<CampaignManager>()->CampaignsSO = std::move(all);
        o->SetActive(true);
    }

    SFXDataPtr effect = Looping("Hit");
    SFXDataPtr menu = Looping("MenuTrack");
    SFXDataPtr combat = Looping("CombatTrack");
    SFXManager* sound = nullptr;
};

// In group A the music needs either the joystick unlock or both the patrol record and the boss
// flag; either half of that pair alone leaves the menu silent. In group B only the finished first
// mission counts, so the last case stays silent although it has the joystick, the record and the
// flag.
TEST_F(AppSound, MenuMusicStartsOnlyOncePastTheOpeningOfTheGroup) {
    struct Case {
        const char* name;
        Group group;
        int32_t unlocks;
        bool patrolRecord;
        bool bossCleared;
        bool music;
    };
    const int32_t controller = static_cast<int32_t>(Locks::VirtualController);
    const int32_t firstMission = static_cast<int32_t>(Locks::FirstMissionFinished);
    for (const Case c : {Case{"A, joystick", Group::GroupA, controller, false, false, true},
                         Case{"A, first patrol boss cleared", Group::GroupA, 0, true, true, true},
                         Case{"A, patrol record without the boss", Group::GroupA, 0, true, false, false},
                         Case{"A, boss flag without the record", Group::GroupA, 0, false, true, false},
                         Case{"A, first mission only", Group::GroupA, firstMission, false, false, false},
                         Case{"B, first mission", Group::GroupB, firstMission, false, false, true},
                         Case{"B, joystick only", Group::GroupB, controller, true, true, false}}) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's keeper before a new one is created, so that the old campaign
        // records cannot decide the new case.
        CampaignManager::ResetForTests();
        StoryCampaigns(c.patrolRecord);
        SessionData::BoolDict.clear();
        if (c.bossCleared) SessionData::BoolDict["FirstBossCleared"] = false;  // the key alone counts
        ABTestManager::SetTestOne(c.group);
        PlayerLocks::SetLocksFromServer(c.unlocks);
        // Needed between cases: the second one leaves the menu track running, and the third
        // expects silence.
        sound->StopMusic();

        App::SetGameState(App::GameState::MainMenu);

        EXPECT_EQ(Playing(menu), c.music);
    }
}

TEST_F(AppSound, AMissionKeepsTheScreenOnWithCombatMusicAndTheMenuLetsItSleep) {
    for (const App::GameState state : {App::GameState::Game, App::GameState::Arena}) {
        SCOPED_TRACE(static_cast<int>(state));
        // Going back to the menu on each pass matters most on the second one, where the timeout is
        // still NeverSleep from the Game state and has to return to the system setting.
        App::SetGameState(App::GameState::MainMenu);
        EXPECT_EQ(engine::ScreenSleep::sleepTimeout, engine::ScreenSleep::SystemSetting);
        EXPECT_FALSE(Playing(combat));

        App::SetGameState(state);
        EXPECT_EQ(engine::ScreenSleep::sleepTimeout, engine::ScreenSleep::NeverSleep);
        EXPECT_TRUE(Playing(combat));
        // Stops the combat track so that the next pass can expect it to be silent once the menu
        // state is set.
        sound->StopMusic();
    }
}

TEST_F(AppSound, ResetsAndSceneLoadsSilenceTheGameTheArenaKeepsTheMusic) {
    GameMissionBase mission;
    SessionData::CurrentMission = std::make_shared<CampMissionData>();
    SessionData::CurrentMission->MissionData = &mission;
    struct Case {
        const char* name;
        std::function<void()> action;
        bool musicStops;
    };
    const std::vector<Case> cases = {
        {"reset in place", [] { App::ResetGame(false); }, true},
        {"reset to the menu", [] { App::ResetGame(true); }, true},
        {"main menu", [] { App::LoadMainMenuScene(); }, true},
        {"mission", [] { App::LoadGameScene(); }, true},
        {"arena", [] { App::LoadArenaScene(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Started again for each case, because the earlier actions have stopped it.
        sound->PlayMusic(Music::Combat);
        // A result of 0 would mean that no effect started, and the count of zero sources after the
        // action would then prove nothing.
        ASSERT_NE(sound->Play(Hash32::Compute("Hit")), 0);

        c.action();

        // Effects end in every case, the arena included. The music source is not part of this
        // count: in the arena case the count is 0 while the combat track plays on.
        EXPECT_EQ(sound->SourcesInUse(), 0);
        EXPECT_EQ(Playing(combat), !c.musicStops);
    }
}

}  // namespace
