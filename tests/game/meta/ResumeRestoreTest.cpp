/*
 * Checks that a saved mission survives a restart of the game. Most tests store the progress, clear
 * the session and the loaded save state with `Restart`, and then restore from the files. The squad
 * text comes first in that chain: it holds the attempt count and the members, and it also gives
 * the key under which the mission part is stored. Damaged or unusable data must end with the save
 * deleted, while an interrupted write must leave a save that can still be read.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Object.h"
#include "engine/io/File.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "tests/game/combat/SquadRecords.h"
#include "tests/game/meta/SaveStateFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

// A saved mission of the second story campaign, and the main menu that resumes it after a restart.
class ResumeRestore : public SaveStateFixture {
protected:
    // The base set-up resets the shared state first, since everything built here lives in statics
    // or engine objects that a reset would clear.
    void SetUp() override {
        SaveStateFixture::SetUp();
        asset = std::make_shared<AllCampData>();
        // Two campaigns with three missions each. The session later picks campaign 1 and mission
        // 2, so a restore that fell back to index 0 would be noticed.
        for (auto type : {AllCampData::StoryCampaign::Heros, AllCampData::StoryCampaign::Villains}) {
            auto entry = std::make_shared<AllCampData::StoryStorageData>();
            entry->CampaignType = type;
            entry->Campaign = std::make_shared<CampData>();
            for (int i = 0; i < 3; ++i) entry->Campaign->Missions.push_back(std::make_shared<CampMissionData>());
            asset->StoryCampaignData.push_back(entry);
        }
        engine::Object* object = engine::Object::Create("Campaigns");
        // The manager is kept inactive until it has its asset. `StoryCampaigns`, which this method
        // does not fill itself, is read only after the activation.
        object->SetActive(false);
        object->AddComponent<CampaignManager>()->CampaignsSO = asset;
        object->SetActive(true);

        GameManager::Mode = GameManager::GameMode::Game;
        engine::Object::Create("Game")->AddComponent<GameManager>();
        engine::Object::Create("Missions")->AddComponent<MissionManager>();
        squads = engine::Object::Create("Squads")->AddComponent<SquadsManager>();
        FillSquads(*squads, {{"a", "b", "c"}});
        SessionData::CampaignData = asset->StoryCampaigns[1];
        SessionData::CurrentMission = asset->StoryCampaigns[1]->Campaign->Missions[2];
        // The mission index is kept in the session beside the mission pointer and must match it,
        // here 2 for `Missions[2]`.
        SessionData::IntDict["MissionKey"] = 2;
    }
    // The base class calls this in both set-up and teardown, so the campaign and session statics
    // are cleared before the test builds its own.
    void ResetMore() override {
        CampaignManager::ResetForTests();
        SessionData::ResetForTests();
    }
    // As after the game was killed: the session is empty and the key must be read again.
    static void Restart() {
        SessionData::ResetForTests();
        LoadSaveProgress::ResetForTests();
    }
    // The squad text's file stands for the whole save here, as it is the part read first.
    static bool SaveExists() { return engine::FileExists(LoadSaveProgress::FileName(LoadSaveProgress::iSquadNames)); }

    TempFolder folder;
    std::shared_ptr<AllCampData> asset;
    SquadsManager* squads = nullptr;
};

TEST_F(ResumeRestore, ResumeRestoresTheSavedCampaignAndMission) {
    LoadSaveProgress::StoreProgress();
    Restart();
    ASSERT_TRUE(LoadSaveProgress::RestoreMissionInfo());
    // The session was emptied by `Restart`, so these values can only have come from the save and
    // the campaign asset.
    EXPECT_EQ(SessionData::CampaignData, asset->StoryCampaigns[1]);
    EXPECT_EQ(SessionData::Int("MissionKey"), 2);
    EXPECT_EQ(SessionData::CurrentMission, asset->StoryCampaigns[1]->Campaign->Missions[2]);
}

TEST_F(ResumeRestore, AttemptsCountDownFromThreeAndTheFourthResumeIsRefused) {
    LoadSaveProgress::StoreProgress();
    // The stored count starts at 3 and each restore uses one attempt, which leaves 2, 1 and 0.
    // Restarting in each round makes the count come from the file and not from memory.
    for (int32_t left : {2, 1, 0}) {
        Restart();
        ASSERT_TRUE(LoadSaveProgress::RestoreMissionInfo()) << left;
        int32_t attempts = -1;
        EXPECT_TRUE(LoadSaveProgress::IsGameInProgress(attempts));
        EXPECT_EQ(attempts, left);
    }
    // The count now stands at 0, so this resume is refused and the save is deleted along with it.
    Restart();
    EXPECT_FALSE(LoadSaveProgress::RestoreMissionInfo());
    EXPECT_FALSE(SaveExists());
}

// Repeats one restore from the same saved files and cuts it off after 0, 1, 2 and more file
// changes, until a run finishes without being cut. After each cut the save must still be readable
// with the old count or the new one.
TEST_F(ResumeRestore, AKillWhileCountingDownKeepsTheSaveWithTheCountBeforeOrAfter) {
    LoadSaveProgress::StoreProgress();
    const std::string saved = folder / "saved";
    std::filesystem::copy(LoadSaveProgress::BasePath(), saved);
    for (int32_t k = 0;; ++k) {
        // The earlier round may have changed the files, so the folder is put back to the state
        // right after saving.
        std::filesystem::remove_all(LoadSaveProgress::BasePath());
        std::filesystem::copy(saved, LoadSaveProgress::BasePath());
        Restart();
        int32_t left = k;
        // Lets the first k file changes through and refuses the rest. With k = 2 the gate answers
        // true, true, false, and `left` ends below zero.
        engine::SetFileChangeGate([&left](const std::string&) { return left-- > 0; });
        const bool restored = LoadSaveProgress::RestoreMissionInfo();
        // The gate is lifted before the check, so that reading the save back is not hindered by
        // it.
        engine::SetFileChangeGate(nullptr);

        Restart();
        int32_t attempts = -1;
        ASSERT_TRUE(LoadSaveProgress::IsGameInProgress(attempts)) << "killed after " << k << " changes";
        EXPECT_TRUE(attempts == 3 || attempts == 2) << attempts;
        bool valid = false;
        // The mission part must still open under the key taken from the squad text, whichever of
        // the two counts that text now holds.
        EXPECT_EQ(LoadSaveProgress::GetMissionResumeData(valid), MissionManager::Instance->GetMissionSaveData());
        EXPECT_TRUE(valid);
        // `left` is still zero or more only if no change was refused. The restore then ran to its
        // end, so it must have succeeded with 2 attempts left, and larger values of k would add
        // nothing.
        if (left >= 0) {
            EXPECT_TRUE(restored);
            EXPECT_EQ(attempts, 2);
            break;
        }
    }
}

TEST_F(ResumeRestore, MissionInfoNamingNoKnownMissionDeletesTheSave) {
    LoadSaveProgress::StoreProgress();
    // Valid digests over a campaign hash that is not in the asset.
    const LoadSaveProgress::Bytes key = {'3', 'a', ':', 'b', ':', 'c'};
    // The key is the squad text without its first character: the member count 3, then the three
    // names. With the right key the digests match, so the restore gets as far as looking up the
    // campaign.
    ASSERT_TRUE(LoadSaveProgress::StoreData(0, R"({"campHash":1,"iMissionIdx":0})", key));
    ASSERT_TRUE(LoadSaveProgress::CommitSave());
    Restart();
    EXPECT_FALSE(LoadSaveProgress::RestoreMissionInfo());
    EXPECT_FALSE(SaveExists());
}

TEST_F(ResumeRestore, FlippedMissionInfoByteFailsTheRestoreAndDeletesTheSave) {
    LoadSaveProgress::StoreProgress();
    auto bytes = engine::ReadFile(LoadSaveProgress::FileName(0));
    ASSERT_TRUE(bytes);
    (*bytes)[20] = static_cast<char>((*bytes)[20] ^ 0x40);
    // The altered bytes go straight to the file without passing through `StoreData`, so the stored
    // digest no longer fits them.
    ASSERT_TRUE(engine::AtomicWrite(LoadSaveProgress::FileName(0), *bytes));
    Restart();
    int32_t attempts = 0;
    // The squad text is untouched, so a game still counts as in progress. The damage shows only
    // when the mission part is read.
    ASSERT_TRUE(LoadSaveProgress::IsGameInProgress(attempts));
    EXPECT_FALSE(LoadSaveProgress::RestoreCurMissionData());
    EXPECT_FALSE(SaveExists());
}

TEST_F(ResumeRestore, TheResumedLocalSquadTakesTheStoredSquadState) {
    // Sets each member's name hash from its identifier. It looks up the front squad anew on every
    // call, so the second call reaches the squad as refilled.
    auto name = [this] {
        for (PlayableChar* member : squads->squads.front()->squad)
            member->NameHash = Hash32::Compute(member->CharBaseData->InternalIdentifier);
    };
    name();
    SquadController& saved = *squads->squads.front();
    saved.squad[0]->CurrentHealth = 33.0f;
    saved.squad[0]->NumEnemyKills = 4;
    saved.XPLevel = 2;
    LoadSaveProgress::StoreProgress();
    Restart();
    // The squad is filled and named again before the resume, so the stored values have to be put
    // onto it. The reference `saved` is not used after this.
    FillSquads(*squads, {{"a", "b", "c"}});
    name();
    squads->ResumeSquadForNormalPlay();
    const SquadController& resumed = *squads->squads.front();
    EXPECT_EQ(resumed.XPLevel, 2);
    EXPECT_FLOAT_EQ(resumed.squad[0]->CurrentHealth, 33.0f);
    EXPECT_EQ(resumed.squad[0]->NumEnemyKills, 4);
}

TEST_F(ResumeRestore, WithoutAStoredSquadTheSquadPlaysAsCreated) {
    Restart();
    LogCapture log;
    squads->ResumeSquadForNormalPlay();
    // The count is asserted first because the next check reads element 0.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("SquadsManager::ResumeSquadForNormalPlay(): The squads' resume data can't be read"),
              std::string::npos);
    // With nothing stored, the failed read is logged once and the member keeps the health it was
    // created with.
    EXPECT_FLOAT_EQ(squads->squads.front()->squad[0]->CurrentHealth, 100.0f);
}

// The roster characters the squad text names, found by name hash, become the mission's squad.
class ResumeSquad : public ResumeRestore {
protected:
    // Seven characters, two more than a squad has slots, so the upper limit can be tested with
    // names that all exist.
    void SetUp() override {
        ResumeRestore::SetUp();
        roster = engine::Object::Create("Players")->AddComponent<PlayerManager>();
        for (const char* id : {"a", "b", "c", "d", "e", "f", "g"}) {
            auto base = std::make_shared<CharBaseData>();
            base->InternalIdentifier = id;
            auto character = std::make_shared<CharData>(base);
            character->Init();
            roster->chars.push_back(character);
        }
    }
    // The squad slots by identifier; "-" for an empty slot.
    static std::vector<std::string> Slots() {
        std::vector<std::string> ids;
        for (const auto& member : SessionData::MissionCharData) ids.push_back(member ? member->BaseData->InternalIdentifier : "-");
        return ids;
    }
    // A squad text with valid digests, and the mission part under the key it gives.
    static void WriteSquadText(const std::string& text) {
        // A failed assertion here leaves only this helper; the calling test goes on and shows the
        // effect in its own checks.
        ASSERT_TRUE(LoadSaveProgress::StoreData(LoadSaveProgress::iSquadNames, text, LoadSaveProgress::InitialKey()));
        // Drops the first character to get the key, so "39a:b" gives "9a:b". The mission part must
        // be stored under exactly these bytes or the restore could not read it.
        const LoadSaveProgress::Bytes key(text.begin() + 1, text.end());
        ASSERT_TRUE(LoadSaveProgress::StoreData(LoadSaveProgress::iMissionInfo,
                                                MissionManager::ToJson(MissionManager::Instance->GetMissionInfo()), key));
        ASSERT_TRUE(LoadSaveProgress::CommitSave());
    }
    PlayerManager* roster = nullptr;
};

TEST_F(ResumeSquad, SavedMembersFillTheSquadInOrder) {
    FillSquads(*squads, {{"c", "zz", "a"}});  // "zz" is not in the roster
    LoadSaveProgress::StoreProgress();
    Restart();
    ASSERT_TRUE(LoadSaveProgress::RestoreMissionInfo());
    // The unknown member leaves its slot empty instead of moving "a" forward, and the two slots
    // beyond the saved three stay empty.
    EXPECT_EQ(Slots(), (std::vector<std::string>{"c", "-", "a", "-", "-"}));
}

// The second character of the text is the member count. The number of slots filled is the smallest
// of that count, the names present and five: "39a:b" claims nine but names two, so two are filled.
TEST_F(ResumeSquad, MemberCountIsHeldToTheStoredNamesAndFiveSlots) {
    struct Case { const char* text; std::vector<std::string> slots; };
    const Case cases[] = {
        {"39a:b", {"a", "b", "-", "-", "-"}},            // count beyond the names
        {"37a:b:c:d:e:f:g", {"a", "b", "c", "d", "e"}},  // more than a squad holds
        {"31a:b:c", {"a", "-", "-", "-", "-"}},
        {"30", {"-", "-", "-", "-", "-"}},
    };
    for (const auto& c : cases) {
        // Each round writes a full save, replaces its squad and mission parts, and deletes it at
        // the end, so no case sees the files of the one before.
        LoadSaveProgress::StoreProgress();
        WriteSquadText(c.text);
        Restart();
        EXPECT_TRUE(LoadSaveProgress::RestoreMissionInfo()) << c.text;
        EXPECT_EQ(Slots(), c.slots) << c.text;
        LoadSaveProgress::DeleteSaveData();
    }
}

}  // namespace
