#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

class DKButton;
class DailyLoginModal;
class RewardDataView;
namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

// One day of the daily login calendar: the day's configured rewards, in the look of a day to
// come, the day to claim or a day already claimed.
class DailyReward : public engine::Cloneable<DailyReward> {
public:
    // The look of a day in one of its three states.
    struct RewardInfo {
        engine::SpritePtr Background;
        engine::Color TitleColor = engine::Color::white;
        engine::Color QuantityColor = engine::Color::white;
        engine::MaterialPtr FontMaterial;  // copied for each quantity text; none keeps theirs
    };

    // Designer data.
    int32_t DayIndex = 0;  // 0..6
    std::vector<engine::ObjRef<RewardDataView>> RewardDataViews;
    engine::ObjRef<engine::Image> BackgroundImage;
    engine::ObjRef<engine::Text> TitleText;
    std::vector<engine::ObjRef<engine::Text>> QuantityText;
    std::vector<engine::ObjRef<engine::Image>> CurrentDayRewardBackground;
    engine::SpritePtr CurrentDayRewardBackgroundSprite;
    engine::ObjRef<engine::Object> Checkmark;
    std::vector<engine::ObjRef<engine::CanvasGroup>> CanvasGroups;
    engine::ObjRef<DKButton> Button;
    float ClaimedDayAlpha = 0.5f;
    RewardInfo FutureDayInfo;
    RewardInfo CurrentDayInfo;
    RewardInfo ClaimedDayInfo;

    // Shows the day's rewards and its look against the current calendar day.
    void Initialize(DailyLoginModal* modal, int32_t currentDay);
    // The day's button: claims the day while it is the day to claim.
    void ClaimReward();

    bool IsClaimable() const { return bClaimable; }

protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void FillRewardViews();
    void ApplyLook(const RewardInfo& info);

    engine::ObjRef<DailyLoginModal> owner;
    bool bClaimable = false;
};
