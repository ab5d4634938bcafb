#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

class DKButton;
class DailyLoginModal;
class MoveRectTransform;
class RotateRectTransform;
struct RewardDataList;
namespace engine {
class Image;
class Text;
}  // namespace engine

// One chest of the daily login's ten-day track: opened for a past day, waiting and glowing on the
// day it can be claimed, locked for a day to come (a tap previews what it holds).
class TotalDaysReward : public engine::Cloneable<TotalDaysReward> {
public:
    // Designer data. `Index` addresses the chest's rewards: period Index / 10, entry Index % 10.
    int32_t Index = 0;
    engine::ObjRef<engine::Text> DayText;
    engine::ObjRef<engine::Image> Icon;
    engine::ObjRef<DKButton> Button;
    engine::ObjRef<MoveRectTransform> MoveRect;
    engine::ObjRef<RotateRectTransform> RotateRect;
    engine::ObjRef<engine::Object> Glow;
    engine::SpritePtr LockedChestIcon;
    engine::SpritePtr UnlockedChestIcon;

    // Shows the chest at `position` in the row against the player's total login days.
    void Initialize(DailyLoginModal* modal, int32_t position, int32_t totalDays);
    // The chest's button: claims it on its day, else previews it.
    void OnTap();
    void ClaimDay();
    void ViewRewards();

    bool IsClaimable() const { return bClaimable; }
    // The login day the chest stands for; 0 while hidden.
    int64_t Day() const { return iDay; }

protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void StopAnimations();

    engine::ObjRef<DailyLoginModal> owner;
    bool bClaimable = false;
    int64_t iDay = 0;  // wide enough for any day count the server sends
};
