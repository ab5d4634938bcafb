/*
 * Exercises the resume save of an interrupted mission end to end: how it is laid out on disk, how
 * damage is noticed, and what survives a kill or a full disk. The ResumeSave fixture sets up the
 * mode, mission, squads and map that StoreProgress gathers; the tests then store, alter or cut
 * short the files and read them back through LoadSaveProgress. A save is up to five parts plus a
 * manifest, kept in one of two generations, so a new save can be written beside the one before.
 * LoadSaveProgress keeps its state in statics, so ResetForTests stands in for a restart between
 * storing and resuming. The kill and full-disk tests repeat one operation with a budget that grows
 * by one until it completes.
 */
#include "game/meta/LoadSaveProgress.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <set>

#include "Core/Runtime/GameInitializer.h"
#include "Runtime/Core/OrvanePlatformBuilder.h"
#include "engine/core/Object.h"
#include "engine/io/File.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/MissionManager.h"
#include "game/presentation/ModalManager.h"
#include "tests/game/combat/SquadRecords.h"
#include "tests/game/meta/SaveStateFixture.h"
#include "tests/support/DiskFull.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Bytes = LoadSaveProgress::Bytes;

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The buffer starts at OpenSSL's largest digest size and is cut to the length EVP_Digest reports,
// 16 bytes for MD5. Without the cut, comparing with the 16-byte head of a part would fail on
// length.
Bytes Md5(std::string_view text) {
    Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr);
    digest.resize(length);
    return digest;
}

// Stands in for the running mission and returns whatever text the test puts in snapshot. Changing
// that text between two stores shows which of the two saves a later read came from.
class ProgressMission : public GameMissionBase {
public:
    std::string GetSaveData() const override { return snapshot; }
    std::string snapshot = R"({"fMissionTime":12.5})";
};

// A regular mission in progress: the mode, the mission, the squads and the map a save is made of.
class ResumeSave : public SaveStateFixture {
protected:
    // Order matters: the base fixture is set up first, and the MapManager component is added
    // before MapManager::Instance is used to set the current map. The squad a, b, c and the
    // destination order 2, 0, 1 reappear in the expected texts of the tests, so changing them here
    // means changing those too.
    void SetUp() override {
        SaveStateFixture::SetUp();
        GameManager::Mode = GameManager::GameMode::Game;
        engine::Object::Create("Game")->AddComponent<GameManager>();
        engine::Object::Create("Missions")->AddComponent<MissionManager>()->CurMission = &mission;
        squads = engine::Object::Create("Squads")->AddComponent<SquadsManager>();
        FillSquads(*squads, {{"a", "b", "c"}});
        engine::Object::Create("Maps")->AddComponent<MapManager>();
        map = engine::Object::Create("Map")->AddComponent<MapBase>();
        map->iCurDestIdx = 1;
        map->iRandomizedDestIndices = {2, 0, 1};
        MapManager::Instance->CurMap = map;
    }
    // DroppedConnection overrides this again and calls it first; an override that left the call
    // out would skip the MapManager reset.
    void ResetMore() override { MapManager::ResetForTests(); }

    // Lists folders as well as files. The error_code form of directory_iterator yields an empty
    // range when the folder can't be opened, so an absent folder and an empty one give the same
    // result; a test that cares about the difference has to check the folder itself.
    static std::set<std::string> FilesUnderR() {
        std::set<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(LoadSaveProgress::BasePath(), ec)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    // FileName with one argument leads to the generation in use, so this damages the save that
    // would be resumed. XOR with 1 changes one bit and therefore always alters the byte. A failed
    // ASSERT here returns from this helper alone, not from the calling test.
    static void FlipByte(int32_t part, size_t at) {
        auto bytes = engine::ReadFile(LoadSaveProgress::FileName(part));
        ASSERT_TRUE(bytes && at < bytes->size());
        (*bytes)[at] = static_cast<char>((*bytes)[at] ^ 0x01);
        ASSERT_TRUE(engine::AtomicWrite(LoadSaveProgress::FileName(part), *bytes));
    }
    static bool Exists(int32_t part) { return engine::FileExists(LoadSaveProgress::FileName(part)); }

    // The save folder lives under this temporary folder, in persistent/r/, and the tests also keep
    // their copies of a save in it.
    TempFolder folder;
    // Owned by the fixture because MissionManager's CurMission is given its address.
    ProgressMission mission;
    SquadsManager* squads = nullptr;
    MapBase* map = nullptr;
};

// Output byte i is the data byte XOR the low byte of the index XOR key byte i modulo the key
// length. In the first case 0^1^10 is 11, 0^1^20 is 21, and the third byte wraps round to key byte
// 10 and gives 11 again. In the third, 0xFF^0x0F^4 is 0xF4. Since XOR undoes itself, the same
// operation serves for both directions.
TEST(ResumeSaveScramble, XorsIndexAndKeyAndIsItsOwnInverse) {
    struct Case { Bytes data; Bytes key; int32_t idx; Bytes expected; };
    const Case cases[] = {
        {{0, 0, 0}, {10, 20}, 1, {11, 21, 11}},
        {{0, 0, 0}, {10, 20}, 257, {11, 21, 11}},       // the index counts modulo 256
        {{0xFF, 0x00}, {0x0F}, 4, {0xF4, 0x0B}},
        {{0x41, 0x42}, {}, 2, {0x43, 0x40}},            // no key: the index alone
        {{}, {1, 2, 3}, 3, {}},
    };
    for (const auto& c : cases) {
        const Bytes once = LoadSaveProgress::EncryptData(c.data, c.key, c.idx);
        EXPECT_EQ(once, c.expected);
        EXPECT_EQ(LoadSaveProgress::DencryptData(once, c.key, c.idx), c.data);
    }
}

// In the last case the first array is a prefix of the second, so a comparison over the shorter
// length alone would wrongly accept it.
TEST(ResumeSaveScramble, CompareNeedsSameLengthAndBytes) {
    EXPECT_TRUE(LoadSaveProgress::Compare({1, 2}, {1, 2}));
    EXPECT_FALSE(LoadSaveProgress::Compare({1, 2}, {1, 3}));
    EXPECT_FALSE(LoadSaveProgress::Compare({1, 2}, {1, 2, 3}));
}

// Five parts in two generations must give ten different names, none equal to the manifest's.
// Generation 1 appends "1" to the one-character name of generation 0, and a generation beyond 1
// yields an empty name.
TEST_F(ResumeSave, FivePartsAreDistinctOneCharacterFilesUnderRInEachGeneration) {
    std::set<std::string> names;
    for (int32_t i = 0; i < LoadSaveProgress::NumParts; ++i) {
        const std::string file = LoadSaveProgress::FileName(i, 0);
        ASSERT_EQ(file.substr(0, file.size() - 1), folder / "persistent/r/");
        const char c = file.back();
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << i;
        EXPECT_EQ(LoadSaveProgress::FileName(i, 1), file + "1");
        names.insert(file);
        names.insert(file + "1");
    }
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(names.count(LoadSaveProgress::ManifestFileName()), 0u);
    EXPECT_EQ(LoadSaveProgress::FileName(0, 2), "");
}

// Takes the raw bytes apart by hand for the squad-names part, then reads the remaining parts
// through LoadData with the key derived from the squad text.
TEST_F(ResumeSave, StoreWritesDigestThenContentScrambledWithTheSquadKeys) {
    LoadSaveProgress::StoreProgress();
    EXPECT_EQ(FilesUnderR().size(), 6u);  // the five parts and the manifest

    // The squad-names file: the attempts digit, the member count, the identifiers; under the built-in key.
    const auto raw = engine::ReadFile(LoadSaveProgress::FileName(LoadSaveProgress::iSquadNames));
    ASSERT_TRUE(raw);
    // An MD5 digest is 16 bytes, so the file splits there. Head and body are unscrambled
    // separately because the key starts over for the content: with a 5-byte key, one continuous
    // pass would begin the body at key byte 16 % 5 = 1 instead of 0.
    const Bytes head(raw->begin(), raw->begin() + 16);
    const Bytes body(raw->begin() + 16, raw->end());
    const Bytes& initial = LoadSaveProgress::InitialKey();
    EXPECT_EQ(initial.size(), 5u);
    // The 4 is the index of the squad-names part and goes into the XOR. In "33a:b:c" the first 3
    // is the attempts left, the second the number of members.
    EXPECT_EQ(LoadSaveProgress::DencryptData(head, initial, 4), Md5("33a:b:c"));
    EXPECT_EQ(LoadSaveProgress::DencryptData(body, initial, 4), ToBytes("33a:b:c"));

    // The other parts are keyed by the squad text from the count on.
    const Bytes key = ToBytes("3a:b:c");
    // The key leaves out the leading attempts digit, so it is the same whatever number of attempts
    // is left.
    bool valid = false;
    EXPECT_EQ(LoadSaveProgress::LoadData(0, valid, key), MissionManager::ToJson(CurMissionData{}));
    EXPECT_TRUE(valid);
    EXPECT_EQ(LoadSaveProgress::LoadData(1, valid, key), mission.snapshot);
    EXPECT_TRUE(valid);
    EXPECT_EQ(LoadSaveProgress::LoadData(2, valid, key), R"({"iCurDestIdx":1,"iRandomizedDestIndices":[2,0,1]})");
    EXPECT_TRUE(valid);
    EXPECT_EQ(LoadSaveProgress::LoadData(3, valid, key), squads->GetSquadsSaveData());
    EXPECT_TRUE(valid);
    // With the wrong key the unscrambled digest can't match the unscrambled content, so the part
    // is reported as invalid and its text comes back empty.
    EXPECT_EQ(LoadSaveProgress::LoadData(3, valid, initial), "");
    EXPECT_FALSE(valid);

    int32_t attempts = -1;
    EXPECT_TRUE(LoadSaveProgress::IsGameInProgress(attempts));
    EXPECT_EQ(attempts, 3);
    bool namesValid = false;
    EXPECT_EQ(LoadSaveProgress::GetSquadNames(namesValid), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(namesValid);
}

// The two refused stores come before the accepted one, so the absence of the squad-names file
// can't be due to a deletion of an earlier save.
TEST_F(ResumeSave, StoresOnlyARegularMissionThatHasNotEnded) {
    GameManager::Mode = GameManager::GameMode::Runner;
    LoadSaveProgress::StoreProgress();
    EXPECT_FALSE(Exists(LoadSaveProgress::iSquadNames));

    GameManager::Mode = GameManager::GameMode::Game;
    GameManager::Instance->MissionEnded = true;
    LoadSaveProgress::StoreProgress();
    EXPECT_FALSE(Exists(LoadSaveProgress::iSquadNames));

    GameManager::Instance->MissionEnded = false;
    LoadSaveProgress::StoreProgress();
    EXPECT_TRUE(Exists(LoadSaveProgress::iSquadNames));
}

// The squads change to "x" before the second store, yet the squad-names part must stay byte for
// byte the same. That text also supplies the key, so the rewritten mission part still opens with
// the first squad's identifiers.
TEST_F(ResumeSave, LaterInterruptionRewritesTheMissionAndKeepsSquadAndAttempts) {
    LoadSaveProgress::StoreProgress();
    const auto firstNames = engine::ReadFile(LoadSaveProgress::FileName(4));
    FillSquads(*squads, {{"x"}});
    mission.snapshot = "later";
    LoadSaveProgress::StoreProgress();

    EXPECT_EQ(engine::ReadFile(LoadSaveProgress::FileName(4)), firstNames);
    bool valid = false;
    EXPECT_EQ(LoadSaveProgress::GetMissionResumeData(valid), "later");
    EXPECT_TRUE(valid);
}

TEST_F(ResumeSave, MapPartIsOptional) {
    LoadSaveProgress::StoreProgress();
    ASSERT_TRUE(Exists(LoadSaveProgress::iMapState));
    std::string json;
    EXPECT_TRUE(LoadSaveProgress::GetMapResumeData(json));
    EXPECT_EQ(json, R"({"iCurDestIdx":1,"iRandomizedDestIndices":[2,0,1]})");

    // A map without destinations gives no snapshot; the earlier one must not be resumed.
    map->iRandomizedDestIndices.clear();
    LoadSaveProgress::StoreProgress();
    EXPECT_FALSE(Exists(LoadSaveProgress::iMapState));
    int32_t attempts = 0;
    EXPECT_TRUE(LoadSaveProgress::IsGameInProgress(attempts));
    EXPECT_FALSE(LoadSaveProgress::GetMapResumeData(json));
    // The string still held the earlier snapshot, so this shows that a failed read clears its
    // output. The save then consists of four parts and the manifest.
    EXPECT_EQ(json, "");
    EXPECT_EQ(FilesUnderR().size(), 5u);
}

// Flips one byte of a part, in its digest or in its content, and runs the read that checks it.
struct Tamper { int32_t part; size_t at; const char* reader; };
// GoogleTest finds this overload by argument-dependent lookup and uses it to describe the
// parameter in failure messages.
void PrintTo(const Tamper& t, std::ostream* os) { *os << "part " << t.part << ", byte " << t.at << ", " << t.reader; }

class ResumeSaveTamper : public ResumeSave, public ::testing::WithParamInterface<Tamper> {};

// The starting values of attempts and valid are the opposite of what a failed read must report, so
// a reader that left its output untouched would be noticed.
TEST_P(ResumeSaveTamper, OneFlippedByteDeletesTheWholeSave) {
    const Tamper t = GetParam();
    LoadSaveProgress::StoreProgress();
    LoadSaveProgress::ResetForTests();  // as after a restart: the key is read from disk again
    FlipByte(t.part, t.at);

    const std::string reader = t.reader;
    int32_t attempts = -1;
    bool valid = true;
    std::string json;
    if (reader == "IsGameInProgress") {
        EXPECT_FALSE(LoadSaveProgress::IsGameInProgress(attempts));
        EXPECT_EQ(attempts, 0);
    } else if (reader == "RestoreCurMissionData") {
        // A flip in the content of part 0 gets past IsGameInProgress and is caught when the
        // mission data is restored. A flip in the digest of the same part, the Tamper{0, 0} case,
        // already makes IsGameInProgress fail.
        ASSERT_TRUE(LoadSaveProgress::IsGameInProgress(attempts));
        EXPECT_FALSE(LoadSaveProgress::RestoreCurMissionData());
    } else if (reader == "GetMissionResumeData") {
        EXPECT_EQ(LoadSaveProgress::GetMissionResumeData(valid), "");
        EXPECT_FALSE(valid);
    } else if (reader == "GetMapResumeData") {
        EXPECT_FALSE(LoadSaveProgress::GetMapResumeData(json));
    } else {
        // Reached by any reader name not matched above, so a new reader needs its own branch.
        EXPECT_EQ(LoadSaveProgress::GetSquadsResumeData(), "");
    }
    // The empty listing alone would also hold if the folder were gone, hence the separate check
    // that it still exists.
    EXPECT_TRUE(FilesUnderR().empty());
    EXPECT_TRUE(std::filesystem::is_directory(LoadSaveProgress::BasePath()));  // the folder stays
}

// Bytes 0 to 15 are the digest and bytes from 16 on the content, so offsets such as 15 and 16
// probe both sides of the boundary. Test names are built from part and byte alone and must be
// unique: two entries that differ just in the reader would clash.
INSTANTIATE_TEST_SUITE_P(Parts, ResumeSaveTamper, ::testing::Values(
    Tamper{4, 20, "IsGameInProgress"},
    Tamper{4, 3, "IsGameInProgress"},
    Tamper{0, 17, "RestoreCurMissionData"},
    Tamper{0, 0, "IsGameInProgress"},
    Tamper{1, 16, "GetMissionResumeData"},
    Tamper{2, 18, "GetMapResumeData"},
    Tamper{3, 16, "GetSquadsResumeData"},
    Tamper{3, 15, "GetSquadsResumeData"}),
    [](const ::testing::TestParamInfo<Tamper>& info) {
        return "Part" + std::to_string(info.param.part) + "Byte" + std::to_string(info.param.at);
    });

// Part 2, the map, is left out of the loop because a save is valid without it. Every round starts
// with an empty folder, since the round before ended with the save deleted.
TEST_F(ResumeSave, MissingRequiredPartDeletesTheSave) {
    for (int32_t part : {0, 1, 3}) {
        LoadSaveProgress::StoreProgress();
        ASSERT_TRUE(engine::DeleteFile(LoadSaveProgress::FileName(part)));
        int32_t attempts = -1;
        EXPECT_FALSE(LoadSaveProgress::IsGameInProgress(attempts)) << part;
        EXPECT_TRUE(FilesUnderR().empty()) << part;
    }
    // Without a squad-names file there is no save, and nothing is deleted.
    LoadSaveProgress::StoreProgress();
    ASSERT_TRUE(engine::DeleteFile(LoadSaveProgress::FileName(4)));
    int32_t attempts = -1;
    EXPECT_FALSE(LoadSaveProgress::IsGameInProgress(attempts));
    // The four other parts and the manifest remain.
    EXPECT_EQ(FilesUnderR().size(), 5u);
}

TEST_F(ResumeSave, InvalidSquadNamesDuringStoreDeletesAndWritesNothing) {
    LoadSaveProgress::StoreProgress();
    FlipByte(4, 18);
    mission.snapshot = "newer";
    // A later store keeps the squad names already on disk, so it has to validate them first. The
    // flipped content byte makes it drop the whole save and give up, instead of storing the newer
    // snapshot under a squad text it can't rely on.
    LoadSaveProgress::StoreProgress();
    EXPECT_TRUE(FilesUnderR().empty());

    // The next interruption starts a fresh save with three attempts.
    LoadSaveProgress::StoreProgress();
    int32_t attempts = 0;
    EXPECT_TRUE(LoadSaveProgress::IsGameInProgress(attempts));
    EXPECT_EQ(attempts, 3);
}

TEST_F(ResumeSave, SquadTextThatIsNotDigitsIsInvalid) {
    // Written with a correct digest, so only the text itself is wrong.
    for (const char* text : {"", "3", "x3a", "3xa:b"}) {
        LoadSaveProgress::StoreProgress();
        // The texts fail in different places: the empty one has no attempts digit, "3" has no
        // count, "x3a" has a letter for the attempts and "3xa:b" a letter for the count.
        // CommitSave follows StoreData so that the replaced part belongs to a completed save.
        ASSERT_TRUE(LoadSaveProgress::StoreData(4, text, LoadSaveProgress::InitialKey()));
        ASSERT_TRUE(LoadSaveProgress::CommitSave());
        int32_t attempts = -1;
        EXPECT_FALSE(LoadSaveProgress::IsGameInProgress(attempts)) << text;
        EXPECT_TRUE(FilesUnderR().empty()) << text;
        bool valid = true;
        // The save has been deleted by now, so this also covers asking for names when there is no
        // file: an empty list, with valid turned from true to false.
        EXPECT_TRUE(LoadSaveProgress::GetSquadNames(valid).empty());
        EXPECT_FALSE(valid);
    }
}

// What the next start resumes: the attempts left and the progress, map and squads parts, or none.
struct Resumed {
    int32_t attempts = 0;
    std::string progress, map, squads;
    // Compares the attempts and all three texts together, so a save mixed from two generations
    // equals neither the old nor the new one.
    friend bool operator==(const Resumed&, const Resumed&) = default;
};
void PrintTo(const Resumed& r, std::ostream* os) {
    *os << r.attempts << " | " << r.progress << " | " << r.map << " | " << r.squads;
}

// Follows the order of a real start: IsGameInProgress first, then the individual parts. Any
// failure gives nullopt, including an absent map, so it suits tests whose save has one. It isn't a
// pure query: a read that finds the save damaged deletes it, which means the listing of files
// afterwards can differ from the one before.
std::optional<Resumed> ResumeAfterRestart() {
    LoadSaveProgress::ResetForTests();
    Resumed r;
    if (!LoadSaveProgress::IsGameInProgress(r.attempts)) return std::nullopt;
    bool valid = false;
    r.progress = LoadSaveProgress::GetMissionResumeData(valid);
    if (!valid || !LoadSaveProgress::GetMapResumeData(r.map)) return std::nullopt;
    r.squads = LoadSaveProgress::GetSquadsResumeData();
    if (r.squads.empty()) return std::nullopt;
    return r;
}

std::string NameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

TEST_F(ResumeSave, AFailedWriteIsLoggedAndKeepsTheSaveBefore) {
    // A folder in the way of the progress part, in both generations, makes its write fail.
    for (int32_t generation : {0, 1})
        std::filesystem::create_directories(LoadSaveProgress::FileName(1, generation) + "/blocked");
    {
        // Scoped to the first store, so the message expected from the later failing store is
        // looked for in a capture of its own.
        LogCapture log;
        LoadSaveProgress::StoreProgress();
        EXPECT_TRUE(log.Contains("Failed to store the resume save: a part could not be written"));
    }
    EXPECT_EQ(ResumeAfterRestart(), std::nullopt);
    // The two blocking folders are all that is left: parts written before the failure have been
    // removed and no manifest was made.
    EXPECT_EQ(FilesUnderR(), (std::set<std::string>{NameOf(LoadSaveProgress::FileName(1, 0)),
                                                    NameOf(LoadSaveProgress::FileName(1, 1))}));

    // With one generation free, a save is made; a later one that fails leaves it as it was.
    std::filesystem::remove_all(LoadSaveProgress::FileName(1, 1));
    // This store can use generation 1, which is free now. The next one needs generation 0, where
    // the folder still stands in the way, and so fails without touching the save in generation 1.
    LoadSaveProgress::StoreProgress();
    const auto before = ResumeAfterRestart();
    ASSERT_TRUE(before);
    const auto filesBefore = FilesUnderR();
    mission.snapshot = "later";
    LogCapture log;
    LoadSaveProgress::StoreProgress();
    EXPECT_TRUE(log.Contains("Failed to store the resume save: a part could not be written"));
    EXPECT_EQ(ResumeAfterRestart(), before);
    EXPECT_EQ(FilesUnderR(), filesBefore);
}

// The save on disk when a later interruption is stored: none, one of an earlier build (parts
// under their one-character names, without a manifest or with one naming no generation), or one
// of this build in either generation.
enum class Before { None, EarlierBuild, EarlierBuildWithManifest, ThisBuild, ThisBuildOtherGeneration };

class ResumeSaveKilled : public ResumeSave, public ::testing::WithParamInterface<Before> {
protected:
    // The folder is created even when there is no save, because the test copies it afterwards. The
    // first store goes to generation 1 and a second to generation 0, which is how the two layouts
    // of this build are produced.
    void MakeSaveBefore() {
        ASSERT_TRUE(engine::CreateFolder(LoadSaveProgress::BasePath()));
        const Before before = GetParam();
        if (before == Before::None) return;
        LoadSaveProgress::StoreProgress();
        if (before == Before::ThisBuildOtherGeneration) LoadSaveProgress::StoreProgress();
        if (before == Before::EarlierBuild || before == Before::EarlierBuildWithManifest) {
            ToEarlierLayout(before == Before::EarlierBuildWithManifest);
        }
    }
    // The parts are renamed first, while FileName(i) still leads to the generation just stored;
    // then the manifest loses its generation or is deleted. The names of generation 0 carry no
    // suffix, which makes them the one-character names of the earlier layout.
    static void ToEarlierLayout(bool withManifest) {
        for (int32_t i = 0; i < LoadSaveProgress::NumParts; ++i) {
            const std::string now = LoadSaveProgress::FileName(i);
            if (engine::FileExists(now)) std::filesystem::rename(now, LoadSaveProgress::FileName(i, 0));
        }
        const std::string manifestFile = LoadSaveProgress::ManifestFileName();
        auto manifest = nlohmann::json::parse(engine::ReadFile(manifestFile).value_or("{}"));
        manifest.erase("generation");
        ASSERT_TRUE(withManifest ? engine::AtomicWrite(manifestFile, manifest.dump()) : engine::DeleteFile(manifestFile));
    }
    // Puts the save copied to `from` back in place of what is there.
    static void PutBack(const std::string& from) {
        // Clearing the folder first removes whatever the previous round left, and
        // std::filesystem::copy would report an error for files that already exist.
        std::filesystem::remove_all(LoadSaveProgress::BasePath());
        std::filesystem::copy(from, LoadSaveProgress::BasePath());
    }
    static bool LeftoverTemporaryFiles() {
        for (const auto& name : FilesUnderR())
            if (name.find(".tmp") != std::string::npos) return true;
        return false;
    }
};

// Replays the same store from the same starting files, allowing 0, 1, 2 and so on file changes,
// until a round needs no more than it was allowed. Each possible stopping point is thus visited
// once, without the test knowing how many changes a store makes.
TEST_P(ResumeSaveKilled, EachNextStartResumesTheNewSaveOrTheOneBefore) {
    MakeSaveBefore();
    const auto before = ResumeAfterRestart();
    ASSERT_EQ(before.has_value(), GetParam() != Before::None);  // an earlier build's save still resumes
    const std::string saved = folder / "saved";
    std::filesystem::copy(LoadSaveProgress::BasePath(), saved);

    // A later interruption of the same mission, killed after k file changes, for every k.
    mission.snapshot = R"({"fMissionTime":40.0})";
    map->iCurDestIdx = 2;
    FillSquads(*squads, {{"a", "b", "c"}, {"d"}});
    // The attempts stay at 3 because storing again doesn't use one up.
    const Resumed after{3, mission.snapshot, R"({"iCurDestIdx":2,"iRandomizedDestIndices":[2,0,1]})",
                        squads->GetSquadsSaveData()};
    bool switched = false;
    for (int32_t k = 0;; ++k) {
        SCOPED_TRACE("killed after " + std::to_string(k) + " changes");
        PutBack(saved);
        // Drops what the previous round left in memory, so the store works from the files just put
        // back.
        LoadSaveProgress::ResetForTests();
        int32_t left = k;
        // With k = 2 the gate sees 2, 1, 0 and answers yes, yes, no; left ends at -1 and later
        // changes are refused too.
        engine::SetFileChangeGate([&left](const std::string&) { return left-- > 0; });
        LoadSaveProgress::StoreProgress();
        // Removed before the checks, since resuming may itself delete files and the store further
        // down must be able to finish.
        engine::SetFileChangeGate(nullptr);
        // The budget went below zero only if a change was refused. A store that needs exactly k
        // changes ends at 0 and counts as finished.
        const bool finished = left >= 0;

        const auto resumed = ResumeAfterRestart();
        if (finished) {
            EXPECT_EQ(resumed, after);
            EXPECT_FALSE(LeftoverTemporaryFiles());
            break;
        }
        // the old save until the new one takes over, then the new one; never a mix, never none
        if (resumed == after) switched = true;
        // switched carries over from round to round, so once the new save has been seen, a larger
        // k may not fall back to the old one. Where there was no save before, the expected value
        // until then is nullopt.
        EXPECT_EQ(resumed, switched ? std::optional(after) : before);

        // the next interruption stores a whole save over whatever the kill left
        LoadSaveProgress::StoreProgress();
        EXPECT_EQ(ResumeAfterRestart(), after);
        EXPECT_FALSE(LeftoverTemporaryFiles());
    }
}

// Indexed by the enum's value, so the names must stay in the order in which Before declares them.
std::string LayoutName(const ::testing::TestParamInfo<Before>& info) {
    static const char* const names[] = {"None", "EarlierBuild", "EarlierBuildWithManifest", "ThisBuild",
                                        "ThisBuildOtherGeneration"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Layouts, ResumeSaveKilled,
                         ::testing::Values(Before::None, Before::EarlierBuild, Before::EarlierBuildWithManifest,
                                           Before::ThisBuild, Before::ThisBuildOtherGeneration),
                         LayoutName);

TEST_F(ResumeSave, ADeletionCutShortNeverBringsBackADeletedSave) {
    // The save in generation 0, beside generation 1's files of the save before it, as a kill
    // while the earlier generation was being removed leaves them.
    LoadSaveProgress::StoreProgress();
    // The first save, in generation 1, is copied aside because the next store removes its files
    // once the new save is complete.
    const std::string older = folder / "older";
    std::filesystem::copy(LoadSaveProgress::BasePath(), older);
    mission.snapshot = "newer";
    LoadSaveProgress::StoreProgress();
    // The copying below relies on the second save being in generation 0; otherwise it would
    // overwrite the current parts instead of adding leftovers beside them.
    ASSERT_EQ(LoadSaveProgress::FileName(0), LoadSaveProgress::FileName(0, 0));
    for (int32_t i = 0; i < LoadSaveProgress::NumParts; ++i) {
        std::filesystem::copy(older + "/" + NameOf(LoadSaveProgress::FileName(i, 1)), LoadSaveProgress::FileName(i, 1));
    }
    const auto current = ResumeAfterRestart();
    ASSERT_TRUE(current);
    const std::string saved = folder / "saved";
    std::filesystem::copy(LoadSaveProgress::BasePath(), saved);

    for (int32_t k = 0;; ++k) {
        std::filesystem::remove_all(LoadSaveProgress::BasePath());
        std::filesystem::copy(saved, LoadSaveProgress::BasePath());
        int32_t left = k;
        engine::SetFileChangeGate([&left](const std::string&) { return left-- > 0; });
        LoadSaveProgress::DeleteSaveData();
        engine::SetFileChangeGate(nullptr);
        const auto resumed = ResumeAfterRestart();
        // With k = 0 nothing was changed and the save must still resume. From the first change on
        // nothing may resume, neither the current save nor the older parts beside it, so that one
        // change has to invalidate both generations.
        EXPECT_EQ(resumed, k == 0 ? current : std::nullopt) << "killed after " << k << " changes";
        if (left >= 0) break;
    }
    // The loop ends with a round in which no change was refused, so the deletion ran to its end.
    EXPECT_TRUE(FilesUnderR().empty());
}

// A full disk at any write of a later save keeps the save before it whole, logged, and leaves no
// file of the half-written one.
TEST_F(ResumeSave, AFullDiskAtAnyWriteKeepsTheSaveBefore) {
    LoadSaveProgress::StoreProgress();
    const auto before = ResumeAfterRestart();
    ASSERT_TRUE(before);
    const auto filesBefore = FilesUnderR();
    const std::string saved = folder / "saved";
    std::filesystem::copy(LoadSaveProgress::BasePath(), saved);

    mission.snapshot = R"({"fMissionTime":40.0})";
    for (int32_t k = 0;; ++k) {
        std::filesystem::remove_all(LoadSaveProgress::BasePath());
        std::filesystem::copy(saved, LoadSaveProgress::BasePath());
        LoadSaveProgress::ResetForTests();
        int32_t room = k;  // writes that still fit
        LogCapture log;
        {
            // Returning true here means the write fails, the reverse of the file-change gate. With
            // k = 2 two writes fit, the third and later ones fail, and room ends below zero. The
            // inner scope ends the full disk before the save is read back.
            const DiskFull full([&room](const std::string&) { return room-- <= 0; });
            LoadSaveProgress::StoreProgress();
        }
        const auto resumed = ResumeAfterRestart();
        if (room >= 0) {  // every write fitted
            ASSERT_TRUE(resumed);
            EXPECT_EQ(resumed->progress, mission.snapshot);
            break;
        }
        EXPECT_TRUE(log.Contains("Failed to store the resume save")) << "disk full after " << k << " writes";
        EXPECT_EQ(resumed, before) << "disk full after " << k << " writes";
        // Unlike after a kill, the program is still running and can clean up, so the very same set
        // of files is expected, with no partial or temporary ones.
        EXPECT_EQ(FilesUnderR(), filesBefore) << "disk full after " << k << " writes";
    }
}

// Manifests that seal no save: one an earlier build left while writing, and ones this build
// cannot read. A text starting with "{" is merged into the sealed manifest; any other replaces it.
TEST_F(ResumeSave, AManifestThatSealsNoSaveIsNotResumedAndTheNextSaveIsWhole) {
    for (const char* edit : {R"({"state":"writing"})", R"({"state":5})", R"({"parts":null})", R"({"parts":[1,2]})",
                             R"({"generation":2})", R"({"generation":"1"})", R"({"generation":1.5})", "[]", "not json"}) {
        SCOPED_TRACE(edit);
        LoadSaveProgress::DeleteSaveData();
        LoadSaveProgress::StoreProgress();
        const std::string file = LoadSaveProgress::ManifestFileName();
        std::string text = edit;
        if (text.front() == '{') {
            auto manifest = nlohmann::json::parse(engine::ReadFile(file).value_or("{}"));
            // A merge patch replaces the keys it names, keeps the others, and removes a key whose
            // value is null. The {"parts":null} case therefore yields a manifest without parts,
            // not one with a null entry.
            manifest.merge_patch(nlohmann::json::parse(text));
            text = manifest.dump();
        }
        ASSERT_TRUE(engine::AtomicWrite(file, text));
        EXPECT_EQ(ResumeAfterRestart(), std::nullopt);

        // The text differs for every edit, so the progress read back below can't come from an
        // earlier round.
        mission.snapshot = std::string("after ") + edit;
        LoadSaveProgress::StoreProgress();
        const auto resumed = ResumeAfterRestart();
        ASSERT_TRUE(resumed);
        EXPECT_EQ(resumed->attempts, 3);
        EXPECT_EQ(resumed->progress, mission.snapshot);
    }
}

TEST_F(ResumeSave, DeleteRemovesTheFilesAndForgetsTheKey) {
    LoadSaveProgress::StoreProgress();
    LoadSaveProgress::DeleteSaveData();
    EXPECT_TRUE(FilesUnderR().empty());
    bool valid = true;
    // There is no ResetForTests in between: the same run that stored the save must no longer be
    // able to read it.
    EXPECT_EQ(LoadSaveProgress::GetMissionResumeData(valid), "");
    EXPECT_FALSE(valid);
    EXPECT_EQ(LoadSaveProgress::GetSquadsResumeData(), "");
    LoadSaveProgress::DeleteSaveData();  // nothing left to delete: no error
}

// The connection drops: the save is stored only while a regular, non-tutorial mission is being
// played, and the reconnecting modal is flagged in every case.
class DroppedConnection : public ResumeSave {
protected:
    // Extends the inherited reset with the statics this test changes, so the game state, tutorial
    // flag and server flags don't carry over into other tests.
    void ResetMore() override {
        ResumeSave::ResetMore();
        GameInitializer::ResetForTests();
        App::ResetForTests();
        SessionData::ResetForTests();
        ServerWrapper::ResetForTests();
        ModalManager::ShouldShowReconnectModal = false;
    }
};

TEST_F(DroppedConnection, StoresTheSaveOnlyDuringAPlayedMission) {
    // The first case meets all the conditions for a save; the others each change a single one of
    // them, so a wrong result points to the condition at fault.
    struct Case { App::GameState state; bool tutorial; bool ended; bool saved; };
    const Case cases[] = {
        {App::GameState::Game, false, false, true},
        {App::GameState::MainMenu, false, false, false},
        {App::GameState::Game, true, false, false},
        {App::GameState::Game, false, true, false},
    };
    // The factory returns no platform because the test calls the disconnect handler directly.
    GameInitializer initializer(
        [](Orvane::Platform::OrvanePlatformBuilder&) -> std::shared_ptr<Orvane::Platform::IOrvanePlatform> { return nullptr; });
    for (const auto& c : cases) {
        // Packs the case into one number, for example the state times 100 plus 10 for a tutorial,
        // so a failure shows which case it was.
        SCOPED_TRACE(static_cast<int>(c.state) * 100 + c.tutorial * 10 + c.ended);
        // Without this the file from the first case would still be there and the later checks for
        // its absence would fail.
        LoadSaveProgress::DeleteSaveData();
        App::SetGameState(c.state);
        SessionData::IsTutorialMission = c.tutorial;
        GameManager::Instance->MissionEnded = c.ended;
        // Both flags are set to the opposite of what is expected, so the checks below show that
        // OnDisconnected changed them in this very case.
        ModalManager::ShouldShowReconnectModal = false;
        ServerWrapper::ServerReady = true;
        initializer.OnDisconnected(nullptr);
        EXPECT_EQ(Exists(LoadSaveProgress::iMissionInfo), c.saved);
        EXPECT_TRUE(ModalManager::ShouldShowReconnectModal);
        EXPECT_FALSE(ServerWrapper::ServerReady);
    }
}

}  // namespace
