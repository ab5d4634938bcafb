#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/combat/WeaponBase.h"
#include "game/presentation/VFXData.h"

namespace engine {
class Collider2D;
}
class DiskObj;

// A ring of disks that fades in around its owner, spins for a while, fades out and rests. A disk
// that touches an enemy hurts it; a non-piercing disk is used up by a hit until the next round.
// Disks may also stop enemy rounds.
class SpinningDisks : public engine::Cloneable<SpinningDisks, WeaponBase> {
public:
    enum class State : int32_t { Appearing = 0, Spinning = 1, Disappearing = 2, Cooldown = 3 };
    static constexpr int32_t MaxHits = 128;
    // The wait before the first appearance, and after the owner comes back.
    static constexpr float StartWaitTime = 0.5f;

    // Designer data.
    float DisksActiveTime = 2.0f;
    float CooldownTime = 1.0f;
    float StartingAngleForFirstDisk = 0.0f;  // degrees
    float DisksRadius = 0.25f;
    float DisksScale = 0.15f;
    float DiskSpinSpeedPerSec = 50.0f;       // degrees, each disk about itself
    float DisksRotationSpeedPerSec = 50.0f;  // degrees, the ring about the owner
    bool ResetSpinAngleOnCooldown = false;
    bool StartingAngleFacesClosestEnemy = false;
    float FadeInTime = 0.25f;
    float FadeOutTime = 0.25f;
    engine::Transform* DisksContainer = nullptr;
    std::vector<DiskObj*> Disks;
    VFXData ProjectileExplodeVFX;

    void PoolCreationInit(Character* owner) override;
    void Init() override;
    void FrameUpdate(float inDt) override;
    void LateFrameUpdate() override;
    void SetActive(bool active) override;
    void OwnerChangedState(bool ownerAlive) override;

    State CurState() const { return curState; }
    float WaitTime() const { return fWaitTime; }
    float Alpha() const { return fAlpha; }
    float MainRingAngle() const { return fMainRingAngle; }
    float TotalWeaponCollisionRadius() const { return fTotalWeaponCollisionRadius; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

    void Spin();
    void SetDisksActive(bool active);
    void SetDisksAlpha();
    void StartCooldown(float wait);
    // The wait is over: the ring appears.
    void Appear();
    // The disks against enemies (Game mode) or the other squad (Arena mode), and their rounds.
    void CheckCollisions();
    // The damage of one disk; true when it struck.
    bool HitEnemy(const DiskObj& disk, const engine::Collider2D& hit);
    bool HitMember(const DiskObj& disk, const engine::Collider2D& hit);
    bool IsOtherSquadsRound(const engine::Collider2D& hit) const;
    // The first shown disk touching the collider; none touching leaves `anyShown` telling whether
    // a disk is still shown at all.
    DiskObj* TouchingDisk(const engine::Collider2D& hit, bool& anyShown) const;
    float HitPercent(const DiskObj& disk) const;
    // An enemy round touched by `disk`: it goes back to its pool.
    void StopRound(DiskObj& disk, const engine::Collider2D& hit);

    std::array<engine::Collider2D*, MaxHits> hits{};
    float fMainRingAngle = 0.0f;
    float fDiskAngle = 0.0f;
    State curState = State::Cooldown;
    float fAlpha = 0.0f;
    float fFadeInTimestep = 0.0f;
    float fFadeOutTimestep = 0.0f;
    float fWaitTime = 0.0f;
    bool bActive = false;
    bool bDoAnyDisksStopIncomingRounds = false;
    float fTotalWeaponCollisionRadius = 0.0f;
};
