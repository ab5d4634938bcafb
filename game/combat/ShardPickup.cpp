/*
 * Ties a pickup to one of the player's characters and books its shards as a character reward,
 * falling back to the plain pickup reward while no character is set.
 */
#include "game/combat/ShardPickup.h"

#include "game/meta/PlayerManager.h"
#include "game/mission/CharData.h"
#include "game/mission/RewardData.h"
#include "game/presentation/ShaderProps.h"

bool ShardPickup::SetCharacter(protos::ProtoCharacterId id) {
    const PlayerManager* player = PlayerManager::Instance.Get();
    if (!player) return false;
    // The search runs to the end of the list, so the last entry with a matching id wins. On
    // failure the pickup keeps its former character and icon.
    std::shared_ptr<const CharBaseData> found;
    for (const auto& base : player->Characters.List)
        if (base && base->ID == id) found = base;
    if (!found) return false;
    Character = std::move(found);
    equipmentSprite = Character->InGameShardIcon;
    MatPropBlock.SetTexture(ShaderProps::GearTex, equipmentSprite ? equipmentSprite->texture : nullptr);
    MatPropBlockUpdated = true;
    return true;
}

void ShardPickup::AddToMissionRewards() {
    if (!Character) {
        PickupBase::AddToMissionRewards();
        return;
    }
    RewardData::AdditionalRewardData::AddAdditional(equipmentSprite, RewardData::RewardTypes::Character,
                                                    static_cast<int32_t>(Quantity), Character->ID);
}
