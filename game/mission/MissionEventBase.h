#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/mission/Hash32.h"

class GameplayCam;
class PlayableChar;

// The base of every event of a mission timeline (designer asset). It gives the shared timing:
// an event lasts its timeline duration, may stop the mission clock, block the timeline, mark a
// checkpoint, or repeat every `Cooldown` seconds. The timeline steps a fresh copy per play.
class MissionEventBase {
public:
    virtual ~MissionEventBase() = default;

    // A fresh copy of the designer values, the runtime copy of one play.
    virtual std::unique_ptr<MissionEventBase> Copy() const { return std::make_unique<MissionEventBase>(*this); }

    virtual void Init(float duration) { eventDuration = duration; }
    // Starts the event `timeAfterStart` seconds late; true keeps it active (stepped every frame),
    // false means it did its work at once.
    virtual bool ResetObj(float timeAfterStart);
    // True when the event has finished; a dt of exactly -1 takes the engine's frame time.
    virtual bool FrameUpdate(float inDt);
    // What the event adds to the timeline's length: 0 for repeating and clock-stopping events.
    virtual float GetEventDuration() const;
    virtual void EnemyKilled(Hash32 type) { (void)type; }
    virtual void RepeatEvent() {}
    virtual bool ClearsOtherEvents() const { return false; }
    virtual int32_t NumEnemiesGenerated() const { return 0; }

    // The designer asset's name, for messages.
    std::string name;

    // Designer values.
    bool StopMissionClock = false;
    bool IsCheckpointEvent = false;
    bool BlockingEvent = false;
    bool RepeatingEvent = false;
    int32_t NumberOfTimesToRepeat = 1;
    float Cooldown = 10.0f;

    float dt = 0.0f;
    float fCurEventTime = 0.0f;
    float eventDuration = 0.0f;
    int32_t iRepeatCount = 0;
    float fRepeatCooldown = 0.0f;

protected:
    // The repeat set-up of ResetObj, for kinds that override it: the repeats still due after
    // `timeAfterStart` seconds.
    void ResetRepeats(float timeAfterStart);
    // Stores the frame time of a step (-1 takes the engine's) and returns it.
    float StoreDt(float inDt);

    // The view of a camera: its centre and half extents; all 0 without one.
    struct CameraView {
        float cx = 0.0f, cy = 0.0f, R = 0.0f, T = 0.0f;
    };

    // What the kinds act on: the mission camera and the local squad's leader; null when absent.
    static GameplayCam* MissionCamera();
    static CameraView ViewOf(const GameplayCam* cam);
    static PlayableChar* LocalLeader();
};

// The copy operation of an event kind: `class MyEvent : public MissionEventKind<MyEvent> {...}`.
template <class Derived, class Base = MissionEventBase>
class MissionEventKind : public Base {
public:
    using Base::Base;
    std::unique_ptr<MissionEventBase> Copy() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};
