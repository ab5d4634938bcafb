#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

class MapBase;
class PlayableChar;

// Base of the components that drive a squad member. Every member carries one of each kind; its
// control type picks the one whose frame step runs.
class ControlBase : public engine::Component {
public:
    // Sets each flag when the member's position (with height), visuals or shadow changed, so the
    // squad queues the transform writes.
    virtual void FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) = 0;
    virtual void AwakeInit(PlayableChar* inOwner) { owner = inOwner; }
    virtual void Shutdown() {}
    // Runs whenever the member switches to this controller.
    virtual void ResetObj() {}
    // The formation slot from the squad; only the controllers that follow a leader keep it.
    virtual void SetOffset(engine::Vector2 offset) { (void)offset; }

    PlayableChar* Owner() const { return owner; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;
    // The member has just died: its weapons learn it, its death animation plays (or its animation
    // stops) and its death effect plays where it fell.
    void PlayDeath();
    void ShowHealthBar(bool show);
    // The member's death animation is still playing.
    bool DeathPlaying() const;
    // One frame of a runner member's fall back to the ground while it is in the air; true when it
    // was in the air.
    bool FallUnderGravity(float& heightVel, bool& shadowUpdated);
    // The current map when it walls the squad in.
    static const MapBase* WalledMap();
    // `p` moved inside the map's walls by the owner's radius, on the sides the owner heads for.
    engine::Vector2 InsideMap(const MapBase& map, engine::Vector2 p) const;

    PlayableChar* owner = nullptr;
    float dt = 0.0f;
};
