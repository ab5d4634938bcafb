/*
 * Fills the modal in a single pass: it plays the sound, works out the current patrol level through
 * PatrolUI, then clones the reward template once for each rate of that level.
 */
#include "game/ui/PatrolUnlockedModal.h"

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/text/Format.h"
#include "game/mission/CampData.h"
#include "game/presentation/CommonAudio.h"
#include "game/presentation/SFXManager.h"
#include "game/ui/PatrolRewardDataView.h"
#include "game/ui/PatrolUI.h"

void PatrolUnlockedModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(PatrolLevelText);
    map.Remap(RewardTemplate);
    map.Remap(RewardContainer);
}

void PatrolUnlockedModal::Initialize() {
    if (SFXManager::Instance) SFXManager::Instance->Play(CommonAudio::CommonAudioEnums::LevelUpStart);
    const auto patrol = PatrolUI::PatrolCampaign();
    PatrolLevel = patrol ? PatrolUI::CurrentPatrolLevel(*patrol) : 0;
    // The level is a zero-based mission index, so level 0 reads "Patrol 1".
    if (PatrolLevelText) PatrolLevelText->SetKey(engine::Format("Patrol {0}", PatrolLevel + 1));
    // The title is already set by now, so a missing campaign or template only leaves the reward
    // list empty.
    if (!patrol || !RewardTemplate) return;
    engine::Transform* parent = RewardContainer ? RewardContainer.Get() : transform();
    for (const auto& rate : PatrolRatesWithIncreases(*patrol, PatrolLevel)) {
        PatrolRewardDataView* view = engine::Instantiate(*RewardTemplate, parent);
        view->ShowQty = rate.ShowQty;
        // Only increases are passed on: a change of -3 becomes 0.
        view->ChangeByVal = rate.ChangeValue > 0 ? rate.ChangeValue : 0;
        if (rate.Reward)
            view->Initialize(rate.Reward, false, -1.0f);
        else
            view->Initialize(rate.Gacha, false, -1.0f, false);
    }
}
