/*
 * Runs a prize wheel whose result is fixed before it turns: Init deals rewards onto the segments
 * and picks the ones to land on. FrameStep then drives StepWheel through its states on unscaled
 * time: the wheel appears, waits for a press, spins once per reward and shrinks away, after which
 * the result cards play. Most states share one curve position and the delay timer, so each
 * restarts what the next one uses. segmentsLanded links the halves: spins read it from the back,
 * cards from the front. A skip jumps straight to the transition to the cards.
 */
#include "game/presentation/JackpotModal.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/CloneMap.h"
#include "engine/core/Mathf.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/random/Random.h"
#include "engine/text/Format.h"
#include "game/combat/Ability.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/SessionData.h"
#include "game/mission/AllCampData.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/GameMissionBase.h"
#include "game/mission/MissionManager.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/AbilityComboView.h"
#include "game/presentation/DisplayHelpers.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/ModalPresentation.h"
#include "game/presentation/SFXManager.h"
#include "game/presentation/ShaderProps.h"
#include "game/ui/DKButton.h"
#include "game/ui/SafeAreaResizer.h"

using namespace DisplayHelpers;

namespace {

// PopulateRewards has one container for each count from one to this, so raising it also needs
// another holder there.
constexpr int32_t kMaxRewards = 5;
const int kAlphaProperty = engine::Shader::PropertyToID("_Alpha");

// Brings an angle into [0, 360). fmod keeps the sign, so -30 stays -30 and needs the extra turn to
// become 330; 725 becomes 5.
float Wrap360(float angle) {
    angle = std::fmod(angle, 360.0f);
    return angle < 0.0f ? angle + 360.0f : angle;
}

// Returns a rate, not a time: the curve progress per second for a pass of this length, so 0.5 s
// gives 2. Zero or less gives a rate so large that the pass ends in its first step with any real
// frame time.
float Duration(float seconds) { return seconds > 0.0f ? 1.0f / seconds : 1e9f; }

SquadController* LocalSquad() { return SquadsManager::Instance ? SquadsManager::Instance->LocalSquad : nullptr; }

// Null for an empty list, which addWeapon ignores. The integer Range leaves out its upper end, so
// the size itself is a valid bound.
template <class T>
T* RandomEntry(const std::vector<T*>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(list.size())))];
}

// The number of entries in the upgrade data; SetupAbilityWheel compares it with the current level
// plus the upgrades dealt.
int32_t LevelCount(const JackpotModal::AvailableAbilities& candidate) {
    if (candidate.Weapon) return static_cast<int32_t>(candidate.Weapon->UpgradeTree.size());
    if (candidate.Passive) return static_cast<int32_t>(candidate.Passive->Data.size());
    return 0;
}

int32_t CurrentLevel(const JackpotModal::AvailableAbilities& candidate) {
    if (candidate.Weapon) return candidate.Weapon->Level;
    if (candidate.Passive) return candidate.Passive->Level;
    return 0;
}

template <class T>
std::vector<std::optional<T>> Optionals(const std::vector<T>& records) {
    return {records.begin(), records.end()};
}

}  // namespace

bool JackpotModal::AutoPlay() const { return SquadsManager::Instance && SquadsManager::Instance->AutoPlayMode; }

void JackpotModal::PlaySound(Hash32 hash) const {
    if (SFXManager::Instance) SFXManager::Instance->Play(hash);
}

void JackpotModal::ScaleXY(const engine::ObjRef<engine::Transform>& t, float scale) const {
    if (t) t->localScale = {scale, scale, t->localScale.z};
}

// Several states share this one position, so a state that follows another on the curve has to
// restart it or it would begin already finished.
void JackpotModal::StartCurve(float duration) {
    fCurvePos = 0.0f;
    fCurveTimestep = Duration(duration);
}

void JackpotModal::Init(bool bIsGoldWheel) {
    if (Instance) engine::Log::Warning("JackpotModal already exists somewhere...? Replacing the instance");
    // The newest modal takes over the instance; OnClose clears it only if it still points at the
    // closing modal.
    Instance = this;
    if (SquadsManager::Instance) SquadsManager::Instance->AutoPlayToggleDisabled = true;
    BaseHealthAwards.clear();

    // Shuffled before either wheel is set up, because both take their segments from the end of
    // this list and rely on its random order.
    segmentIndicies.clear();
    for (int32_t i = 0; i < NumSegments; ++i) segmentIndicies.push_back(i);
    StaticUtils::RandomizeList(segmentIndicies);

    Show(ExitButtonObj, false);
    Show(TitleContainer, true);
    if (bIsGoldWheel) {
        SetupGoldWheel();
    } else {
        SetupAbilityWheel();
    }
    SetKey(SubtitleText, bIsGoldWheel ? GoldSubtitle : AbilitySubtitle);

    ShowObjectOf(DarkBackground, false);
    if (FrameImage) matInst = FrameImage->CreateMaterialInstance();
    // The pointer images share one material instance, so a single alpha write reaches whichever
    // image is visible. The image index is the blur level, and the wheel starts with image 0.
    if (!PointerImages.empty() && PointerImages.front()) {
        pointerMatInst = PointerImages.front()->CreateMaterialInstance();
        for (const auto& image : PointerImages) {
            if (image) image->material = pointerMatInst;
        }
    }
    if (ShadowImage) shadowMatInst = ShadowImage->CreateMaterialInstance();
    iPointerIdx = 0;
    for (size_t i = 1; i < PointerImages.size(); ++i) ShowObjectOf(PointerImages[i], false);

    if (SpinButtonGroup) SpinButtonGroup->alpha = 0.0f;
    if (SpinButtonTrans) buttonBasePos = SpinButtonTrans->localPosition;
    bFadingOutSpinButton = false;
    fCurvePos = 0.0f;
    fPointerCurvePos = 0.0f;
    curState = State::InitialDelay;
    fDelay = InitialDelay;
    fCurveTimestep = Duration(FrameAppearCurveTime);
    fPointerCurveTimestep = Duration(PointerAppearCurveTime);
    // Nothing of the wheel shows until FrameAppearing scales it up.
    for (const auto* t : {&FrameTrans, &CenterTrans, &PointerTrans, &PointerShadowTrans}) ScaleXY(*t, 0.0f);
    Show(SkipButtonObj, false);
    // Serves twice: as the wait before the automatic spin and, reloaded after that spin starts, as
    // the wait before the automatic close.
    fAutoSpinDelay = DelayBeforeAutoPlaySpin;
    // A copied modal starts afresh: its first spin runs clockwise and it holds no result cards.
    bSpinningClockwise = false;
    bIntroMusicStarted = false;
    bRewardsSetup = false;
    activeRewards = nullptr;

    introStingerHash = Hash32::Compute(IntroStinger);
    modalCloseSFX = Hash32::Compute(ModalClose);
    spinStartSFX = Hash32::Compute(SpinStart);
    spinLandingsSFX.clear();
    for (const std::string& name : SpinLandings) spinLandingsSFX.push_back(Hash32::Compute(name));
    skipSFX = Hash32::Compute(ShowRewards);
    showCardsSFX.clear();
    for (const std::string& name : ShowCards) showCardsSFX.push_back(Hash32::Compute(name));
    PlaySound(Hash32::Compute(ModalOpen));
}

// Needs a list that is not empty. The deal loop takes at most NumSegments entries and the fill
// loop checks before each call.
int32_t JackpotModal::TakeFreeSegment() {
    const int32_t seg = segmentIndicies.back();
    segmentIndicies.pop_back();
    return seg;
}

// Picks the last iNumRewards entries of the shuffled list without removing them, so the picks are
// distinct. The list must still hold all NumSegments entries: the index counts back from
// NumSegments, not from the list's size.
void JackpotModal::LandOnFreeSegments() {
    segmentsLanded.clear();
    for (int32_t i = 0; i < iNumRewards; ++i) {
        segmentsLanded.push_back(segmentIndicies[static_cast<size_t>(NumSegments - 1 - i)]);
    }
}

void JackpotModal::SetupGoldWheel() {
    for (int32_t s = 0; s < NumSegments && static_cast<size_t>(s) < Segments.size(); ++s) {
        JackpotSegment* segment = Segments[static_cast<size_t>(s)].Get();
        if (!segment) continue;
        // The weighted roll picks an amount range, and an icon of the same index. A roll outside
        // the ranges falls back to the fixed amount, so the segment is still filled.
        const int32_t i = StaticUtils::GetWeighedChance(WeightsForGoldAmounts);
        if (i < 0 || static_cast<size_t>(i) >= RangeForGoldAmounts.size()) {
            segment->Init(AmountForFallbackGold, FallbackGoldIcon);
            continue;
        }
        const auto [min, max] = RangeForGoldAmounts[static_cast<size_t>(i)];
        // A range whose ends are equal or reversed gives its minimum.
        const int32_t amount = max > min ? engine::Random::Range(min, max) : min;
        segment->Init(amount, static_cast<size_t>(i) < GoldIcons.size() ? GoldIcons[static_cast<size_t>(i)] : nullptr);
    }
    // The upper end is left out, so this gives 1 to 5.
    iNumRewards = engine::Random::Range(1, kMaxRewards + 1);
    LandOnFreeSegments();
}

void JackpotModal::SetupHealthOrGoldWheel() {
    for (const auto& segment : Segments) {
        if (!segment) continue;
        // The roll is 0 to 99 and 50 to 99 means health, so both outcomes are equally likely.
        if (engine::Random::Range(0, 100) > 49) {
            segment->Init(HealthPercent, HealthIcon);
        } else {
            segment->Init(AmountForFallbackGold, FallbackGoldIcon);
        }
    }
    iNumRewards = engine::Random::Range(1, kMaxRewards + 1);
    LandOnFreeSegments();
}

// Collects what the ability wheel may offer: locked weapons while the squad has room, upgrades of
// weapons held by unlocked members and, in Game mode, the local player's passives. Empty without a
// squad.
std::vector<JackpotModal::AvailableAbilities> JackpotModal::GatherCandidates() const {
    std::vector<AvailableAbilities> out;
    const auto addWeapon = [&out](WeaponAbility* weapon) {
        if (!weapon) return;
        AvailableAbilities candidate;
        candidate.Weapon = weapon;
        candidate.Type = JackpotSegment::Type::WeaponAbility;
        candidate.Sprite = weapon->GetBaseSprite();
        out.push_back(candidate);
    };
    SquadController* squad = LocalSquad();
    if (!squad) return out;

    int32_t unlockedWeapons = 0;
    for (const PlayableChar* member : squad->unlockedChars) {
        if (!member) continue;
        for (const auto& weapon : member->Weapons) {
            if (weapon && !weapon->IsLocked) ++unlockedWeapons;
        }
    }
    const auto lockedMembers = static_cast<int32_t>(squad->GetLockedChars().size());
    // The squad has room for one weapon per member, locked members included, plus one extra. With
    // 2 unlocked members, 1 locked and 2 unlocked weapons, 2 + 1 + 1 - 2 leaves 2 places: one for
    // the locked member's weapon and one for a second weapon. With 3 unlocked weapons the
    // remaining place goes to the locked member and no second weapon is offered.
    const int32_t free =
        static_cast<int32_t>(squad->unlockedChars.size()) + lockedMembers + 1 - unlockedWeapons;
    if (free >= 1) {
        for (PlayableChar* member : squad->GetLockedChars()) {
            if (member) addWeapon(RandomEntry(member->GetLockedWeapons()));
        }
        if (free - lockedMembers >= 1) {
            // The locked weapons of all unlocked members go into one draw, so at most one second
            // weapon becomes a candidate.
            std::vector<WeaponAbility*> secondWeapons;
            for (const PlayableChar* member : squad->unlockedChars) {
                if (!member) continue;
                const std::vector<WeaponAbility*> locked = member->GetLockedWeapons();
                secondWeapons.insert(secondWeapons.end(), locked.begin(), locked.end());
            }
            addWeapon(RandomEntry(secondWeapons));
        }
    }
    for (const PlayableChar* member : squad->unlockedChars) {
        if (!member) continue;
        for (WeaponAbility* weapon : member->GetUpgradeableWeapons()) addWeapon(weapon);
    }
    if (GameManager::Mode == GameManager::GameMode::Game) {
        PlayableChar* leader = SquadsManager::Instance ? SquadsManager::Instance->LocalPlayer.Get() : nullptr;
        if (PassiveAbilitiesManager* passives = leader ? leader->PassiveAbilitiesManager : nullptr) {
            for (PassiveAbility* passive : passives->GetAvailablePassives()) {
                AvailableAbilities candidate;
                candidate.Passive = passive;
                candidate.Type = JackpotSegment::Type::PassiveAbility;
                candidate.Sprite = passive->GetBaseSprite();
                out.push_back(candidate);
            }
        }
    }
    return out;
}

void JackpotModal::SetupAbilityWheel() {
    std::vector<AvailableAbilities> candidates = GatherCandidates();
    // Runs parallel to candidates; an erase from one must be matched in the other or the counts
    // shift to the wrong ability.
    std::vector<int32_t> dealCounts(candidates.size(), 0);
    std::vector<int32_t> placed;
    std::vector<AvailableAbilities> dealt;
    const auto initSegment = [this](int32_t seg, const AvailableAbilities& candidate) {
        JackpotSegment* segment = static_cast<size_t>(seg) < Segments.size() ? Segments[static_cast<size_t>(seg)].Get() : nullptr;
        if (!segment) return;
        if (candidate.Weapon) {
            segment->Init(*candidate.Weapon);
        } else if (candidate.Passive) {
            segment->Init(*candidate.Passive);
        }
    };
    for (int32_t n = 0; n < NumSegments && !candidates.empty(); ++n) {
        const auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(candidates.size())));
        // Counted before the test. An ability at level 1 of 4 is placed at sums 2 and 3; a third
        // pick reaches 4 and removes it from the draw. That pick uses up a round without filling a
        // segment, so fewer than NumSegments may be placed here.
        ++dealCounts[pick];
        // Never deal an ability more upgrades than it has levels left.
        if (dealCounts[pick] + CurrentLevel(candidates[pick]) >= LevelCount(candidates[pick])) {
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
            dealCounts.erase(dealCounts.begin() + static_cast<std::ptrdiff_t>(pick));
            continue;
        }
        const int32_t seg = TakeFreeSegment();
        initSegment(seg, candidates[pick]);
        placed.push_back(seg);
        dealt.push_back(candidates[pick]);
    }
    // Candidates that all sit one level below their last give no segment: nothing is left to
    // upgrade, so the wheel offers health and gold as one without candidates does.
    if (placed.empty()) {
        // No segment was taken on this path, so the index list is still full, as
        // LandOnFreeSegments requires.
        SetupHealthOrGoldWheel();
        return;
    }
    // The upper end is left out of the draw, so 4 placed segments give 1 to 3 rewards and 6 or
    // more give 1 to 5. A single placed segment gives exactly one.
    const int32_t m = std::min(static_cast<int32_t>(placed.size()), kMaxRewards + 1);
    iNumRewards = m <= 1 ? 1 : engine::Random::Range(1, m);
    segmentsLanded.clear();
    // Taken from the back, and ResetForSpin reads this list from the back again, so the spins
    // follow the order of dealing: placed 7, 2, 5 with two rewards gives 5, 2 here, and the
    // pointer lands on 2, then 5.
    for (int32_t i = 0; i < iNumRewards; ++i) segmentsLanded.push_back(placed[placed.size() - 1 - static_cast<size_t>(i)]);
    while (!segmentIndicies.empty()) {
        const int32_t seg = TakeFreeSegment();
        // The leftover segments repeat dealt abilities without counting levels. They are not in
        // segmentsLanded, so the pointer does not choose them and the level limit still holds for
        // the rewards.
        initSegment(seg, dealt[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(dealt.size())))]);
    }
}

void JackpotModal::Start() {
    ModalManager* modals = ModalManager::Instance.Get();
    if (EntireModalRect && modals && modals->SafeAreaResizer) {
        modals->SafeAreaResizer->ManualRefreshRect(EntireModalRect.Get(), ::SafeAreaResizer::AllEdges);
    }
}

void JackpotModal::Update() { FrameStep(engine::Time::unscaledDeltaTime); }

void JackpotModal::FrameStep(float frameDt) {
    // Set before anything else, because the wheel, the blur measurement and the cards all read
    // this field.
    dt = frameDt;
    if (curState != State::Finished) {
        StepWheel();
        if (bFadingOutSpinButton && SpinButtonGroup && SpinButtonGroup->alpha > 0.0f) {
            SpinButtonGroup->alpha = std::max(0.0f, SpinButtonGroup->alpha - 2.0f * dt);
        }
    }
    // The flag is set partway through TransitionToResults, so the cards already step while the
    // wheel is still shrinking.
    if (bRewardsSetup) StepResults();
}

// Turns at constant speed; a clockwise spin lowers the angle. One correction by 360 keeps the
// angle in range as long as a single frame turns less than a full circle.
void JackpotModal::StepFixedSpeed() {
    if (bSpinningClockwise) {
        fBasePointerAngle -= SpinningSpeedPerSec * dt;
        if (fBasePointerAngle <= 0.0f) fBasePointerAngle += 360.0f;
    } else {
        fBasePointerAngle += SpinningSpeedPerSec * dt;
        if (fBasePointerAngle >= 360.0f) fBasePointerAngle -= 360.0f;
    }
    SetPointerAngleAndBlur(fBasePointerAngle);
}

void JackpotModal::StepWheel() {
    for (size_t i = 0; i < Segments.size() && i < segmentFills.size(); ++i) {
        if (Segments[i]) Segments[i]->FrameUpdate(dt, segmentFills[i]);
    }
    if (matInst) matInst->SetFloatArray(ShaderProps::JackpotWheelFills, segmentFills);

    switch (curState) {
        case State::None:
            // Auto play presses the button itself once the delay runs out. The timer is then
            // loaded with the wait that StepResults uses before closing.
            if (AutoPlay()) {
                fAutoSpinDelay -= dt;
                if (fAutoSpinDelay <= 0.0f) {
                    OnSpinPressed();
                    fAutoSpinDelay = DelayBeforeAutoPlayExit;
                }
            }
            break;
        case State::InitialDelay:
            fDelay -= dt;
            if (fDelay <= 0.0f) curState = State::FrameAppearing;
            break;
        case State::FrameAppearing: {
            AdvanceCurve();
            // This branch runs again each frame while the pointer is still appearing, hence the
            // flag that starts the music once.
            if (fCurvePos >= 1.0f) {
                fCurvePos = 1.0f;
                if (!bIntroMusicStarted) {
                    bIntroMusicStarted = true;
                    PlaySound(introStingerHash);
                    if (SFXManager::Instance) SFXManager::Instance->PlayMusic(CommonAudio::MusicEnums::JackpotIntroLoop);
                }
            }
            ScaleXY(FrameTrans, FrameAppearCurve.Evaluate(fCurvePos));
            ScaleXY(CenterTrans, CenterAppearCurve.Evaluate(fCurvePos));
            // The pointer starts when the frame is just past 55% of its curve, and its own curve
            // ends the state. With a frame time of 1 s the pointer needs at least about 0.45 s, or
            // the state ends before the frame reaches full size.
            if (fCurvePos > 0.55f) {
                fPointerCurvePos += fPointerCurveTimestep * dt;
                if (fPointerCurvePos >= 1.0f) {
                    fPointerCurvePos = 1.0f;
                    curState = State::None;
                }
                const float scale = PointerAppearCurve.Evaluate(fPointerCurvePos);
                pointerScaleVec = {scale, scale, 1.0f};
                ScaleXY(PointerTrans, scale);
                ScaleXY(PointerShadowTrans, scale);
                // The button slides from its offset to the position saved in Init while it fades
                // in. Under auto play it keeps the alpha of 0 that Init gave it.
                if (!AutoPlay()) {
                    const float move = std::clamp(ButtonMoveCurve.Evaluate(fPointerCurvePos), 0.0f, 1.0f);
                    buttonPos = buttonBasePos + engine::Vector3{0.0f, ButtonStartOffs * (1.0f - move), 0.0f};
                    if (SpinButtonTrans) SpinButtonTrans->localPosition = buttonPos;
                    if (SpinButtonGroup) SpinButtonGroup->alpha = fPointerCurvePos;
                }
            }
            break;
        }
        case State::Drawback: {
            AdvanceCurve();
            // The pull goes against the coming spin, so it is added for a clockwise one. It is
            // measured from a base that stays fixed during the state: base 350 with a pull of 20
            // shows 10. The base moves to the reached angle when the state ends, so Accel
            // continues without a jump.
            const float pull = DrawbackCurve.Evaluate(std::min(1.0f, fCurvePos)) * DrawbackAngle;
            SetPointerAngleAndBlur(Wrap360(bSpinningClockwise ? fBasePointerAngle + pull : fBasePointerAngle - pull));
            if (fCurvePos >= 1.0f) {
                curState = State::Accel;
                StartCurve(AccelTime);
                fBasePointerAngle = fCurPointerAngle;
            }
            break;
        }
        case State::Accel: {
            AdvanceCurve();
            const float turn = AccelCurve.Evaluate(std::min(1.0f, fCurvePos)) * AccelAngle;
            SetPointerAngleAndBlur(Wrap360(bSpinningClockwise ? fBasePointerAngle - turn : fBasePointerAngle + turn));
            if (fCurvePos >= 1.0f) {
                curState = State::Spinning;
                fDelay = SpinTime;
                fBasePointerAngle = fCurPointerAngle;
                // The constant speed takes over in this same frame, from the base just stored.
                StepFixedSpeed();
            }
            break;
        }
        case State::Spinning: {
            StepFixedSpeed();
            fDelay -= dt;
            if (fDelay > 0.0f) break;
            // Works out how far the pointer still has to turn in the spin's direction. Clockwise
            // at 40 with a target of 250, the target becomes -110 and the distance 150. This stays
            // in a local because it is worked out afresh each frame; storing it early would shift
            // the target again and again.
            float target = fTargetAngle;
            if (bSpinningClockwise) {
                if (fCurPointerAngle <= fTargetAngle) target = fTargetAngle - 360.0f;
            } else if (fCurPointerAngle >= fTargetAngle) {
                target = fTargetAngle + 360.0f;
            }
            const float distance = bSpinningClockwise ? fCurPointerAngle - target : target - fCurPointerAngle;
            // Braking waits for a distance between 100 and 200 degrees, so a spin may run past
            // SpinTime. The window has to be wider than one frame's turn, or the pointer can step
            // over it and needs another lap: 900 degrees a second at 30 fps is 30 a frame.
            if (distance > 100.0f && distance < 200.0f) {
                fTargetAngle = target;
                curState = State::Decel;
                StartCurve(DecelTime);
                fStartAngle = fCurPointerAngle;
            }
            break;
        }
        case State::Decel: {
            AdvanceCurve();
            // Interpolates towards a target that may lie below 0 or above 360, which keeps the
            // movement in one direction.
            if (fCurvePos < 1.0f) {
                const float k = std::clamp(DecelCurve.Evaluate(fCurvePos), 0.0f, 1.0f);
                SetPointerAngleAndBlur(fStartAngle + (fTargetAngle - fStartAngle) * k);
                break;
            }
            // Both angles are wrapped before they are compared. If a clockwise spin stops at 350
            // and the centre is at 20, the target becomes 380 and the pointer moves 30 degrees on
            // instead of 330 back through the wheel.
            fCurPointerAngle = Wrap360(fCurPointerAngle);
            fStartAngle = fCurPointerAngle;
            fTargetAngle = Wrap360(SegmentCenterAngle(iTargetSeg));
            // The settle runs back against the spin.
            if (bSpinningClockwise && fCurPointerAngle > fTargetAngle) fTargetAngle += 360.0f;
            if (!bSpinningClockwise && fCurPointerAngle < fTargetAngle) fTargetAngle -= 360.0f;
            curState = State::Correct;
            StartCurve(CorrectTime);
            if (static_cast<size_t>(iSpinLandSFXIdx) < spinLandingsSFX.size()) {
                PlaySound(spinLandingsSFX[static_cast<size_t>(iSpinLandSFXIdx)]);
            }
            ++iSpinLandSFXIdx;
            break;
        }
        case State::Correct: {
            AdvanceCurve();
            const float k = std::clamp(CorrectCurve.Evaluate(std::min(1.0f, fCurvePos)), 0.0f, 1.0f);
            SetPointerAngleAndBlur(fStartAngle + (fTargetAngle - fStartAngle) * k);
            // The segment lights up a tenth of the way into the settle, once per spin. This also
            // restarts the centre's pulse, which runs below the switch because it may outlast this
            // state.
            if (fCurvePos >= 0.1f && !bSegmentTriggered) {
                bSegmentTriggered = true;
                if (static_cast<size_t>(iTargetSeg) < Segments.size() && Segments[static_cast<size_t>(iTargetSeg)]) {
                    Segments[static_cast<size_t>(iTargetSeg)]->Activate();
                }
                fCenterCurvePos = 0.0f;
                fCenterCurveTimestep = Duration(CenterAnimTime);
            }
            if (fCurvePos >= 1.0f) {
                // Kept in [0, 360) for the next spin's pull.
                fCurPointerAngle = Wrap360(fCurPointerAngle);
                curState = State::DelayBeforeNextSpin;
                fDelay = DelayBetweenSpins;
            }
            break;
        }
        case State::DelayBeforeNextSpin:
            fDelay -= dt;
            if (fDelay > 0.0f) break;
            // Counts finished spins; the first spin has number 0, so the results follow once the
            // count reaches iNumRewards.
            ++iCurSpinNum;
            if (iCurSpinNum < iNumRewards) {
                ResetForSpin();
            } else {
                curState = State::TransitionToResults;
                StartCurve(CenterScaleOutTime);
                if (SFXManager::Instance) SFXManager::Instance->PlayMusic(CommonAudio::MusicEnums::JackpotEnd);
            }
            break;
        case State::TransitionToResults: {
            AdvanceCurve();
            // ActivateBackgroundTime is a fraction of the curve, not seconds. bRewardsSetup keeps
            // the cards from being filled again in the following frames.
            if (fCurvePos >= ActivateBackgroundTime && !bRewardsSetup) {
                ShowObjectOf(DarkBackground, true);
                Show(TitleContainer, false);
                if (SpinButtonTrans) SpinButtonTrans->gameObject()->SetActive(false);
                PopulateRewards();
            }
            const float p = std::min(1.0f, fCurvePos);
            ScaleXY(CenterTrans, CenterScaleOutCurve.Evaluate(p));
            // The pointer is gone halfway through: at 0.25 it has scale 0.5, from 0.5 on it has 0.
            const float pointer = p < 0.5f ? 1.0f - 2.0f * p : 0.0f;
            ScaleXY(PointerTrans, pointer);
            ScaleXY(PointerShadowTrans, pointer);
            if (fCurvePos >= 1.0f) {
                // Forced to zero, since the curve need not end there.
                ScaleXY(CenterTrans, 0.0f);
                curState = State::Finished;
            }
            break;
        }
        case State::Finished: break;
    }

    // The pulse adds to a scale of 1. It is left out during the transition, which scales the same
    // centre and would otherwise be overwritten.
    if (curState != State::TransitionToResults && curState != State::Finished && bSegmentTriggered &&
        fCenterCurvePos < 1.0f) {
        fCenterCurvePos = std::min(1.0f, fCenterCurvePos + fCenterCurveTimestep * dt);
        const float scale = 1.0f + CenterAnimCurve.Evaluate(fCenterCurvePos) * CenterAnimScaleSize;
        centerScaleVec = {scale, scale, 1.0f};
        ScaleXY(CenterTrans, scale);
    }
}

// Prepares the spin numbered iCurSpinNum, which must be below the number of landed segments. The
// direction is flipped before it is used, so spins alternate.
void JackpotModal::ResetForSpin() {
    curState = State::Drawback;
    StartCurve(DrawbackTime);
    bSpinningClockwise = !bSpinningClockwise;
    // The pull starts where the last spin settled.
    fBasePointerAngle = fCurPointerAngle;
    iTargetSeg = segmentsLanded[segmentsLanded.size() - 1 - static_cast<size_t>(iCurSpinNum)];
    const float r = engine::Random::Range(-0.25f, 0.25f);
    // Aims off the segment's centre by an amount that varies with r, leaving Correct a way to
    // settle back. With a segment size of 30, segment 2 and r 0, clockwise gives 300 - 45 = 255
    // and the other direction 300 + 15 = 315. The result is brought back into range: segment 11
    // clockwise gives 30 - 45 = -15, so 345.
    fTargetAngle = 360.0f - fSegSize * static_cast<float>(iTargetSeg);
    if (bSpinningClockwise) {
        fTargetAngle -= (1.5f + r) * fSegSize;
        if (fTargetAngle < 0.0f) fTargetAngle += 360.0f;
    } else {
        fTargetAngle += (0.5f + r) * fSegSize;
        if (fTargetAngle >= 360.0f) fTargetAngle -= 360.0f;
    }
    bSegmentTriggered = false;
}

void JackpotModal::OnSpinPressed() {
    // Ignores a press while the wheel is appearing or already spinning, which would restart the
    // run.
    if (curState != State::None) return;
    Show(SkipButtonObj, true);
    segmentFills.fill(0.0f);
    iCurSpinNum = 0;
    // Starts so that the last landing gets the last sound: 5 sounds and 2 rewards start at 3 and
    // play 3 and 4. With more rewards than sounds it starts at 0 and the later landings are
    // silent.
    iSpinLandSFXIdx = std::max(0, static_cast<int32_t>(spinLandingsSFX.size()) - iNumRewards);
    ResetForSpin();
    if (SpinButton) SpinButton->Interactable = false;
    bFadingOutSpinButton = true;
    PlaySound(spinStartSFX);
    if (SFXManager::Instance) SFXManager::Instance->PlayMusic(CommonAudio::MusicEnums::JackpotMidLoop);
}

// Sets the pointer and its shadow and picks the blur image from the speed since the previous call.
// The turn is measured between rotations, so going from 350 to 10 counts as 20 degrees, not 340.
// Ten degrees in a sixtieth of a second is 600 a second, which is level 1.
void JackpotModal::SetPointerAngleAndBlur(float angle) {
    fCurPointerAngle = angle;
    const engine::Quaternion rotation = engine::Quaternion::AngleAxis(angle, engine::Vector3::forward);
    if (PointerTrans) PointerTrans->localRotation = rotation;
    if (PointerShadowTrans) PointerShadowTrans->localRotation = rotation;
    // The absolute value is needed because a quaternion and its negative describe the same
    // rotation. Very small turns count as none.
    const float dot = std::fabs(engine::Quaternion::Dot(quat, rotation));
    const float turned = dot > 0.999999f ? 0.0f : 2.0f * std::acos(std::min(1.0f, dot)) * engine::Mathf::Rad2Deg;
    quat = rotation;
    const float speed = dt > 0.0f ? turned / dt : 0.0f;
    int32_t level = 0;
    float alpha = 1.0f;
    if (speed > 1000.0f) {
        level = 3;
        alpha = 0.35f;
    } else if (speed > 700.0f) {
        level = 2;
        alpha = 0.6f;
    } else if (speed > 300.0f) {
        level = 1;
        alpha = 0.85f;
    }
    // The images and alphas change only with the level, so a steady speed costs no further
    // updates.
    if (level == iPointerIdx) return;
    if (static_cast<size_t>(iPointerIdx) < PointerImages.size()) ShowObjectOf(PointerImages[static_cast<size_t>(iPointerIdx)], false);
    if (static_cast<size_t>(level) < PointerImages.size()) ShowObjectOf(PointerImages[static_cast<size_t>(level)], true);
    iPointerIdx = level;
    if (pointerMatInst) pointerMatInst->SetFloat(kAlphaProperty, alpha);
    // The shadow fades as the blur grows: 0.75, 0.5, 0.25 and 0 for levels 0 to 3.
    if (shadowMatInst) shadowMatInst->SetFloat(kAlphaProperty, std::max(0.0f, 0.75f - 0.25f * static_cast<float>(level)));
}

void JackpotModal::OnSkipPressed() {
    // Once the transition runs, a second skip would restart its curve.
    if (curState == State::TransitionToResults || curState == State::Finished) return;
    Show(SkipButtonObj, false);
    // Goes through all landed segments, those already reached as well as those still to come, so
    // the wheel shows the complete result.
    for (int32_t seg : segmentsLanded) {
        if (static_cast<size_t>(seg) < Segments.size() && Segments[static_cast<size_t>(seg)]) {
            Segments[static_cast<size_t>(seg)]->SkipActivated();
        }
        segmentFills[static_cast<size_t>(seg)] = 1.0f;
    }
    curState = State::TransitionToResults;
    StartCurve(CenterScaleOutTime);
    PlaySound(skipSFX);
}

// Shows the container made for this number of rewards and hands each landed segment a card to
// fill. An unexpected count leaves activeRewards null; StepResults then has nothing to wait for
// and the modal can still be closed.
void JackpotModal::PopulateRewards() {
    const std::array<std::pair<engine::ObjRef<engine::Object>*, std::vector<engine::ObjRef<AbilityComboView>>*>, kMaxRewards>
        holders = {{{&OneRewardContainer, &OneReward},
                    {&TwoRewardsContainer, &TwoRewards},
                    {&ThreeRewardsContainer, &ThreeRewards},
                    {&FourRewardsContainer, &FourRewards},
                    {&FiveRewardsContainer, &FiveRewards}}};
    activeRewards = nullptr;
    if (iNumRewards >= 1 && iNumRewards <= kMaxRewards) {
        const auto& holder = holders[static_cast<size_t>(iNumRewards - 1)];
        Show(*holder.first, true);
        activeRewards = holder.second;
    } else {
        engine::Log::Error("INVALID NUMBER OF REWARDS IN JackpotModal ({0})", iNumRewards);
    }
    if (activeRewards) {
        for (size_t i = 0; i < activeRewards->size() && i < segmentsLanded.size(); ++i) {
            AbilityComboView* card = (*activeRewards)[i].Get();
            const auto seg = static_cast<size_t>(segmentsLanded[i]);
            if (!card || seg >= Segments.size() || !Segments[seg]) continue;
            // Staggers the cards: with an initial delay of 0.5 and 0.2 between them, the third
            // starts at 0.9. A card without a sound of its own gets an empty hash.
            const float delay = InitialRewardDelay + static_cast<float>(i) * DelayBetweenRewards;
            Segments[seg]->PopulateReward(*card, delay, i < showCardsSFX.size() ? showCardsSFX[i] : Hash32());
        }
    }
    bRewardsSetup = true;
}

void JackpotModal::StepResults() {
    bool done = true;
    if (activeRewards) {
        // No early exit when a card is unfinished: each card has to be stepped in each frame, or
        // the later ones would wait for the earlier ones.
        for (const auto& card : *activeRewards) {
            if (card && !card->FrameUpdate(dt)) done = false;
        }
    }
    if (!done) return;
    if (AutoPlay()) {
        fAutoSpinDelay -= dt;
        if (fAutoSpinDelay <= 0.0f) OnClose();
        return;
    }
    // The exit button doubles as the marker that the results were reported, so the event is sent
    // once although this runs each frame.
    if (ExitButtonObj && !ExitButtonObj->activeSelf()) {
        Show(ExitButtonObj, true);
        ProcessAnalytics();
    }
}

// Describes the rewards and the state of the mission. Missing managers, campaign or mission give
// zeros or empty lists, so the event can still be sent.
void JackpotModal::ProcessAnalytics() const {
    AnalyticsWrapper event("JackpotSpin");
    for (size_t i = 0; i < static_cast<size_t>(std::max(0, iNumRewards)) && i < segmentsLanded.size(); ++i) {
        const auto seg = static_cast<size_t>(segmentsLanded[i]);
        if (seg < Segments.size() && Segments[seg]) event.AddParameters(engine::Format("jackpotReward{0}", i), Segments[seg]->ToString());
    }
    const auto& campaign = SessionData::CampaignData;
    const float clock = MissionManager::CurMission ? MissionManager::CurMission->CurMissionTime : 0.0f;
    const SquadController* squad = LocalSquad();
    PlayableChar* leader = SquadsManager::Instance ? SquadsManager::Instance->LocalPlayer.Get() : nullptr;
    PassiveAbilitiesManager* passives = leader ? leader->PassiveAbilitiesManager : nullptr;
    event.AddParameters("campaignType", campaign ? static_cast<int32_t>(campaign->ProtoCampaignType()) : 0)
        .AddParameters("campaign", campaign ? campaign->CampIndex() : 0)
        .AddParameters("mission", SessionData::Int("MissionKey"))
        .AddParameters("gameClock", static_cast<int32_t>(clock))
        .AddParameters("attemptNumber", MissionManager::GetAttempts(false))
        .AddParameters("kills", SquadsManager::Instance ? SquadsManager::Instance->GetTotalPlayersKills() : 0)
        .AddParameters("xpCollected", squad ? squad->CurXP : 0)
        .AddRoster(SessionData::MissionCharData)
        .AddAbilities(Optionals(SquadsManager::Instance ? SquadsManager::Instance->GetAllUnlockedWeaponAbilityData(false, false)
                                                        : std::vector<AbilityData>{}))
        .AddPassives(Optionals(passives ? passives->GetUnlockedPassiveAbilityData() : std::vector<AbilityData>{}))
        .Send();
}

void JackpotModal::OnClose() {
    // Under auto play the expired timer calls this again in each later step, and a button press
    // may come on top; the health awards must be paid once.
    if (bClosing) return;
    if (SquadsManager::Instance) SquadsManager::Instance->AutoPlayToggleDisabled = false;
    bClosing = true;
    PlaySound(modalCloseSFX);
    if (SFXManager::Instance) SFXManager::Instance->PlayMusic(CommonAudio::MusicEnums::Combat);
    // Health awards are held back until the modal closes and go to the base in Defense mode.
    if (GameManager::Mode == GameManager::GameMode::Defense && DefenseSceneManager::Instance) {
        for (float fraction : BaseHealthAwards) DefenseSceneManager::Instance->BaseGiveHealth(fraction);
    }
    // A newer modal may have taken over the instance, which must then stay.
    if (Instance.Get() == this) Instance = nullptr;
    if (ModalManager::Instance) ModalManager::Instance->CloseInstantly(this);
    // The presenter removes the modal if there is one; without it the modal hides and destroys its
    // own object.
    if (modalPresenter) {
        modalPresenter->DisappearInstantly();
    } else {
        gameObject()->SetActive(false);
        engine::Destroy(gameObject());
    }
}

// Points a copied modal at its own children; a new designer reference has to be added here, or the
// copy would keep driving the source's objects. activeRewards is not remapped because Init clears
// it and PopulateRewards points it at the modal's own lists.
void JackpotModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    for (auto* holder : {&OneRewardContainer, &TwoRewardsContainer, &ThreeRewardsContainer, &FourRewardsContainer,
                         &FiveRewardsContainer, &ExitButtonObj, &SkipButtonObj, &TitleContainer}) {
        map.Remap(*holder);
    }
    for (auto* cards : {&OneReward, &TwoRewards, &ThreeRewards, &FourRewards, &FiveRewards}) {
        for (auto& card : *cards) map.Remap(card);
    }
    map.Remap(EntireModalRect);
    map.Remap(FrameImage);
    for (auto* t : {&FrameTrans, &CenterTrans, &PointerTrans, &PointerShadowTrans, &SpinButtonTrans}) map.Remap(*t);
    for (auto& image : PointerImages) map.Remap(image);
    map.Remap(ShadowImage);
    map.Remap(SpinButtonGroup);
    map.Remap(SpinButton);
    map.Remap(DarkBackground);
    for (auto& segment : Segments) map.Remap(segment);
    map.Remap(SubtitleText);
}
