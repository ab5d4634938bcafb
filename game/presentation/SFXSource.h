#pragma once

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "game/presentation/SFXData.h"

// One audio source of the sound manager: an effect source of its pool or one of its two music
// sources.
struct SFXSource {
    enum class State : int32_t {
        NotPlaying = 0,
        Playing = 1,
        FadingIn = 2,
        FadingOut = 3,
    };

    State curState = State::NotPlaying;
    engine::ObjRef<engine::Object> Obj;  // its instance id is the play handle
    const SFXData* Data = nullptr;       // the record playing, owned by the manager's lists
    engine::ObjRef<engine::AudioSource> Source;
    float fFadeAmount = 0.0f;    // 0..1
    float fFadeTimestep = 0.0f;  // per second
    float fVolume = 1.0f;        // the random volume factor

    int32_t Handle() const { return Obj ? Obj->GetInstanceID() : 0; }
};
