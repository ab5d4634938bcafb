#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Vector2.h"
#include "game/mission/Hash32.h"
#include "game/presentation/HapticData.h"

// One sound (designer asset): its clip, limits, pitch and volume randomisation, looping and fades,
// and the haptic pattern that plays with it.
struct SFXData {
    std::string name;                // the asset's name
    std::string InternalIdentifier;  // its hash is the lookup key
    engine::AudioClipPtr AudioData;  // none: only the haptic plays
    std::shared_ptr<const HapticData> Haptic;
    int32_t MaxSimultaneous = -1;  // copies playing at once; -1: no limit
    float VolumeMultiplier = 1.0f;
    bool RandomizePitch = false;
    engine::Vector2 RandomPitchRange{1.0f, 1.0f};  // (min, max)
    bool RandomizeVolume = false;
    engine::Vector2 RandomVolumeRange{1.0f, 1.0f};
    bool Looping = false;
    // Fades belong to looping sounds only.
    bool ShouldFadeIn = false;
    float FadeInTime = 0.5f;
    bool ShouldFadeOut = false;
    float FadeOutTime = 0.5f;
    Hash32 HashName;  // set when the manager registers the record
};

using SFXDataPtr = std::shared_ptr<SFXData>;
