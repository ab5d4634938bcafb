#include "apps/game/HeadlessRun.h"

#include <cstdio>

#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/PlayerManager.h"
#include "game/mission/ArenaSceneManager.h"
#include "game/mission/CharData.h"
#include "game/mission/ContentLibrary.h"
#include "game/mission/GameManager.h"
#include "game/presentation/ArenaHUD.h"

// The headless play's road into an arena battle and out of it.

namespace {

// A team member of an arena battle: its own copy of the record, at `level`.
std::shared_ptr<CharData> TeamMember(const CharData& record, int32_t level) {
    auto member = std::make_shared<CharData>(record.BaseData, record.ServerData);
    member->HashName = record.HashName;
    member->ServerData.set_level(level);
    member->ServerData.set_locked(false);
    return member;
}

}  // namespace

bool HeadlessRun::StartArenaBattle() {
    // The arena screens only store the attack squad: the fight starts here, with the teams the
    // arena's squads are made from. The opponent's squad is the battle's, built as the opponent
    // list shows one, from the roster's records.
    const PlayerManager* roster = PlayerManager::Instance.Get();
    ArenaSceneManager::HomeTeam.clear();
    ArenaSceneManager::AwayTeam.clear();
    if (roster) {
        for (const auto& character : roster->AllChars())
            if (character && !character->ServerData.locked() && ArenaSceneManager::HomeTeam.size() < 5)
                ArenaSceneManager::HomeTeam.push_back(TeamMember(*character, character->ServerData.level()));
        for (const std::string& id : chosenBattle->AwayTeam)
            for (const auto& character : roster->AllChars())
                if (character && character->BaseData && character->BaseData->InternalIdentifier == id)
                    ArenaSceneManager::AwayTeam.push_back(TeamMember(*character, chosenBattle->AwayTeamLevel));
    }
    if (ArenaSceneManager::HomeTeam.empty()) {
        failure = "the roster has no unlocked character for the arena battle";
        return false;
    }
    if (ArenaSceneManager::AwayTeam.size() != chosenBattle->AwayTeam.size()) {
        failure = "the roster lacks a character of the arena battle's opponent";
        return false;
    }
    ArenaSceneManager::AwayTeamName = chosenBattle->AwayTeamName;
    App::SetGameState(App::GameState::Loading);
    App::LoadArenaScene();
    return true;
}

void HeadlessRun::ObserveArena() {
    const ArenaSceneManager* arena = ArenaSceneManager::Instance.Get();
    const SquadsManager* squads = SquadsManager::Instance.Get();
    if (!GameManager::InitComplete || !arena || !squads) return;
    if (arena->BattleEnded && !endShown) {
        endShown = true;
        // Won only when the opponent's squad is down and the player's still stands.
        endedWon = squads->IsSquadDead(1) && !squads->IsSquadDead(0);
        const ArenaHUD* hud = ArenaHUD::Instance.Get();
        fightSeconds = hud ? static_cast<int32_t>(hud->TimeElapsed()) : 0;
        const SquadController* away = squads->GetSquadAtIndex(1);
        knockouts = static_cast<int32_t>(ArenaSceneManager::AwayTeam.size()) - (away ? away->GetNumAlive() : 0);
        std::printf("mission: %s\n", endedWon ? "won" : "lost");
        std::fflush(stdout);
    }
    // The fight's results come after the arena's delay.
    if (endShown && arena->ResultsSpawned()) ReportArena();
}

void HeadlessRun::ReportArena() {
    std::printf("summary: arena battle \"%s\" (%s against %s) %s in %d s, %d kills, rewards: none\n",
                chosenBattle->Title.c_str(), ArenaSceneManager::HomeTeamName.c_str(),
                ArenaSceneManager::AwayTeamName.c_str(), endedWon ? "won" : "lost", fightSeconds, knockouts);
    std::fflush(stdout);
    if (!endedWon) failure = "the arena battle was lost";
    stage = Stage::Done;
}
