#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ObjRef.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

// A flip-book animation: a designer asset holding the frames and the rule for how long each one
// stays. The run-time state lives in the asset, so every user plays its own copy, made with
// `Instantiate` and set up once with `InstantiateInit`. A copy is stepped either by the
// `AnimManager` (when played with the manager flag) or by its owner through `LateFrameUpdate`.
//
// Copies are held by `std::shared_ptr`: the manager keeps the animations it steps alive, so an
// animation that is not held that way is never handed to it.
class AnimBase : public std::enable_shared_from_this<AnimBase> {
public:
    struct MetaData {
        bool FlipX = false;
        bool FlipY = false;
    };
    using TriggerCallback = std::function<void(int)>;

    AnimBase() = default;
    AnimBase(const AnimBase&) = default;
    AnimBase& operator=(const AnimBase&) = delete;
    virtual ~AnimBase() = default;

    // A private copy of this asset for one user.
    virtual std::shared_ptr<AnimBase> Instantiate() const { return std::make_shared<AnimBase>(*this); }

    // Designer data. A null frame is blank: while it shows, the target is hidden. The metadata,
    // when it has entries, has one for every frame.
    bool Looping = false;
    std::vector<engine::SpritePtr> Frames;
    std::vector<MetaData> FrameMetaData;
    // Stepped also while a modal pauses the game (animations on modals and overlays).
    bool IsAnytimeAnim = false;

    bool IsPlaying = false;
    bool IsPaused = false;

    virtual void InstantiateInit(TriggerCallback trigger = {});
    // One owner's set-up copy of `asset`, or null without one.
    static std::shared_ptr<AnimBase> OwnCopy(const std::shared_ptr<AnimBase>& asset, TriggerCallback trigger = {});
    // Resets an animation for reuse.
    virtual void Init(TriggerCallback trigger = {});
    // One step of `dt` seconds: at most one frame is advanced. `frameUpdated` tells whether a new
    // frame shows; the result is true when a non-looping animation has just finished.
    virtual bool LateFrameUpdate(float dt, bool& frameUpdated);
    virtual void Play(engine::SpriteRenderer* target, bool controlledByManager);
    virtual void Play(engine::SpriteRenderer* target, std::function<void()> onFinished);
    // These two keep the frame time left from the asset's previous run for the first frame.
    virtual void Play(engine::SpriteRenderer* target, std::function<void()> onFinished, bool controlledByManager);
    virtual void Play(engine::Image* target, std::function<void()> onFinished, bool controlledByManager);
    virtual void Stop(bool controlledByManager);
    virtual void SetPaused(bool paused) { IsPaused = paused; }
    virtual bool IsFixedFrameSpeed() const { return true; }
    // The time of the frame just arrived at.
    virtual float GetNextFrameTime() { return 0.01666666f; }

    // Frame 0 on the renderer target, leaving the frame time and the playing flag alone.
    void Restart();
    // Jumps to a random frame, so that a crowd does not step in unison.
    void RandomizeFrame();

    int FrameNum() const { return iFrameNum; }
    float FrameTimeLeft() const { return fFrameTimeLeft; }

protected:
    // The first play of a kind whose first frame takes its time from GetNextFrameTime.
    void PlayTimed(engine::SpriteRenderer* target, bool controlledByManager);
    // Frame n on the current target.
    void ShowFrame(int frame);
    int FrameCount() const { return static_cast<int>(Frames.size()); }

    engine::ObjRef<engine::SpriteRenderer> renderer;
    engine::ObjRef<engine::Image> image;
    float dt = 0.0f;
    int iFrameNum = 0;
    float fFrameTimeLeft = 0.0f;
    std::function<void()> OnFinishedCallback;
    bool bPlayingToImage = false;
    bool bHasMetaData = false;
    std::vector<bool> FrameBlank;

private:
    bool IsBlank(int frame) const;
    void ShowOnRenderer(int frame);
    void ShowOnImage(int frame);
    void StartPlaying(bool controlledByManager);
    void Register();
};
