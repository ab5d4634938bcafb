#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/render/Material.h"
#include "game/mission/Hash32.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class TrailRenderer;
}  // namespace engine
class PlayableChar;
class WeaponAbility;

// One squad member's row: its weapon, a star and the weapon's level as a number image. The row
// slides in when handed out, bumps its star (then its weapon) when a star lands, and greys out
// when its member dies.
class WeaponInfoView : public engine::Cloneable<WeaponInfoView> {
public:
    enum class State : int32_t { None = 0, SlidingIn = 1, Scaling = 2 };

    // Designer values and references.
    engine::AnimationCurve SlideInCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    float SlideInTime = 1.0f;
    float ScaleOnLanding = 1.5f;
    float ScaleTriggerForWeapon = 1.3f;
    float ScaleDownTime = 0.4f;
    engine::RectTransform* BackgroundTrans = nullptr;
    engine::RectTransform* StarTrans = nullptr;
    engine::RectTransform* WeaponTrans = nullptr;
    engine::RectTransform* TargetPosTrans = nullptr;  // where flying stars land
    engine::Image* BackgroundImg = nullptr;
    engine::Image* StarImg = nullptr;
    engine::Image* WeaponImg = nullptr;
    std::vector<engine::Image*> StarNumberImgs;  // entry N shows level N
    engine::MaterialPtr ActiveMat;
    engine::MaterialPtr InactiveMat;

    // The row's member and its first weapon once handed out.
    bool Active = false;
    engine::ObjRef<PlayableChar> WeaponParent;
    std::shared_ptr<WeaponAbility> Weapon;

    void Init();
    // Hands the row to `member`, sliding in from `startingX`.
    void Activate(PlayableChar* member, float startingX);
    void FrameUpdate(float inDt);
    void StarLanded();
    // A weapon upgrade without a flying star.
    void Refresh();
    void LoseStar() { ShowValue(); }
    void WeaponParentDead();
    void SetVisible(bool visible);
    // Shows only the number image of the weapon's level.
    void ShowValue();

    State CurrentState() const { return curState; }
    float StarScale() const { return fStarScale; }
    float WeaponScale() const { return fWeaponScale; }
    bool StarAnimating() const { return bStarAnimating; }
    bool WeaponAnimating() const { return bWeaponAnimating; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void StartStarAnim();
    void SetImageScale(engine::RectTransform* rect, float scale);

    float dt = 0.0f;
    State curState = State::None;
    engine::Vector3 pos;
    float fStartingX = 0.0f;
    float fCurvePos = 0.0f;
    float fCurveTimestep = 0.0f;
    bool bStarAnimating = false;
    bool bWeaponAnimating = false;
    float fStarScale = 1.0f;
    float fWeaponScale = 1.0f;
    float fScaleDownTimestep = 0.0f;
    engine::Vector3 scaleVec{1.0f, 1.0f, 1.0f};
};

// A pooled star of the weapon rows: it flies in an arc from a gate to a member's row, or drops
// and fades out of a row on a downgrade.
class WeaponHUDStar : public engine::Cloneable<WeaponHUDStar> {
public:
    enum class State : int32_t { None = 0, Moving = 1, DelayForTrailToFinish = 2, Dropping = 3 };

    // Designer values and references.
    float MovementTime = 0.75f;
    engine::AnimationCurve ArcCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    float ArcSize = 10.0f;
    float DelayForTrailEnd = 0.25f;
    float DropDistance = 150.0f;
    float DropMovementX = -150.0f;
    float DropTime = 0.5f;
    engine::AnimationCurve DropCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve MoveCurveX = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    engine::CanvasGroup* TheCanvasGroup = nullptr;
    engine::RectTransform* ContainerTrans = nullptr;
    engine::Image* TheRenderer = nullptr;
    engine::TrailRenderer* Trail = nullptr;

    // Once, when the pool is made: hidden, trail off.
    void PoolCreationInit();
    // Flies from `start` to `target` on the HUD canvas and lands on `row`.
    void Init(engine::Vector2 start, engine::Vector2 target, WeaponInfoView* row);
    void InitAsDropStar(engine::Vector2 start);
    // True when the star is done and may go back to its pool.
    bool FrameUpdate(float inDt);
    void Stop();

    State CurrentState() const { return curState; }
    engine::Vector3 Position() const { return posVec; }
    float Alpha() const { return fAlpha; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Place(const engine::Vector3& position);
    void SetAlpha(float alpha);

    float dt = 0.0f;
    State curState = State::None;
    float fCurvePos = 0.0f;
    float fCurveTimestep = 0.0f;
    engine::Vector3 posVec;
    engine::Vector2 startPos;
    engine::Vector2 targetPos;
    engine::Vector2 perpDirVec;
    float fDelay = 0.0f;
    WeaponInfoView* targetWeaponInfoView = nullptr;
    float fAlpha = 0.0f;
};

// The weapon rows of a runner or defense HUD, handed out to the squad's members in list order,
// and the pool of stars that fly into them.
class WeaponInfoHUD : public engine::Cloneable<WeaponInfoHUD> {
public:
    static constexpr int32_t PoolSize = 10;

    // Designer values and references.
    std::string StarLandedSFX;
    std::vector<WeaponInfoView*> WeaponInfos;
    engine::RectTransform* OffscreenTrans = nullptr;  // where rows slide in from
    engine::Transform* StarsContainer = nullptr;
    WeaponHUDStar* StarTemplate = nullptr;

    Hash32 StarLandedSFXHash;

    void Init();
    // Makes the star pool; only in the runner mode, whose gates fly stars.
    void CreateRunnerStars();
    void FrameUpdate(float inDt);
    // Hands the next row to `member`.
    void Activate(PlayableChar* member);
    // Flies a star from where the gameplay camera shows `worldPosition` to the member's row.
    void TriggerStar(const engine::Vector3& worldPosition, PlayableChar* member);
    void WeaponDowngraded(const WeaponAbility* weapon);
    void RefreshWeaponInfo(PlayableChar* member);
    void WeaponParentDead(PlayableChar* member);
    // A free star, or none (logged) when all are flying.
    WeaponHUDStar* GetFromPool();
    void ReturnToPool(WeaponHUDStar* star);

    int32_t RowsHandedOut() const { return iNextIdx; }
    size_t FreeStars() const { return freePool.size(); }
    const std::vector<WeaponHUDStar*>& StarsInUse() const { return inUsePool; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    WeaponInfoView* RowOf(const PlayableChar* member) const;

    float dt = 0.0f;
    int32_t iNextIdx = 0;
    std::vector<WeaponHUDStar*> freePool;
    std::vector<WeaponHUDStar*> inUsePool;
    std::vector<WeaponHUDStar*> returnToPoolList;
};
