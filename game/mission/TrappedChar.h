#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Vector2.h"
#include "game/mission/Hash32.h"
#include "game/presentation/VFXData.h"

namespace engine {
class CircleCollider2D;
class SpriteRenderer;
}  // namespace engine
class AnimBase;
class PlayableChar;

// The tutorial's captive: a second playable character standing in a burning trap at the top of
// the tutorial map. While it waits it holds the squad and the camera below it and the tutorial
// bubble points at it; when the squad leader touches it, it joins the squad, the map opens
// further down and the tutorial moves on. Driven by its own engine hooks.
class TrappedChar : public engine::Cloneable<TrappedChar> {
public:
    // Designer data.
    std::string CharInternalIdentifier;  // the trapped character's designer name
    VFXData FreeVFX;
    std::string FreeSFX;      // empty: no sound
    float TopMapLimit = 0.0f;  // the highest camera y while the character is trapped
    std::shared_ptr<AnimBase> FireAnim;  // replaced by its own copy
    std::shared_ptr<AnimBase> CharAnim;  // replaced by its own copy
    engine::SpriteRenderer* TheRenderer = nullptr;
    engine::SpriteRenderer* FireRenderer = nullptr;
    engine::CircleCollider2D* Collider = nullptr;  // its radius is the touch distance
    engine::Transform* TopPlayerBoundaryTransform = nullptr;
    // Where the tutorial speech bubble points.
    engine::Transform* SpeechBubblePos = nullptr;

    engine::ObjRef<PlayableChar> player;
    engine::Vector2 pos;
    Hash32 NameHash;
    Hash32 freeAudioHash;
    bool bHasFreeSFX = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Free();
};
