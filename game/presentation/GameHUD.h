#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/curves/AnimationCurve.h"
#include "engine/render/Material.h"
#include "game/presentation/BossHUDData.h"
#include "game/presentation/HUDBase.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace engine
namespace Orvane::Localization {
class LocalizedText;
}
class CanvasGroupFader;
class MissionProgress;
class ObjectiveArrow;
class ObjectiveText;
class TutorialSpeechBubble;
class UIProgressBar;

// One boss health bar of the HUD.
struct BossHUDContainer {
    engine::Object* Container = nullptr;
    UIProgressBar* ProgressBar = nullptr;
    Orvane::Localization::LocalizedText* BossNameText = nullptr;
    // The bar's current boss, set when the bar is handed out.
    std::shared_ptr<::BossHUDData> BossHUDData;
};

// The HUD of the standard missions: the objective widget and banner, the boss health bars and
// warning banner, the kill and coin counters, the squad's experience bar and the autoplay button
// with its one-time pointer.
class GameHUD : public engine::Cloneable<GameHUD, HUDBase> {
public:
    // The HUD of the running mission; absent once its scene has gone.
    static engine::ObjRef<GameHUD> Instance;

    // Designer references and values.
    float UpperHUDEndInTutorial = 112.0f;
    engine::Text* KillCountValue = nullptr;
    engine::Text* NextXPLevel = nullptr;
    engine::Text* Coins = nullptr;
    UIProgressBar* XPProgressBar = nullptr;
    std::vector<BossHUDContainer> BossHUD;  // handed out in list order
    engine::Canvas* GoldCanvas = nullptr;
    engine::Canvas* TimerCanvas = nullptr;
    engine::Canvas* KillsCanvas = nullptr;
    ::TutorialSpeechBubble* TutorialSpeechBubble = nullptr;
    // The bottom edge of the upper HUD and of the objective banner; the camera keeps the play
    // area below them.
    engine::ObjRef<engine::Object> UpperHUDBottomTransform;
    engine::RectTransform* UpperHUDBottomRectTransform = nullptr;
    ObjectiveText* MissionObjectiveText = nullptr;
    ObjectiveArrow* ObjArrow = nullptr;  // optional
    engine::ObjRef<engine::Object> ObjTextBottomTransform;
    MissionProgress* Progress = nullptr;
    engine::Object* GoldContainer = nullptr;
    engine::Object* KillContainer = nullptr;
    engine::Object* XPContainer = nullptr;
    engine::Object* BossHealthContainer = nullptr;
    engine::RectTransform* BossHealthTransform = nullptr;
    CanvasGroupFader* BossMeterFader = nullptr;
    engine::Object* AutoPlayButton = nullptr;
    engine::Object* WarningContainer = nullptr;
    engine::Image* WarningIcon = nullptr;
    engine::Transform* WarningIconTransform = nullptr;
    engine::Text* WarningTMP = nullptr;
    Orvane::Localization::LocalizedText* WarningTextLoc = nullptr;
    engine::Image* WarningTextBgCenter = nullptr;
    engine::Image* WarningTextBgLeft = nullptr;
    engine::Image* WarningTextBgRight = nullptr;
    engine::Transform* WarningTextTransform = nullptr;
    float BossMeterTutorialPosY = -24.0f;
    engine::Transform* AutoPlayPointerTransform = nullptr;
    engine::AnimationCurve AutoPlayPointerCurve;  // scale over one cycle
    float AutoPlayCurveSpeed = 2.0f;              // seconds per pointer cycle
    int32_t AutoPlayPointerRepeatCount = 4;

    // Registers the HUD and sets it up for the current mission; a second live one warns and
    // changes nothing.
    void Init() override;
    void SetHUDCanvasSortOrder(HudCanvasLocation location) override;
    void UpdateAfterModal() override;
    void IncreaseCoinCount(int32_t coins) override { iCoinCount += coins; }

    void StartBossHUD(const std::shared_ptr<BossHUDData>& data);
    void UpdateBossHUD(const BossHUDData& data);
    void EndBossHUD(bool reset);

    void SetWarningEnabled(bool enabled);
    void SetAllWarningTransforms(float iconScale, float textScale, float iconAlpha, float textAlpha);
    void SetWarningTextScale(float textScale);

    void IncrementKillCountHUD() { ++iKillCount; }
    void ResetKillCountHUD(int32_t kills);
    void ResetCoinCount(int32_t coins);
    void UpdateXPInfo(bool newLevel);
    virtual void ResetObj();

    bool ShowingAutoPlayPointer() const { return bShowAutoPlayPointer; }
    const engine::MaterialPtr& WarningIconMaterial() const { return warningIconMatInst; }
    const engine::MaterialPtr& WarningTextBgMaterial() const { return warningTextBgMatInst; }

    static void ResetForTests() { Instance = nullptr; }

protected:
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void MakeWarningMaterials();
    void StartAutoPlayPointer();
    void StepAutoPlayPointer();
    void ShowCoins();

    float dt = 0.0f;
    int32_t iPreviousKillCount = 0;
    int32_t iKillCount = 0;
    int32_t iPreviousCoinCount = 0;
    int32_t iCoinCount = 0;
    int32_t iBossHUDIndex = 0;
    engine::MaterialPtr warningIconMatInst;
    engine::MaterialPtr warningTextBgMatInst;
    bool bShowAutoPlayPointer = false;
    float fPointerCurvePos = 0.0f;
    float fPointerTimestep = 0.0f;
    int32_t iPointerRepeatCount = 0;
    float fAutoPlayBaseScale = 1.0f;
};
