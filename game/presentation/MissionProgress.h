#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine
class CanvasGroupFader;
class GameMissionBase;
class UIProgressBar;

// The objective progress widget at the top of the standard mission HUD: a survival timer with a
// bar and the coming boss fights, a countdown, or a counter of collected items, each with a
// progress bar and a checkmark that pops in when the goal is reached. During a boss fight the
// timer reads "BOSS".
class MissionProgress : public engine::Cloneable<MissionProgress> {
public:
    enum class Type : int32_t { None = 0, Survival = 1, Objective = 2, Tutorial = 3, SurviveObjective = 4 };
    enum class ObjType : int32_t { None = 0, Timer = 1, ItemCount = 2, CountdownTimer = 3 };

    // Designer references and values.
    engine::Object* FrameContainer = nullptr;
    engine::Object* DropShadowContainer = nullptr;
    engine::Object* BossProgressionContainer = nullptr;
    engine::RectTransform* BossProgressionContainerTransform = nullptr;  // its width spans the mission
    CanvasGroupFader* BossProgressionContainerFader = nullptr;
    std::vector<engine::RectTransform*> Bosses;  // one marker per boss fight
    std::vector<engine::Image*> BossIcons;       // in fight order
    engine::Object* TimerContainer = nullptr;
    CanvasGroupFader* TimerContainerFader = nullptr;
    engine::Text* TimerText = nullptr;
    engine::RectTransform* TimerTextTransform = nullptr;
    engine::AnimationCurve TimerPulseCurve;  // extra scale over one pulse
    float TimerPulseTime = 0.25f;
    float TimerPulseScale = 0.5f;
    engine::Color NormalTimerColor = engine::Color::white;
    engine::Color LastMinuteTimerColor = engine::Color::red;
    engine::Object* ObjCountContainer = nullptr;
    CanvasGroupFader* ObjCountContainerFader = nullptr;
    engine::Image* CountIcon = nullptr;
    engine::Text* CountText = nullptr;
    UIProgressBar* ProgressBar = nullptr;
    CanvasGroupFader* ProgressBarFader = nullptr;
    engine::Object* CheckmarkContainer = nullptr;
    CanvasGroupFader* CheckmarkContainerFader = nullptr;
    engine::RectTransform* CheckmarkTransform = nullptr;
    engine::AnimationCurve CheckmarkScaleCurve;
    float CheckmarkScaleTime = 0.25f;
    engine::SpritePtr BossDeadSprite;  // replaces a boss icon once that boss is defeated

    // Seconds from the mission's start to its last event.
    float TotalLength = 0.0f;

    void AwakeInit();
    void SetMission(const GameMissionBase* mission);
    void SetType(Type inType);
    void SetVisuals();
    void SetObjTypeVisuals(bool bNoTransition);

    // The elapsed mission time, every frame of a standard mission.
    void UpdateTimer(float time);
    void ObjTypeIsTimer();
    void ObjTypeIsItemCount(engine::SpritePtr icon, int32_t max, int32_t start);
    void UpdateItemCount(int32_t count);
    void UpdateObjectiveCount(int32_t count);
    void SetTimerBarTo(float time);
    void SetBossHUDEnabled(bool enabled);
    void UpdateAfterModal();
    void ResetObj();

    Type CurType() const { return type; }
    ObjType CurObjType() const { return curObjType; }
    int32_t BossDefeatedCount() const { return iBossDefeatedCount; }
    bool InBossFight() const { return bInBossFight; }
    bool TimerPulsing() const { return bTimerPulsing; }
    bool CheckmarkAppearing() const { return bCheckmarkAppearing; }

protected:
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static constexpr float kFadeTime = 0.25f;  // every fade of the widget's parts

    void SetMissionVisuals(Type inType, ObjType inObjType);
    void StartPulse();
    void StartCheckmark();
    void DrawTimerValues(int32_t first, int32_t second, bool lastMinute);
    void ShowTimerBuffer();
    bool InLastMinute() const { return curObjType == ObjType::CountdownTimer && fPrevTimeLeft < 60.0f; }

    float dt = 0.0f;
    Type type = Type::None;
    ObjType curObjType = ObjType::None;
    int32_t iTotalNumObjectives = 0;
    float fGameProgressionValue = 0.0f;  // marker pixels per mission second
    int32_t iBossDefeatedCount = 0;
    bool bInBossFight = false;
    int32_t iLastMinVal = -1;
    int32_t iLastSecVal = -1;
    std::array<char, 4> charBuf{};
    // Positions 0-1 the first value, 2 the separator, 3-4 the second value; a cleared position
    // ('\0') shows nothing.
    std::array<char, 5> timerText{'0', '0', ':', '0', '0'};
    bool bTimerPulsing = false;
    float fPulseCurvePos = 0.0f;
    float fPulseTimestep = 0.0f;
    float fPrevTimeLeft = 100000.0f;
    int32_t iMaxCount = 0;
    int32_t iCurCount = 0;
    int32_t iPrevCount = -1;
    std::string maxCountStr;
    float fCheckmarkCurvePos = 0.0f;
    float fCheckmarkCurveTimestep = 0.0f;
    bool bCheckmarkAppearing = false;
};
