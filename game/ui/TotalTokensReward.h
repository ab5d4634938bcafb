#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

class DKButton;
class MoveRectTransform;
class RotateRectTransform;
class TaskModal;
struct RewardDataList;
namespace engine {
class Image;
class Text;
}  // namespace engine

// One chest of a chase: it opens once the chase's daily or weekly tokens reach its tenth-step
// threshold; tapping it claims it then, or previews its rewards before.
class TotalTokensReward : public engine::Cloneable<TotalTokensReward> {
public:
    int32_t Index = 0;  // 0-based
    bool IsDailiesChase = true;
    engine::ObjRef<engine::Text> TokenCountText;
    engine::ObjRef<engine::Image> Icon;
    engine::ObjRef<DKButton> Button;
    engine::ObjRef<MoveRectTransform> MoveRect;
    engine::ObjRef<RotateRectTransform> RotateRect;
    engine::ObjRef<engine::Object> Glow;
    engine::SpritePtr LockedChestIcon;
    engine::SpritePtr UnlockedChestIcon;
    engine::ObjRef<::TaskModal> TaskModal;

    void Initialize();
    void UpdateUI();
    void OnTap();
    void ClaimReward();
    void ViewRewards();

    // (TotalCount / 10) x (Index + 1) tokens of the chest's chase.
    int64_t Threshold() const;
    bool CanClaim() const { return bCanClaim; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // The chest's rewards; null when the chase has no entry for it.
    const RewardDataList* Entry() const;
    bool IsClaimed() const;

    bool bCanClaim = false;
};
