// The SDK's own files as the next start finds them: any bytes. The first input byte picks the
// file, the rest is its content. Each reader must end in its discard path, never a crash.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/Account/PlayerAccount.h"
#include "Runtime/Core/Identification/IdentificationRecord.h"
#include "Runtime/Core/Persistency/FilePersistency.h"
#include "Runtime/Core/Persistency/JsonSerializer.h"
#include "Runtime/Core/Player/PlatformPlayer.h"
#include "Runtime/Services/Localization/DataLoader.h"
#include "Runtime/Services/Configuration/FileUtils.h"
#include "Runtime/Services/Leaderboards/TallixCache.h"
#include "Runtime/Services/Notifications/NotificationCache.h"
#include "engine/io/Folders.h"
#include "engine/log/Log.h"
#include "platform/java/JavaVm.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/RecordingTelemetry.h"

namespace {

namespace P = Orvane::Platform;

// The base is the same folder that LLVMFuzzerInitialize sets as the persistent data path, so a
// file placed through this helper is also found by code that works out its own path.
std::string InFolder(const std::string& name) { return fuzz::DataFolder() + "/" + name; }

// One serializer is made on first use and shared by the readers that open a FilePersistency. It is
// const, so no input can change it for the next.
std::shared_ptr<const Orvane::Persistency::Json::JsonSerializer> Serializer() {
    static auto serializer = std::make_shared<const Orvane::Persistency::Json::JsonSerializer>();
    return serializer;
}

// The record is parsed straight from the bytes, with no file in between.
void Identification(const std::string& bytes) {
    P::IdentificationRecord record;
    // Refusing by exception is part of this reader's contract, so exceptions derived from
    // std::exception are swallowed. Anything else that is thrown still escapes and ends the run.
    try {
        P::IdentificationRecordJson::Read(bytes, record);
    } catch (const std::exception&) {
        // an unreadable record is the caller's to discard
    }
}

// Covers the account file on its own, while PlayerData opens the same file name as part of a whole
// player.
void AccountManager(const std::string& bytes) {
    const std::string path = InFolder("platform_account_manager.json");
    fuzz::PlaceFile(path, bytes);
    // The persistency is local, so each input is read through a new object that carries nothing
    // over from the last one.
    Orvane::Persistency::FilePersistency file(path, Serializer());
    (void)file.Read<P::Account::Entities::PlayerAccount>();
}

// The cache takes no path, so the file must lie under its own FileName in the persistent data
// folder before the expired notifications are asked for.
void Notifications(const std::string& bytes) {
    fuzz::PlaceFile(InFolder(P::Notifications::NotificationCache::FileName), bytes);
    P::Notifications::NotificationCache cache;
    (void)cache.GetExpiredNotifications();
}

// The cache is made anew for each input, after its file is in place, so no scores held in memory
// by an earlier cache can answer the lookup.
void LeaderboardCache(const std::string& bytes) {
    const std::string path = InFolder("platform_leaderboard_cache.json");
    fuzz::PlaceFile(path, bytes);
    P::Leaderboards::TallixCache cache(std::make_shared<Orvane::Persistency::FilePersistency>(path, Serializer()),
                                       std::make_shared<RecordingTelemetry>());
    // The lookup uses the fixed names "board" and "member", so a corpus entry needs those names in
    // its content to get past a plain miss.
    P::Leaderboards::Entity<P::Leaderboards::Object> entity;
    (void)cache.TryGetMemberScoreAndRank("board", "member", entity);
}

// The static is built on the first call and reused, so the key setup is not repeated for each
// input.
const P::Configuration::FileUtils& ConfigurationFiles() {
    // AES-256 key and IV of zeros, in Base64
    static const P::Configuration::FileUtils files("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=", "AAAAAAAAAAAAAAAAAAAAAA==");
    return files;
}

// The same bytes go through both ways of reading, first as an encrypted file and then as plain
// text. The readers take folder and file name apart, and the two together must name the path
// placed here.
void ConfigurationCache(const std::string& bytes) {
    fuzz::PlaceFile(InFolder("config/scope.json"), bytes);
    (void)ConfigurationFiles().TryReadEncrypted(InFolder("config"), "scope.json");
    (void)ConfigurationFiles().TryRead(InFolder("config"), "scope.json");
}

// The save file goes into the very folder that is handed to PlatformPlayer below, since the
// constructor is given the folder and not the file.
void PlayerData(const std::string& bytes) {
    fuzz::PlaceFile(InFolder(std::string(P::PlatformPlayer::PlayerSaveFilename)), bytes);
    auto accounts = std::make_shared<Orvane::Persistency::FilePersistency>(InFolder("platform_account_manager.json"),
                                                                           Serializer());
    // The constructor does the loading, so the file has to be placed before this line. ToString
    // then walks what was loaded.
    const P::PlatformPlayer player(std::nullopt, fuzz::DataFolder(), true, accounts);
    (void)player.ToString();
}

namespace L = Orvane::Localization::Internal;

// The order matters: place the file, drop what the holder kept from the previous input, then load.
// Without the reset, metadata of an earlier input could still be in the holder.
void LocalizationMetadata(const std::string& bytes) {
    fuzz::PlaceFile(L::FileProvider::BuiltMetaDataPath(), bytes);
    L::DataHolder::ResetForTests();
    L::DataLoader::LoadMetaData();
}

// A downloaded language as the next start finds it: its texts and, after "\n--\n", its record.
void DownloadedLanguage(const std::string& bytes) {
    // For "ab\n--\ncd" find gives 2, so the texts are "ab" and the record starts at 2 + 4 = 6 with
    // "cd". Later separators stay inside the record.
    const size_t split = bytes.find("\n--\n");
    // Without a separator split is npos, and substr(0, npos) takes the whole input as texts.
    fuzz::PlaceFile(L::FileProvider::DownloadedLanguagePath("en"), bytes.substr(0, split));
    // The record is written even when it is empty, so one left by an earlier input is not paired
    // with these texts.
    fuzz::PlaceFile(L::FileProvider::DownloadedLanguageMetaDataPath("en"),
                    split == std::string::npos ? std::string() : bytes.substr(split + 4));
    // The callback captures nothing, so it does not depend on this call's locals whenever it runs.
    // An empty optional means there is nothing to use.
    L::FileProvider::ReadDownloadedLanguageAsync("en", "1.0", [](std::optional<L::LanguageData> data) {
        if (data) (void)data->kmr_i18n_version();
    }).Forget();
    // A record that could be read is also written back to JSON, which takes its values through the
    // serializer too.
    L::FileProvider::ReadDownloadedLanguageMetaDataAsync("en", [](std::optional<L::LocalizationInfo> info) {
        if (info) (void)L::JsonApi::SerializeLocalizationInfo(*info);
    }).Forget();
}

// Saved inputs refer to these entries by position, so new readers belong at the end.
const std::vector<fuzz::Reader> kReaders{&Identification,     &AccountManager, &Notifications,
                                         &LeaderboardCache,   &ConfigurationCache, &PlayerData,
                                         &LocalizationMetadata, &DownloadedLanguage};

}  // namespace

// The folders must be set before the first input, because the readers build their paths from them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Folders::SetPersistentDataPath(fuzz::DataFolder());
    // A subfolder of its own keeps the streaming assets apart from the persistent files, though
    // both live under the fuzz data folder.
    engine::Folders::SetStreamingAssetsPath(fuzz::DataFolder() + "/streaming");
    engine::Folders::SetPrefsFile(fuzz::DataFolder() + "/prefs.json");
    platform::java::JavaVm::ResetForTests();  // the player record asks the Java side for the device's name
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::Dispatch(kReaders, data, size); }
