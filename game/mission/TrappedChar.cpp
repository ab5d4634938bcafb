/*
 * Holds a trapped character in the tutorial until the local player's character touches it, then
 * frees it once. Awake prepares animations and hashes, Start sets up the map limit, camera pan and
 * speech bubble, and Update tests the distance each frame. Free adds the character to the squad
 * and then undoes or moves on what Start set up: map limits, bubble and tutorial enemies. Managers
 * are looked up at each use and skipped when absent.
 */
#include "game/mission/TrappedChar.h"

#include <cstdint>

#include "engine/core/CloneMap.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/AnalyticsStrings.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/MissionManager.h"
#include "game/mission/TutorialMap.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/SFXManager.h"
#include "game/presentation/TutorialSpeechBubble.h"
#include "game/presentation/VFXManager.h"

namespace {

// Null when there is no map manager or no current map; callers test for it.
MapBase* CurrentMap() {
    const MapManager* maps = MapManager::Instance.Get();
    return maps ? maps->CurMap.Get() : nullptr;
}

TutorialSpeechBubble* Bubble() {
    const GameHUD* hud = GameHUD::Instance.Get();
    return hud ? hud->TutorialSpeechBubble : nullptr;
}

}  // namespace

void TrappedChar::Awake() {
    CharAnim = AnimBase::OwnCopy(CharAnim);
    FireAnim = AnimBase::OwnCopy(FireAnim);
    // Hashed once here; Free uses it to tell the squad which character to add.
    NameHash = Hash32::Compute(CharInternalIdentifier);
    FreeVFX.Init();
    bHasFreeSFX = !FreeSFX.empty();
    if (bHasFreeSFX) freeAudioHash = Hash32::Compute(FreeSFX);
}

void TrappedChar::Start() {
    if (CharAnim && TheRenderer) CharAnim->Play(TheRenderer, true);
    const engine::Vector3 own = transform()->position();
    // The position is taken once, and the touch test, the squad spawn and the effect all use it,
    // so moving the object later does not move the rescue point.
    pos = engine::Vector2(own.x, own.y);
    const SquadsManager* squads = SquadsManager::Instance.Get();
    player = squads ? squads->LocalPlayer.Get() : nullptr;
    if (MapBase* map = CurrentMap()) map->SetTopMapBoundary(true, TopPlayerBoundaryTransform, TopMapLimit);
    if (const GameManager* gm = GameManager::Instance.Get(); gm && gm->GameCam) gm->GameCam->StartTutorialPan(own);
    if (TutorialSpeechBubble* bubble = Bubble()) {
        bubble->SetTrappedChar(this);
        bubble->Init();
        bubble->Enable();
    }
    if (FireAnim && FireRenderer) FireAnim->Play(FireRenderer, true);
}

void TrappedChar::Update() {
    const PlayableChar* leader = player.Get();
    // Without a player or a collider the character simply stays trapped.
    if (!leader || !Collider) return;
    // The two circles must overlap: with radii 1.5 and 0.5, a distance of 1.9 frees the character
    // and exactly 2.0 does not.
    if ((leader->Pos - pos).magnitude() < Collider->radius() + leader->ColliderRadius) Free();
}

void TrappedChar::Free() {
    // Relies on Update having just found the player; any other caller must make sure of that
    // first, as it is not tested here.
    PlayableChar* leader = player.Get();
    if (leader->Squad) {
        PlayableChar* freed = leader->Squad->FreeSquadCharacter(NameHash, pos);
        // The bubble moves to the new squad member, since this object is about to be switched off.
        // When the squad returns none, the bubble keeps its old target.
        if (TutorialSpeechBubble* bubble = Bubble(); bubble && freed) bubble->SetTrappedChar(freed);
    }
    if (FreeVFX.Valid)
        if (VFXManager* effects = VFXManager::Instance.Get()) effects->Play(pos.x, pos.y, FreeVFX);
    if (bHasFreeSFX)
        if (SFXManager* sounds = SFXManager::Instance.Get()) sounds->Play(freeAudioHash);
    // No more frames: the rescue happens once.
    gameObject()->SetActive(false);
    // Kept for the tutorial map test further down. The call lifts the top limit that Start placed.
    MapBase* map = CurrentMap();
    if (map) map->SetTopMapBoundary(false, nullptr, 0.0f);
    if (MissionManager* missions = MissionManager::Instance.Get()) missions->SendTutorialTrigger();
    if (TutorialSpeechBubble* bubble = Bubble()) bubble->Disable();
    if (EnemyManager* enemies = EnemyManager::Instance.Get()) enemies->ConvertTutorialZombiesToRegular();
    // A null map or one of another kind fails the cast and keeps its bounds; only the tutorial map
    // opens up its lower area.
    if (auto* tutorialMap = dynamic_cast<TutorialMap*>(map)) {
        tutorialMap->CurBottomBoundary = tutorialMap->BottomBoundaryAfterRescue;
        tutorialMap->CurMapMinY = tutorialMap->AfterRescueMapMinY;
    }
    // Zero when no mission is running. The cast below drops the fraction, so 12.9 is sent as 12.
    const float clock = MissionManager::CurMission ? MissionManager::CurMission->CurMissionTime : 0.0f;
    AnalyticsWrapper(AnalyticsStrings::TutorialStep)
        .AddParameters(AnalyticsStrings::TutorialFreeSecondCharacter, "true")
        .AddParameters(AnalyticsStrings::TutorialStepAttribute, AnalyticsStrings::TutorialFreeSecondCharacter)
        .AddParameters(AnalyticsStrings::GameClockAttribute, static_cast<int32_t>(clock))
        .SetOneTime()
        .Send();
}

// Points a clone's references at its own parts; a reference added to the class and left out here
// would keep pointing at the source's. The player is not listed because Start looks it up.
void TrappedChar::RemapReferences(const engine::CloneMap& map) {
    map.Remap(TheRenderer);
    map.Remap(FireRenderer);
    map.Remap(Collider);
    map.Remap(TopPlayerBoundaryTransform);
    map.Remap(SpeechBubblePos);
}
