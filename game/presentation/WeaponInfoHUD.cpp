/*
 * Shows a row per squad member's weapon, and stars that fly to a row or fall from it.
 * WeaponInfoHUD hands out its rows in order, finds them again by member or weapon, and lends stars
 * from a fixed pool. Its frame step advances the rows, then the stars; a star that arrives calls
 * StarLanded on its row, which starts the pulse and updates the number. Star positions are local
 * points of the HUD canvas, worked out once at launch.
 */
#include "game/presentation/WeaponInfoHUD.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Mathf.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/Ability.h"
#include "game/combat/PlayableChar.h"
#include "game/mission/GameManager.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/RunnerHUD.h"
#include "game/presentation/SFXManager.h"

namespace {

void Show(engine::Component* component, bool shown) {
    if (component && component->gameObject()) component->gameObject()->SetActive(shown);
}

// Turns a duration into progress per second: 0.5 seconds gives 2, so a frame of 0.1 seconds
// advances by 0.2. A duration of zero or less gives a rate so high that the first ordinary frame
// completes the motion.
float Timestep(float seconds) { return seconds > 0.0f ? 1.0f / seconds : 1e9f; }

// The HUD canvas's local point under `screen`; without the canvas the screen point itself.
engine::Vector2 OnHUDCanvas(engine::Vector2 screen) {
    const GameManager* gm = GameManager::Instance.Get();
    const engine::RectTransform* canvas = gm ? gm->HUDCanvasTrans : nullptr;
    engine::Vector2 local = screen;
    if (canvas) engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvas, screen, local);
    return local;
}

// Goes from the world through the gameplay camera to screen pixels and then to the canvas. Without
// a camera the world x and y stand in for the screen point.
engine::Vector2 GameWorldToHUDCanvas(const engine::Vector3& world) {
    const GameManager* gm = GameManager::Instance.Get();
    const GameplayCam* game = gm ? gm->GameCam.Get() : nullptr;
    const engine::Camera* cam = game ? game->TheCamera.Get() : nullptr;
    const engine::Vector3 screen = cam ? cam->WorldToScreenPoint(world) : world;
    return OnHUDCanvas(engine::Vector2(screen.x, screen.y));
}

// Takes no gameplay camera, unlike the world version above, because the element already belongs to
// the UI. A missing element gives a default vector.
engine::Vector2 HUDElementOnCanvas(const engine::RectTransform* rect) {
    if (!rect) return {};
    return OnHUDCanvas(engine::RectTransformUtility::WorldToScreenPoint(rect->transform()->position()));
}

}  // namespace

// ---- Rows

void WeaponInfoView::Init() {
    Active = false;
    SetVisible(false);
    curState = State::None;
    fCurveTimestep = Timestep(SlideInTime);
    if (BackgroundTrans) {
        const engine::Vector2 anchored = BackgroundTrans->anchoredPosition();
        // The slide takes its height from here and changes x alone, so the row keeps the height it
        // was laid out with.
        pos = engine::Vector3(anchored.x, anchored.y, 0.0f);
    }
    bStarAnimating = false;
    bWeaponAnimating = false;
    fScaleDownTimestep = Timestep(ScaleDownTime);
}

// Binds the row to a member and starts its slide from the given x. The row shows the member's
// first weapon; a member without weapons leaves Weapon null, and then no number is shown.
void WeaponInfoView::Activate(PlayableChar* member, float startingX) {
    WeaponParent = member;
    Weapon = member && !member->Weapons.empty() ? member->Weapons.front() : nullptr;
    if (WeaponImg && Weapon) WeaponImg->sprite = Weapon->GetBaseSprite();
    fStartingX = startingX;
    if (BackgroundTrans) BackgroundTrans->SetAnchoredPosition(engine::Vector2(startingX, pos.y));
    SetVisible(true);
    ShowValue();
    curState = State::SlidingIn;
    Active = true;
    fCurvePos = 0.0f;
    if (WeaponImg) WeaponImg->material = ActiveMat;
    if (BackgroundImg) BackgroundImg->material = ActiveMat;
}

// The level is an index from zero: level 2 shows the third image. No weapon counts as -1, which
// matches no image, and neither does a level past the end of the list.
void WeaponInfoView::ShowValue() {
    const int32_t level = Weapon ? Weapon->Level : -1;
    for (size_t i = 0; i < StarNumberImgs.size(); ++i) Show(StarNumberImgs[i], static_cast<int32_t>(i) == level);
}

// Showing leaves the numbers alone, since ShowValue picks the one that fits the level. Hiding
// switches all of them off.
void WeaponInfoView::SetVisible(bool visible) {
    Show(BackgroundImg, visible);
    Show(StarImg, visible);
    Show(WeaponImg, visible);
    if (!visible)
        for (engine::Image* number : StarNumberImgs) Show(number, false);
}

void WeaponInfoView::FrameUpdate(float inDt) {
    dt = inDt;
    if (curState == State::SlidingIn) {
        fCurvePos += fCurveTimestep * dt;
        if (fCurvePos >= 1.0f) {
            fCurvePos = 1.0f;
            curState = State::None;
        }
        // The curve scales the starting x, so it has to end at 0 for the row to rest at x = 0.
        // From -400, a curve value of 0.25 places the row at -100.
        const float x = fStartingX * engine::Mathf::Clamp01(SlideInCurve.Evaluate(fCurvePos));
        if (BackgroundTrans) BackgroundTrans->SetAnchoredPosition(engine::Vector2(x, pos.y));
    }
    if (bStarAnimating) {
        // The rate is in scale units per second: a ScaleDownTime of 0.5 gives 2 per second, so a
        // star that starts at scale 3 needs one second to reach 1.
        fStarScale -= fScaleDownTimestep * dt;
        if (fStarScale <= 1.0f) {
            fStarScale = 1.0f;
            bStarAnimating = false;
        }
        // The weapon's pulse starts while the star is still shrinking, so the two overlap. The
        // star's scale stops at 1, so a trigger of 1 or less would never start it.
        if (fStarScale < ScaleTriggerForWeapon && !bWeaponAnimating) {
            bWeaponAnimating = true;
            fWeaponScale = ScaleOnLanding;
        }
        SetImageScale(StarTrans, fStarScale);
    }
    if (bWeaponAnimating) {
        fWeaponScale -= fScaleDownTimestep * dt;
        if (fWeaponScale <= 1.0f) {
            fWeaponScale = 1.0f;
            bWeaponAnimating = false;
        }
        SetImageScale(WeaponTrans, fWeaponScale);
    }
}

void WeaponInfoView::SetImageScale(engine::RectTransform* rect, float scale) {
    if (!rect) return;
    // Read back first so that z keeps its value.
    scaleVec = rect->transform()->localScale;
    scaleVec.x = scale;
    scaleVec.y = scale;
    rect->transform()->localScale = scaleVec;
}

// A new star during a running pulse starts the pulse again from the full scale.
void WeaponInfoView::StartStarAnim() {
    bStarAnimating = true;
    fStarScale = ScaleOnLanding;
    SetImageScale(StarTrans, fStarScale);
}

// Called by a star at the end of its flight. The number is read from the weapon at this moment,
// not at launch. The sound needs the runner HUD, a valid hash and a sound manager; without one of
// them the landing is silent.
void WeaponInfoView::StarLanded() {
    StartStarAnim();
    ShowValue();
    const RunnerHUD* runner = RunnerHUD::Instance.Get();
    const WeaponInfoHUD* rows = runner ? runner->WeaponHUD : nullptr;
    SFXManager* sound = SFXManager::Instance.Get();
    if (rows && rows->StarLandedSFXHash.IsValid && sound) sound->Play(rows->StarLandedSFXHash);
}

void WeaponInfoView::Refresh() {
    StartStarAnim();
    ShowValue();
}

// The row stays on screen in the inactive material, without star and number. It also keeps its
// slot and its member, so RowOf still finds it.
void WeaponInfoView::WeaponParentDead() {
    if (WeaponImg) WeaponImg->material = InactiveMat;
    if (BackgroundImg) BackgroundImg->material = InactiveMat;
    Show(StarImg, false);
    for (engine::Image* number : StarNumberImgs) Show(number, false);
    if (Weapon) Weapon->OwnerChangedState(false);
}

void WeaponInfoView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(BackgroundTrans);
    map.Remap(StarTrans);
    map.Remap(WeaponTrans);
    map.Remap(TargetPosTrans);
    map.Remap(BackgroundImg);
    map.Remap(StarImg);
    map.Remap(WeaponImg);
    for (engine::Image*& number : StarNumberImgs) map.Remap(number);
    map.Remap(WeaponParent);
}

// ---- Flying stars

void WeaponHUDStar::PoolCreationInit() {
    Show(TheRenderer, false);
    if (Trail) Trail->emitting = false;
}

void WeaponHUDStar::Init(engine::Vector2 start, engine::Vector2 target, WeaponInfoView* row) {
    curState = State::Moving;
    fCurvePos = 0.0f;
    fCurveTimestep = Timestep(MovementTime);
    startPos = start;
    targetPos = target;
    const engine::Vector2 delta = target - start;
    const float distance = delta.magnitude();
    const engine::Vector2 direction = distance > 1e-5f ? delta / distance : engine::Vector2();
    // The flight direction turned a quarter counter-clockwise: flying along (1, 0) gives (0, 1).
    // If start and target coincide it is zero, and the star gets no arc.
    perpDirVec = engine::Vector2(-direction.y, direction.x);
    Place(engine::Vector3(start.x, start.y, 0.0f));
    Show(TheRenderer, true);
    SetAlpha(1.0f);
    if (Trail) {
        // Cleared after the star has been placed, so no streak is drawn from the spot where it was
        // last used.
        Trail->Clear();
        Trail->emitting = true;
    }
    targetWeaponInfoView = row;
}

void WeaponHUDStar::InitAsDropStar(engine::Vector2 start) {
    curState = State::Dropping;
    startPos = start;
    targetPos = start + engine::Vector2(0.0f, -1.0f) * DropDistance;
    fCurvePos = 0.0f;
    fCurveTimestep = Timestep(DropTime);
    // A falling star reports to no row when it ends.
    targetWeaponInfoView = nullptr;
    Place(engine::Vector3(start.x, start.y, 0.0f));
    Show(TheRenderer, true);
    SetAlpha(1.0f);
}

// Hides the star but leaves its trail alone, so that after a flight the trail can run out during
// the delay.
void WeaponHUDStar::Stop() {
    curState = State::DelayForTrailToFinish;
    fDelay = DelayForTrailEnd;
    Show(TheRenderer, false);
}

// True tells the owner to take the star back. A flight ends in two steps: on arrival it returns
// false and starts the delay, and the end of the delay returns true. A fall returns true as soon
// as it ends.
bool WeaponHUDStar::FrameUpdate(float inDt) {
    dt = inDt;
    switch (curState) {
        case State::Moving: {
            fCurvePos += fCurveTimestep * dt;
            if (fCurvePos >= 1.0f) {
                fCurvePos = 1.0f;
                Stop();
                if (targetWeaponInfoView) targetWeaponInfoView->StarLanded();
                return false;
            }
            const float t = engine::Mathf::Clamp01(fCurvePos);
            const engine::Vector2 onLine = startPos + (targetPos - startPos) * t;
            // The offset stands at right angles to the straight line: a curve value of 0.5 with an
            // ArcSize of 80 moves the star 40 aside. The curve should be 0 at both ends, or the
            // star starts and arrives beside its points.
            const engine::Vector2 arc = perpDirVec * (ArcCurve.Evaluate(fCurvePos) * ArcSize);
            Place(engine::Vector3(onLine.x + arc.x, onLine.y + arc.y, 1.0f));
            return false;
        }
        case State::DelayForTrailToFinish:
            fDelay -= dt;
            if (fDelay > 0.0f) return false;
            if (Trail) {
                Trail->emitting = false;
                Trail->Clear();
            }
            curState = State::None;
            return true;
        case State::Dropping: {
            fCurvePos += fCurveTimestep * dt;
            if (fCurvePos >= 1.0f) {
                fCurvePos = 1.0f;
                Stop();
                return true;
            }
            // Height and sideways drift follow separate curves, while the fade is linear: at
            // progress 0.25 the alpha is 0.75.
            const engine::Vector2 fall = startPos + (targetPos - startPos) * DropCurve.Evaluate(fCurvePos);
            Place(engine::Vector3(fall.x + MoveCurveX.Evaluate(fCurvePos) * DropMovementX, fall.y, 1.0f));
            SetAlpha(1.0f - fCurvePos);
            return false;
        }
        default:
            return false;
    }
}

void WeaponHUDStar::Place(const engine::Vector3& position) {
    posVec = position;
    // The container is moved when there is one, otherwise the star's own transform.
    engine::Transform* target = ContainerTrans ? ContainerTrans->transform() : transform();
    target->localPosition = posVec;
}

void WeaponHUDStar::SetAlpha(float alpha) {
    fAlpha = alpha;
    if (TheCanvasGroup) TheCanvasGroup->alpha = alpha;
}

void WeaponHUDStar::RemapReferences(const engine::CloneMap& map) {
    map.Remap(TheCanvasGroup);
    map.Remap(ContainerTrans);
    map.Remap(TheRenderer);
    map.Remap(Trail);
}

// ---- Rows and pool

void WeaponInfoHUD::Init() {
    for (WeaponInfoView* row : WeaponInfos)
        if (row) row->Init();
    // This index is both the next row to hand out and the number of rows handed out, so zero makes
    // all rows free again.
    iNextIdx = 0;
    if (!StarLandedSFX.empty()) StarLandedSFXHash = Hash32::Compute(StarLandedSFX);
}

void WeaponInfoHUD::CreateRunnerStars() {
    // The game mode has to be set before this call. In other modes the pool stays empty, and
    // GetFromPool then gives null.
    if (GameManager::Mode != GameManager::GameMode::Runner || !StarTemplate) return;
    freePool.reserve(PoolSize);
    inUsePool.reserve(PoolSize);
    returnToPoolList.reserve(PoolSize);
    for (int32_t i = 0; i < PoolSize; ++i) {
        WeaponHUDStar* star = engine::Instantiate(*StarTemplate, StarsContainer);
        if (!star) continue;
        star->PoolCreationInit();
        freePool.push_back(star);
    }
}

void WeaponInfoHUD::FrameUpdate(float inDt) {
    dt = inDt;
    // Rows from iNextIdx on have not been handed out and are not stepped.
    const size_t rows = std::min(static_cast<size_t>(iNextIdx), WeaponInfos.size());
    for (size_t i = 0; i < rows; ++i)
        if (WeaponInfos[i] && WeaponInfos[i]->Active) WeaponInfos[i]->FrameUpdate(dt);
    for (WeaponHUDStar* star : inUsePool)
        if (star->FrameUpdate(dt)) returnToPoolList.push_back(star);
    // Returned after the pass, so the in-use list is not changed while it is walked.
    for (WeaponHUDStar* star : returnToPoolList) ReturnToPool(star);
    returnToPoolList.clear();
}

void WeaponInfoHUD::Activate(PlayableChar* member) {
    if (iNextIdx >= static_cast<int32_t>(WeaponInfos.size())) {
        engine::Log::Warning("More weapon rows requested than the weapon HUD has ({0})", WeaponInfos.size());
        return;
    }
    const float x = OffscreenTrans ? OffscreenTrans->anchoredPosition().x : 0.0f;
    if (WeaponInfoView* row = WeaponInfos[static_cast<size_t>(iNextIdx)]) row->Activate(member, x);
    // Advances past a null entry too, so a missing row uses up its slot and the next member gets
    // the row after it.
    ++iNextIdx;
}

// Searches just the rows handed out so far. Null as the member finds nothing, so it cannot match a
// row whose member is gone.
WeaponInfoView* WeaponInfoHUD::RowOf(const PlayableChar* member) const {
    if (!member) return nullptr;
    const size_t rows = std::min(static_cast<size_t>(iNextIdx), WeaponInfos.size());
    for (size_t i = 0; i < rows; ++i)
        if (WeaponInfos[i] && WeaponInfos[i]->WeaponParent.Get() == member) return WeaponInfos[i];
    return nullptr;
}

WeaponHUDStar* WeaponInfoHUD::GetFromPool() {
    if (freePool.empty()) {
        engine::Log::Error("No star objects free - increase the pool size");
        return nullptr;
    }
    WeaponHUDStar* star = freePool.back();
    freePool.pop_back();
    inUsePool.push_back(star);
    return star;
}

void WeaponInfoHUD::ReturnToPool(WeaponHUDStar* star) {
    const auto found = std::find(inUsePool.begin(), inUsePool.end(), star);
    // A star that is not in use is ignored, so returning it twice does not list it twice as free.
    if (found == inUsePool.end()) return;
    inUsePool.erase(found);
    freePool.push_back(star);
}

void WeaponInfoHUD::TriggerStar(const engine::Vector3& worldPosition, PlayableChar* member) {
    WeaponHUDStar* star = GetFromPool();
    if (!star) return;  // every star is flying: this one is dropped
    WeaponInfoView* row = RowOf(member);
    if (!row) {
        engine::Log::Error("Weapon gate triggered for a weapon not currently in the weapon HUD!");
        // The star was taken before the row was looked up, so it has to go back here, or each
        // failed trigger would cost the pool one star.
        ReturnToPool(star);
        return;
    }
    // Both points are fixed now: a row that is still sliding in does not pull the star along with
    // it.
    star->Init(GameWorldToHUDCanvas(worldPosition), HUDElementOnCanvas(row->TargetPosTrans), row);
}

void WeaponInfoHUD::WeaponDowngraded(const WeaponAbility* weapon) {
    const size_t rows = std::min(static_cast<size_t>(iNextIdx), WeaponInfos.size());
    for (size_t i = 0; i < rows; ++i) {
        WeaponInfoView* row = WeaponInfos[i];
        // Weapons are compared by identity, so two members with the same kind of weapon are kept
        // apart.
        if (!row || !row->Active || row->Weapon.get() != weapon) continue;
        row->LoseStar();
        // The row has already lost its star by now; with an empty pool just the falling star is
        // left out.
        if (WeaponHUDStar* star = GetFromPool()) star->InitAsDropStar(HUDElementOnCanvas(row->TargetPosTrans));
        return;
    }
}

void WeaponInfoHUD::RefreshWeaponInfo(PlayableChar* member) {
    if (WeaponInfoView* row = RowOf(member)) row->Refresh();
}

void WeaponInfoHUD::WeaponParentDead(PlayableChar* member) {
    if (WeaponInfoView* row = RowOf(member)) {
        row->WeaponParentDead();
        return;
    }
    engine::Log::Warning("Dead character {0} not found in weapon HUD list", member ? member->InternalIdentifier : "");
}

void WeaponInfoHUD::RemapReferences(const engine::CloneMap& map) {
    for (WeaponInfoView*& row : WeaponInfos) map.Remap(row);
    map.Remap(OffscreenTrans);
    map.Remap(StarsContainer);
    map.Remap(StarTemplate);
}
