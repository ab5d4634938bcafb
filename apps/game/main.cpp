// The headless game: walks the road a player takes from the main menu through the first story
// mission, played on autoplay, and back to the main menu, tapping the menus' and the HUD's
// controls, against game and account servers that run inside this process, seeded from
// content/devserver/. Nothing leaves the machine.
//
//   game [--verbose] [--root DIR] [--mission NAME] [--list]
//     --verbose        also echoes the engine log to stderr
//     --root DIR       reads config/ and content/ from DIR instead of the folder found above the
//                      program
//     --mission NAME   plays the campaign mission of content/missions/NAME.json (of a story or a
//                      challenge campaign), or the arena battle NAME of content/arena.json, instead
//                      of the first story mission; a later story mission is played by a player
//                      who has won the missions before it
//     --list           names the missions --mission takes and exits
// A missing or unreadable config/deploy.json or seed file, or bad designer data, stops it at once
// with exit 1.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "apps/game/DevServers.h"
#include "apps/game/HeadlessRun.h"
#include "apps/game/StoryContent.h"
#include "engine/io/Folders.h"
#include "engine/log/Log.h"
#include "game/meta/EnvironmentData.h"
#include "game/mission/ContentLibrary.h"

namespace {

using namespace Orvane::Platform;

// A fresh persistent data folder for this play, removed when it ends: every play starts as a new
// installation (the account is created anew, no resume save, no stored preferences).
class PlayFolder {
public:
    PlayFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvane-game-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~PlayFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    PlayFolder(const PlayFolder&) = delete;
    PlayFolder& operator=(const PlayFolder&) = delete;
    std::string path;
};

constexpr const char* kUsage =
    "usage: game [--verbose] [--root DIR] [--mission NAME] [--list]\n"
    "  --verbose        also echo the engine log to stderr\n"
    "  --root DIR       read config/ and content/ from DIR\n"
    "  --mission NAME   play the campaign mission NAME of content/missions/ or the arena battle\n"
    "                   NAME of content/arena.json instead of the first\n"
    "  --list           name the missions --mission takes, and exit\n";

// The deployment values the SDK is built with, read before anything starts: without them the
// platform cannot be built and the play would only wait for a login that never comes.
bool LoadDeployment() {
    std::string error;
    if (DeploymentConfig::LoadCurrent(error)) return true;
    std::fprintf(stderr, "game: %s\n", error.c_str());
    return false;
}

// The local servers' seed, read before anything else of the content; none after saying why.
std::optional<DevServers::Seed> LoadSeed() {
    const std::string seedFolder = engine::PathCombine(engine::Folders::DataPath(), "devserver");
    std::string error;
    auto seed = DevServers::Load(seedFolder, error);
    if (!seed) std::fprintf(stderr, "game: %s\n", error.c_str());
    return seed;
}

// Starts the local servers from the seed and points the game at them; false after saying why.
bool StartLocalServers(DevServers& servers, DevServers::Seed seed) {
    std::string error;
    if (!servers.Start(std::move(seed), error)) {
        std::fprintf(stderr, "game: cannot start the local servers: %s\n", error.c_str());
        return false;
    }
    // The platform headers go to the local account backend, and only to the one this run started.
    if (!servers.TrustAccounts()) {
        std::fprintf(stderr, "game: the local account backend's address is refused\n");
        return false;
    }
    auto& environment = Core::Defines::CurrentEnvironmentData();
    environment.MetagameUrl = servers.GameServer().Host();
    environment.MetagamePort = servers.GameServer().Port();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool verbose = false;
    bool list = false;
    const char* missionName = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--verbose") == 0) {
            verbose = true;
        } else if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc && *argv[i + 1]) {
            // Before anything reads a file: every shipped path is found from the root.
            engine::Folders::SetInstallRoot(argv[++i]);
        } else if (std::strcmp(argv[i], "--list") == 0) {
            list = true;
        } else if (std::strcmp(argv[i], "--mission") == 0 && i + 1 < argc && *argv[i + 1]) {
            missionName = argv[++i];
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (!LoadDeployment()) return 1;

    DevServers servers;
    HeadlessRun run(servers, HeadlessRun::Limits{});
    engine::Log::SetEchoToStderr(verbose);
    // Removed on every way out, before `run` goes.
    struct SinkGuard {
        int id;
        ~SinkGuard() { engine::Log::RemoveSink(id); }
    } sink{engine::Log::AddSink([&run](const engine::LogEntry& entry) { run.NoteLogLine(entry.text); })};

    PlayFolder folder;
    if (folder.path.empty()) {
        std::fprintf(stderr, "game: cannot make a data folder under %s\n",
                     std::filesystem::temp_directory_path().c_str());
        return 1;
    }
    engine::Folders::SetPersistentDataPath(folder.path);
    engine::Folders::SetTemporaryCachePath(folder.path + "/cache");
    auto seed = LoadSeed();
    if (!seed) return 1;

    StoryContent content;
    // Bad designer data stops the game before anything of it is played.
    if (std::string error; !content.Load(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const auto playable = content.PlayableMissions();
    const StoryContent::Playable* reached = nullptr;
    if (list || missionName) {
        bool found = false;
        for (const auto& mission : playable) {
            if (list) std::printf("%s\t%s\n", mission.Name.c_str(), mission.Title.c_str());
            if (missionName && mission.Name == missionName) {
                found = true;
                reached = &mission;
                run.ChooseMission(mission.CampIndex, mission.MissionKey, mission.Challenge);
            }
        }
        // Then the arena battles, played by their own name.
        for (const auto& battle : content.ArenaBattles()) {
            if (list) std::printf("%s\t%s (Arena)\n", battle.Name.c_str(), battle.Title.c_str());
            if (missionName && battle.Name == missionName) {
                found = true;
                run.ChooseArenaBattle(battle);
            }
        }
        if (list) return 0;
        if (!found) {
            std::fprintf(stderr, "game: no mission named \"%s\" (see game --list)\n", missionName);
            return 2;
        }
    }
    // A later story mission is played by a player who has won the ones before it.
    if (reached && !reached->Challenge) DevServers::ReachStoryMission(*seed, reached->CampIndex, reached->MissionKey);
    if (!StartLocalServers(servers, std::move(*seed))) return 1;
    HeadlessRun::Boot(servers, content);
    const int result = run.Play();
    HeadlessRun::Shutdown();
    servers.Stop();
    return result;
}
