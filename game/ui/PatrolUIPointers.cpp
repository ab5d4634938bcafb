// The new-player flow of the patrol panel: which chain of finger pointers a new player is shown,
// and the start of the very first mission.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/io/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/AdjustWrapper.h"
#include "game/meta/AnalyticsStrings.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/mission/CampData.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/CharData.h"
#include "game/mission/Hash32.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/CharacterMenu.h"
#include "game/ui/CharacterUnlockModal.h"
#include "game/ui/CollectionMenu.h"
#include "game/ui/DKButton.h"
#include "game/ui/GearUpgradeModal.h"
#include "game/ui/MenuManager.h"
#include "game/ui/PatrolUI.h"
#include "game/ui/SquadSelectUI.h"
#include "game/ui/TaskModal.h"
#include "protobuf/campaign.pb.h"

namespace {

using Locks = PlayerLocks::Locks;
using Step = ModalManager::TutorialModalParams;
using Chain = std::vector<Step>;

// The reward of the first achievement, whom the tasks chain unlocks and picks.
constexpr protos::ProtoCharacterId kQuillaId = protos::Quilla;
// A gap between the chain's modals short enough to read as one flow.
constexpr float kChainGap = 0.05f;
// PlayTutorialMission reads at most this many TutorialSquad entries and clears exactly this many
// saved squad positions.
constexpr size_t kSquadSize = 5;

bool Locked(Locks feature) { return !PlayerLocks::AreUnlocked(feature); }

void UnlockIfLocked(Locks feature) {
    if (Locked(feature)) PlayerLocks::Unlock(feature);
}

// RunPopupChecks switches input off before it decides anything, and EndNewPlayerFlow switches it
// back on; the branches that queue a chain do not.
void SetMenuInput(bool enabled) {
    if (App::Instance && App::Instance->UIEventSystem) App::Instance->UIEventSystem->SetEnabled(enabled);
}

MenuManager* Menu() { return MenuManager::Instance.Get(); }
SquadSelectUI* SquadSelect() { return Menu() ? Menu()->SquadSelectMenu.Get() : nullptr; }

// The server record of patrol mission `index`; null when it is missing.
const protos::ProtoPlayerMission* PatrolRecord(const CampData* patrol, size_t index) {
    if (!patrol || index >= patrol->Missions.size() || !patrol->Missions[index]) return nullptr;
    return patrol->Missions[index]->ServerCampaignMissionData.get();
}

// A missing record counts as not completed, so RunPopupChecks tests the bare pointer wherever a
// missing record must differ from an unfinished mission.
bool Completed(const protos::ProtoPlayerMission* record) { return record && record->completed_at() != 0; }

// A step at a fixed spot: where the menu's marker stands now.
Step At(const engine::ObjRef<engine::RectTransform> MenuManager::*marker, std::function<void()> action,
        bool flipped = false) {
    // The position is read once, while the chain is built, so a marker that moves later is not
    // tracked. Without a menu or marker the step is still returned, with its default position.
    Step step;
    const MenuManager* menu = Menu();
    if (menu && (menu->*marker)) step.Pos = (menu->*marker)->transform()->position();
    step.Callback = std::move(action);
    step.PointerFlipped = flipped;
    return step;
}

// A step at a spot read from a screen when the pointer comes up, or every frame when following.
Step Following(Step::GetPosFunction getPos, std::function<void()> action, bool follow) {
    Step step;
    step.GetPos = std::move(getPos);
    step.Callback = std::move(action);
    step.Follow = follow;
    return step;
}

void AppendSquadSelectStart(Chain& chain, const engine::ObjRef<PatrolUI>& panel) {
    // The callback holds its own ObjRef and tests it when it runs, because the panel may be gone
    // by then.
    chain.push_back(At(&MenuManager::StartButtonPos, [panel] {
        if (panel) panel->OpenSquadSelect();
    }));
}

void AppendCharacterSelect(Chain& chain) {
    Step step = Following([] { return SquadSelect() ? SquadSelect()->GetQuillaPos() : engine::Vector3(); },
                          [] {
                              if (SquadSelect()) SquadSelect()->SelectQuilla();
                          },
                          false);
    step.BypassCheck = [] { return SquadSelect() && SquadSelect()->SelectQuillaBypassCheck(); };
    chain.push_back(std::move(step));
}

void AppendHome(Chain& chain) {
    chain.push_back(At(&MenuManager::HomeButtonPos, [] {
        if (Menu()) Menu()->CloseAll();
    }));
}

// The order follows the screens: collection, character, gear slot, upgrade, home, squad selection.
// Later steps read their spot from screens that earlier steps open, so reordering them would leave
// a pointer without its target.
Chain CollectionSteps(const engine::ObjRef<PatrolUI>& panel) {
    Chain chain;
    chain.push_back(At(&MenuManager::CollectionButtonPos, [] {
        if (Menu()) Menu()->OpenCollectionsMenu();
    }));
    chain.push_back(Following(
        [] {
            return Menu() && Menu()->CollectionMenu ? Menu()->CollectionMenu->GetOmbryPosition() : engine::Vector3();
        },
        [] {
            if (Menu()) Menu()->OpenOmbry();
        },
        false));
    chain.push_back(At(
        &MenuManager::GearIconPos,
        [] {
            if (Menu() && Menu()->CharacterMenu) Menu()->CharacterMenu->OpenGearSlot();
        },
        true));
    chain.push_back(Following(&GearUpgradeModal::GetCraftPos,
                              [] {
                                  if (GearUpgradeModal::Instance) GearUpgradeModal::Instance->OnUpgradeTapped();
                              },
                              true));
    AppendHome(chain);
    AppendSquadSelectStart(chain, panel);
    return chain;
}

void AppendTaskSteps(Chain& chain) {
    chain.push_back(At(&MenuManager::TasksButtonPos, [] {
        if (Menu()) Menu()->OpenTasksModalForce();
    }));
    chain.push_back(Following(&TaskModal::GetAchievementButtonPosition, &TaskModal::OpenAchievements, true));
    chain.push_back(Following(&TaskModal::GetClaimButtonPosition, &TaskModal::ClaimQuilla, false));
}

// Puts the character in the session's unlock queue before adding the step for the unlock modal.
// The step is added even when nothing was queued.
void AppendUnlockSteps(Chain& chain, const std::shared_ptr<CharData>& quilla) {
    if (quilla) {
        int64_t current = 0;
        int64_t goal = 0;
        quilla->GetShardProgress(current, goal);
        auto& queue = SessionData::UnlockedCharData;
        const bool queued = std::find(queue.begin(), queue.end(), quilla) != queue.end();
        // With a goal of 10, a count of 10 or 12 queues the character and 4 does not. A count of
        // -1 is ruled out by itself, since it would pass the comparison if the goal were -1 too.
        // The queue is shared session data and this can run at each set-up, hence the duplicate
        // test.
        if (current != -1 && current >= goal && !queued) queue.push_back(quilla);
    }
    Step unlock = Following(&CharacterUnlockModal::GetButtonPos, &CharacterUnlockModal::OnTutorialClose, true);
    unlock.CharacterUnlock = true;
    chain.push_back(std::move(unlock));
    AppendHome(chain);
}

void AppendSquadSteps(Chain& chain, const engine::ObjRef<PatrolUI>& panel) {
    AppendSquadSelectStart(chain, panel);
    AppendCharacterSelect(chain);
}

std::shared_ptr<CharData> RosterCharacter(protos::ProtoCharacterId id) {
    if (!PlayerManager::Instance) return nullptr;
    for (const auto& character : PlayerManager::Instance->AllChars())
        if (character && character->BaseData && character->BaseData->ID == id) return character;
    return nullptr;
}

// Returns exactly one entry in every case, a null sprite when the menu or button is absent.
std::vector<engine::SpritePtr> EnabledPicture(const engine::ObjRef<DKButton> MenuManager::*button) {
    const MenuManager* menu = Menu();
    if (!menu || !(menu->*button)) return {engine::SpritePtr()};
    return {(menu->*button)->EnabledButtonInfo.ButtonSprite};
}

// Resumes the chain where the player left it. With Tasks locked, the feature is announced and all
// steps follow; with Tasks open and 0 shards, the same steps come without the announcement; with 5
// shards and the character still locked, it starts at the unlock; with the character unlocked,
// only the squad steps remain. A character missing from the roster counts as locked with 0 shards.
Chain TasksAndCharacterSteps(const engine::ObjRef<PatrolUI>& panel) {
    const auto quilla = RosterCharacter(kQuillaId);
    const bool unlocked = quilla && !quilla->ServerData.locked();
    const int32_t shards = quilla ? quilla->ServerData.shards() : 0;
    Chain chain;
    if (Locked(Locks::Tasks)) {
        if (ModalManager::Instance)
            ModalManager::Instance->SpawnUnlockFeatureModal(static_cast<int32_t>(Locks::Tasks), "Tasks",
                                                            EnabledPicture(&MenuManager::TasksButton));
        AppendTaskSteps(chain);
        AppendUnlockSteps(chain, quilla);
    } else if (!unlocked && shards <= 0) {
        AppendTaskSteps(chain);
        AppendUnlockSteps(chain, quilla);
    } else if (!unlocked) {
        AppendUnlockSteps(chain, quilla);
    }
    AppendSquadSteps(chain, panel);
    return chain;
}

bool FirstBossCleared() {
    // Uses find so that merely asking does not add an entry to the session's dictionary.
    const auto flag = SessionData::BoolDict.find("FirstBossCleared");
    return flag != SessionData::BoolDict.end() && flag->second;
}

}  // namespace

// The tests run in order and the first match wins. Take mission 0 completed, Mission locked and
// Collection open: no record for mission 1 gives the collection chain, an unfinished mission 1 the
// plain start, a completed mission 1 without a record for mission 2 the tasks chain, an unfinished
// mission 2 the squad steps, and a completed mission 2 ends the flow.
void PatrolUI::RunPopupChecks() {
    SetMenuInput(false);
    const auto patrol = PatrolCampaign();
    // These are borrowed pointers into the missions' records. PlayTutorialMission can replace such
    // a record, so none of them may be used after that call.
    const auto* m0 = PatrolRecord(patrol.get(), 0);
    const auto* m1 = PatrolRecord(patrol.get(), 1);
    const auto* m2 = PatrolRecord(patrol.get(), 2);
    if (!Completed(m0)) {
        PlayTutorialMission();
        return;
    }

    const engine::ObjRef<PatrolUI> self(this);
    Chain chain;
    // A missing record for mission 1 is enough by itself, even with Collection already unlocked;
    // the boss flag matters only while Collection is locked.
    if ((Locked(Locks::Collection) && FirstBossCleared()) || !m1) {
        SpawnRenamePromptIfNotRenamed();
        AdjustWrapper::FireAdjustEvent(AdjustWrapper::AdjustEventOne);
        if (ModalManager::Instance) {
            ModalManager::Instance->SpawnUnlockFeatureModal(static_cast<int32_t>(Locks::Collection), "Collection",
                                                            EnabledPicture(&MenuManager::CollectionButton));
            // The shortened gap stays in force until RestoreDelay, which EndNewPlayerFlow and
            // PlayTutorialMission call.
            ModalManager::Instance->DelayAfterClosingModalBeforeNextSpawns = kChainGap;
        }
        chain = CollectionSteps(self);
    } else if (Locked(Locks::Mission) && !Completed(m1)) {
        AppendSquadSelectStart(chain, self);
    } else if (!Locked(Locks::Mission) || m2) {
        if (!Locked(Locks::Mission) || Completed(m2)) {
            // EndNewPlayerFlow calls FinishPopupChecks itself, so returning here avoids running it
            // twice and queuing a start step.
            EndNewPlayerFlow();
            return;
        }
        AppendSquadSteps(chain, self);
    } else {
        chain = TasksAndCharacterSteps(self);
    }

    // Every chain that gets here already has a step that opens squad selection, so the shared last
    // step can start the game from that screen.
    chain.push_back(At(&MenuManager::StartGameButtonPos, [] {
        if (SquadSelect()) SquadSelect()->StartGame();
    }));
    if (ModalManager::Instance) ModalManager::Instance->SpawnPointerModal(std::move(chain));
    FinishPopupChecks();
}

// Runs again at later set-ups once Mission is unlocked. The TutorialCompleted lock limits the
// prompts and the chest check to the first run, and the event is marked as one-time.
void PatrolUI::EndNewPlayerFlow() {
    SetMenuInput(true);
    AnalyticsWrapper(AnalyticsStrings::TutorialCompleteEvent).SetOneTime().Send();
    if (ModalManager::Instance) ModalManager::Instance->RestoreDelay();
    if (Locked(Locks::TutorialCompleted)) {
        PlayerLocks::Unlock(Locks::TutorialCompleted);
        App::CheckMainMenuModalPrompts();
        if (Menu()) Menu()->CheckLockedItems();
        CheckIfChestShouldBeVisible();
    }
    // An open Mission lock sends later calls of RunPopupChecks here whatever the state of mission
    // 2, unless one of its earlier branches applies.
    UnlockIfLocked(Locks::Mission);
    FinishPopupChecks();
}

void PatrolUI::FinishPopupChecks() {
    UnlockIfLocked(Locks::FirstMissionFinished);
    // The callback may run after this call returns, so it captures a checked reference instead of
    // the bare this pointer.
    const engine::ObjRef<PatrolUI> self(this);
    App::OnInitialized(this, [self] {
        if (self) self->ClearLoadingScreen();
    });
    UnlockIfLocked(Locks::VirtualController);
}

void PatrolUI::SpawnRenamePromptIfNotRenamed() {
    // The PlayerName lock doubles as the marker that the prompt was handled, so repeated set-ups
    // do not queue it again.
    if (!Locked(Locks::PlayerName)) return;
    if (ModalManager::Instance) ModalManager::Instance->SpawnPlayerNameModal();
    PlayerLocks::Unlock(Locks::PlayerName);
}

void PatrolUI::ClearLoadingScreen() {
    gameObject()->SetActive(true);
    if (Menu() && Menu()->Loading) Menu()->Loading->SetActive(false);
}

void PatrolUI::PlayTutorialMission() {
    gameObject()->SetActive(false);
    if (ModalManager::Instance) ModalManager::Instance->RestoreDelay();
    SetMissionToCurrentPatrol();

    const auto& campaign = SessionData::CampaignData;
    const int32_t key = SessionData::IntDict["MissionKey"];
    std::shared_ptr<CampMissionData> mission;
    // The session key is range-checked before it is used as an index. If no mission is found, the
    // squad is still prepared, with empty requirements.
    if (campaign && campaign->Campaign && key >= 0 && static_cast<size_t>(key) < campaign->Campaign->Missions.size())
        mission = campaign->Campaign->Missions[static_cast<size_t>(key)];
    if (mission) {
        // The fresh record replaces any earlier one and has one attempt and no completion time, so
        // Completed stays false for it.
        mission->ServerCampaignMissionData = std::make_shared<protos::ProtoPlayerMission>();
        mission->ServerCampaignMissionData->set_attempts(1);
    }

    std::array<std::shared_ptr<CharData>, kSquadSize> squad{};
    const auto* roster = PlayerManager::Instance ? &PlayerManager::Instance->AllChars() : nullptr;
    for (size_t slot = 0; slot < TutorialSquad.size() && slot < kSquadSize && roster; ++slot) {
        // Identifiers are compared by hash. A slot without a match in the roster stays null and is
        // dropped when the squad is packed below.
        const Hash32 wanted = Hash32::Compute(TutorialSquad[slot]);
        for (const auto& character : *roster) {
            if (character && character->BaseData && Hash32::Compute(character->BaseData->InternalIdentifier) == wanted) {
                squad[slot] = character;
                break;
            }
        }
    }

    // Static, so that the reference below has a list to bind to when there is no mission.
    static const std::vector<TraitRequirements> kNoRequirements;
    const auto& requirements = mission ? mission->MissionRequirements : kNoRequirements;
    // All positions are cleared first because fewer may be written back: with three characters
    // found, positions 3 and 4 would otherwise keep an older squad's entries.
    for (int32_t position = 0; position < static_cast<int32_t>(kSquadSize); ++position)
        engine::Prefs::DeleteKey(StaticUtils::GetSavedSquadString(requirements, position));
    // Closes the gaps while keeping the order: slots A, null, B, null, null become A, B at
    // positions 0 and 1. The same index serves the saved keys and the session squad, so the two
    // agree.
    std::array<std::shared_ptr<CharData>, kSquadSize> packed{};
    size_t filled = 0;
    for (const auto& character : squad) {
        if (!character) continue;
        engine::Prefs::SetString(StaticUtils::GetSavedSquadString(requirements, static_cast<int32_t>(filled)),
                                 character->BaseData->InternalIdentifier);
        packed[filled++] = character;
    }
    engine::Prefs::Save();
    // The squad must be in the session data before the mission starts on the next line.
    SessionData::MissionCharData = packed;
    StartPatrolMission();
}
