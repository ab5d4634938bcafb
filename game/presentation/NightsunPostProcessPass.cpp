/*
 * Applies a full-screen look by drawing the source through a material into a second target and
 * copying it back.
 */
#include "game/presentation/NightsunPostProcessPass.h"

#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"

namespace {

const GameMissionBase* CurrentMission() {
    return MissionManager::Instance ? MissionManager::Instance->CurMission : nullptr;
}

}  // namespace

bool PostProcessNightsun::IsActive() const {
    const GameMissionBase* mission = CurrentMission();
    return GameManager::Instance && mission && mission->Flashlight != GameMissionBase::FlashlightType::Off &&
           GameManager::Mode != GameManager::GameMode::Runner;
}

bool NightsunPostProcessPass::IsActive() {
    customEffect = engine::VolumeManager::stack().GetComponent<PostProcessNightsun>();
    return customEffect->IsActive();
}

// Relies on IsActive having held, since neither the manager nor the mission is checked here. The
// flashlight's enumeration value is the shader pass index, so the two orders must match.
void NightsunPostProcessPass::RecordBlits(engine::CommandBuffer& cmd) {
    cmd.Blit(source, destA, GameManager::Instance->PostProcessNightsunMaterial,
             static_cast<int>(CurrentMission()->Flashlight));
    cmd.Blit(destA, source);
}
