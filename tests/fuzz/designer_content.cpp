// The designer files of content/ as the game finds them at start: the first input byte picks one
// file of the shipped set, the rest replaces its text, and the whole set is loaded as the game
// loads it (configuration assets, then rounds, pickups, roster, destructibles, maps, enemies,
// scenes, campaigns, missions and arena battles). A file
// must be taken or refused with its error, never crash, hang or leak.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "game/mission/ConfigAssets.h"
#include "game/mission/ContentLibrary.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Every designer file the loaders read, by its path under content/.
constexpr std::array<const char*, 34> kFiles{
    "Configs/RewardDataConfig.json", "Configs/GachaRewardDataConfig.json", "Configs/EnergyConfig.json",
    "Configs/ShardsConfig.json", "Configs/CharacterLevelingConfig.json", "Configs/DailyLoginConfig.json",
    "Configs/PlayerExperienceConfig.json", "Configs/NotificationsConfig.json", "Configs/Tasks.json",
    "Configs/LeaderboardConfig.json", "Configs/MilestoneConfig.json", "Configs/PowerMilestonesConfig.json",
    "Configs/ChallengeConfig.json", "Configs/CurrencyConfig.json", "Configs/ArenaConfig.json",
    "Configs/OfferConfig.json", "Configs/InboxConfig.json", "ordnance.json", "enemies.json", "characters.json",
    "campaigns.json", "missions/first_contact.json", "missions/hold_the_line.json", "missions/clear_the_block.json",
    "missions/the_brute.json", "missions/tutorial.json", "pickups.json", "maps.json", "scenes.json",
    "missions/run_for_it.json", "missions/hold_the_gate.json", "missions/night_watch.json", "arena.json",
    "destructibles.json"};

std::string ContentFolder() { return fuzz::DataFolder() + "/content"; }

void LoadWith(const std::string& file, const std::string& bytes) {
    const std::string path = ContentFolder() + "/" + file;
    const auto shipped = engine::ReadFile(path);
    fuzz::PlaceFile(path, bytes);
    {
        ConfigAssets configs;
        std::string error;
        if (ConfigAssets::Load(configs, error)) {
            ContentLibrary library;
            (void)library.Load(configs, error);
        }
    }
    // The templates a load built go with the frame's objects.
    engine::Engine::ResetForTests();
    fuzz::PlaceFile(path, shipped.value_or(""));
}

template <std::size_t I>
void Reader(const std::string& bytes) {
    LoadWith(kFiles[I], bytes);
}

template <std::size_t... I>
std::vector<fuzz::Reader> Readers(std::index_sequence<I...>) {
    return {&Reader<I>...};
}

const std::vector<fuzz::Reader> kReaders = Readers(std::make_index_sequence<kFiles.size()>{});

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    // The shipped data of the tree the target was built in, found from the program's own folder.
    std::filesystem::copy(engine::PathCombine(engine::Folders::InstallRoot(), "content"), ContentFolder(),
                          std::filesystem::copy_options::recursive);
    engine::Folders::SetDataPath(ContentFolder());
    engine::Folders::SetPersistentDataPath(fuzz::DataFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::Dispatch(kReaders, data, size); }
