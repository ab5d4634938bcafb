/*
 * Puts one of the player's materials on a pooled pickup and writes it into the mission's extra
 * rewards.
 */
#include "game/combat/GearPickup.h"

#include "engine/render/SpriteRenderer.h"
#include "game/meta/PlayerManager.h"
#include "game/mission/RewardData.h"
#include "game/presentation/ShaderProps.h"

void GearPickup::PoolCreationInit() {
    PickupBase::PoolCreationInit();
    // Fetched once per pooled object; SetEquipment then merely swaps the texture on it at each
    // reuse.
    if (TheRenderer) materialCopy = TheRenderer->material();
}

bool GearPickup::SetEquipment(GameMaterial::MatType type) {
    const PlayerManager* player = PlayerManager::Instance.Get();
    std::shared_ptr<const GameMaterial> found = player ? player->Materials.FindMatFromType(type) : nullptr;
    // An unknown type leaves the earlier material and picture untouched.
    if (!found) return false;
    Material = std::move(found);
    equipmentSprite = Material->InGameImage;
    if (materialCopy) materialCopy->SetTexture(ShaderProps::GearTex, equipmentSprite ? equipmentSprite->texture : nullptr);
    return true;
}

void GearPickup::AddToMissionRewards() {
    if (!Material) {
        PickupBase::AddToMissionRewards();
        return;
    }
    // The reward entry uses Image, while the pickup in the world shows InGameImage.
    RewardData::AdditionalRewardData::AddAdditional(Material->Image, RewardData::RewardTypes::Material, Quantity,
                                                    std::make_shared<const BorderColor>(Material->BorderColor),
                                                    Material->Type);
}
