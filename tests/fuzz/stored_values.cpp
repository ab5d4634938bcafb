// Values the game and the SDK kept from an earlier run, as the next start finds them: any bytes.
// The first input byte picks the value (the local player profile, the waiting purchases, the
// Apple ID token, the selected language, all in the preferences; the legacy login file
// "account.json"), the rest is what is stored. Each reader must end in its use or its discard
// path, never a crash.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <google/protobuf/stubs/logging.h>

#include "Core/Runtime/GameInitializer.h"
#include "Core/Runtime/Social/AppleIdLocalUser.h"
#include "Core/Runtime/Social/AppleIdSocialPlatform.h"
#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "Runtime/Core/OrvanePlatformBuilder.h"
#include "Runtime/Core/Player/PlayerProfileManager.h"
#include "Runtime/Services/Localization/DataLoader.h"
#include "Runtime/Services/Localization/LanguageInfo.h"
#include "Runtime/Services/Localization/Localization.h"
#include "Runtime/Services/Purchases/PurchaseListeners.h"
#include "engine/async/MainThread.h"
#include "engine/io/Folders.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/RecordingLogger.h"

namespace {

namespace P = Orvane::Platform;

void PlayerProfile(const std::string& bytes) {
    const std::string folder = fuzz::DataFolder() + "/profile";
    engine::Prefs::SetString(folder + "-playerProfile", bytes);
    const P::PlayerProfileManager profiles(folder, nullptr, nullptr);
    if (const auto profile = profiles.PlayerProfile()) (void)profile->AccountID();
}

void WaitingPurchases(const std::string& bytes) {
    static const std::string key = "Purchases.Waiting";
    engine::Prefs::SetString(key, bytes);
    P::Purchases::PurchaseListeners listeners(std::make_shared<RecordingLogger>(), key);
    const auto subscription = listeners.Add([](const P::Purchases::Purchase& purchase) {
        (void)purchase.Sku();
        (void)purchase.OrderId();
    });
}

void AppleIdToken(const std::string& bytes) {
    engine::Prefs::SetString(AppleIdLocalUser::appleIdTokenKey, bytes);
    AppleIdLocalUser user(AppleIdSocialPlatform::Instance());
    user.SetId("apple-user");
    (void)user.Token();
}

void SelectedLanguage(const std::string& bytes) {
    namespace L = Orvane::Localization;
    engine::Prefs::SetString(L::SelectedLanguageCache::KeyLocalizationSelectedLanguage, bytes);
    L::SelectedLanguageCache::ResetForTests();
    const std::string id = L::SelectedLanguageCache::GetSelectedLanguageId();
    (void)L::SelectedLanguageCache::GetSelectedLanguageEnum();
    (void)L::LanguageInfo::GetCultureNameFromId(id);
    (void)L::Localizer::Localize("hello");
    L::Internal::FileProvider::ReadDownloadedLanguageAsync(id, "1.0", [](std::optional<L::Internal::LanguageData>) {})
        .Forget();
}

GameInitializer& Initializer() {
    // Never destroyed: its connection handlers would outlive the application's statics otherwise.
    static GameInitializer* initializer = new GameInitializer(
        [](P::OrvanePlatformBuilder&) -> std::shared_ptr<P::IOrvanePlatform> { return nullptr; });
    return *initializer;
}

void LegacyLogin(const std::string& bytes) {
    fuzz::PlaceFile(Initializer().accountFile, bytes);
    (void)Initializer().GetLegacyPlayer();
}

const std::vector<fuzz::Reader> kReaders{&PlayerProfile, &WaitingPurchases, &AppleIdToken, &SelectedLanguage,
                                         &LegacyLogin};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    google::protobuf::SetLogHandler(nullptr);
    engine::Folders::SetPersistentDataPath(fuzz::DataFolder());
    engine::Folders::SetStreamingAssetsPath(fuzz::DataFolder() + "/streaming");
    engine::Folders::SetPrefsFile(fuzz::DataFolder() + "/prefs.json");
    engine::Log::SetEchoToStderr(false);
    engine::MainThread::BindToCurrentThread();
    P::DeploymentConfig::SetForTests(P::DeploymentConfig());  // no hosts: nothing is reached
    (void)Initializer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::Dispatch(kReaders, data, size); }
