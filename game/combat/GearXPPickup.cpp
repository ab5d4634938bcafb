/*
 * Shows a currency amount as a pickup and records it in the mission's extra rewards, using the
 * renderer's sprite as the link between the two steps.
 */
#include "game/combat/GearXPPickup.h"

#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/meta/PlayerManager.h"
#include "game/mission/RewardData.h"
#include "game/ui/CurrencyToSpriteMapper.h"
#include "protocol/MessageFamily.h"

void GearXPPickup::Init(engine::Vector2 position, uint32_t uniqueId, float upwardSpeed, engine::Vector2 direction,
                        float groundSpeed, PlayableChar* character) {
    // The sprite is set first, so the reward entry recorded at spawn shows it.
    const PlayerManager* player = PlayerManager::Instance.Get();
    const engine::SpritePtr sprite = player && player->CurrencyToSpriteMap
                                         ? player->CurrencyToSpriteMap->GetSpriteFromCurrency(Currency)
                                         : nullptr;
    // A missing mapping is logged and the renderer keeps the sprite it had; a found sprite without
    // a renderer is passed over silently. Either way the spawn goes on.
    if (sprite && TheRenderer) {
        TheRenderer->sprite = sprite;
    } else if (!sprite) {
        engine::Log::Error("Couldn't set sprite for GearXP Pickup due to no sprite mapping for currency type {0}",
                           protos::EnumConstantName(Currency));
    }
    PickupBase::Init(position, uniqueId, upwardSpeed, direction, groundSpeed, character);
}

void GearXPPickup::AddToMissionRewards() {
    // Reads the sprite back from the renderer, so the entry matches what the pickup shows; without
    // a renderer it has no picture.
    RewardData::AdditionalRewardData::AddAdditional(TheRenderer ? TheRenderer->sprite : nullptr,
                                                    RewardData::RewardTypes::Currency, Currency, Quantity);
}
