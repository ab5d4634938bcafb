/*
 * Plays effects from a fixed pool of audio sources and music from two alternating ones. An effect
 * is found by its record's hash, takes a source from FreePool to InUsePool and is counted; Release
 * undoes both when the frame step sees it end, a stop cuts it off or its fade-out finishes.
 * Effects and music share StartSource, StopSource, FadeStep and ApplyVolume, told apart by a flag.
 * Update stores the frame time that FadeStep reads, so it has to be set before either step runs.
 * Awake must have built the sources and the lookup before Play can start anything.
 */
#include "game/presentation/SFXManager.h"

#include <algorithm>
#include <string>

#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/random/Random.h"
#include "game/mission/Consts.h"
#include "game/presentation/HapticManager.h"

// The pools, the lookup, the play counts and the on/off flags are left at their defaults. The
// pools hold pointers into the manager's own effectSources array, so copied ones would point into
// the other manager. The records themselves are shared, not duplicated.
SFXManager::SFXManager(const SFXManager& other)
    : engine::Cloneable<SFXManager>(other),
      SFXGlobalVolume(other.SFXGlobalVolume),
      MusicGlobalVolume(other.MusicGlobalVolume),
      DEBUGONLY_LiveUpdateVolumes(other.DEBUGONLY_LiveUpdateVolumes),
      SourceContainer(other.SourceContainer),
      SFXList(other.SFXList),
      CommonAudioLookup(other.CommonAudioLookup),
      Music(other.Music),
      SoundIsEnabled(other.SoundIsEnabled) {}

void SFXManager::Awake() {
    // A second manager stops here with empty pools and an empty lookup, so its Play returns 0 for
    // any hash.
    if (Instance) {
        engine::Log::Warning("SFXManager was already initialized!");
        return;
    }
    Instance = this;
    CreateSources();
    // The list goes in before the common audio is initialised. The first record under a hash wins,
    // so a listed record is kept over one added later through AddCommonAudioToList.
    RegisterList();
    if (CommonAudioLookup) CommonAudioLookup->Init(*this);
    // Music records get their hash here but are not put in sfxDict; PlayMusic finds them by enum
    // id instead.
    for (CommonAudio::MusicData& entry : Music)
        if (entry.Data) entry.Data->HashName = Hash32::Compute(entry.Data->InternalIdentifier);
    // A preference that was never stored reads as 1, so sound and music start switched on; a
    // stored value other than 1 means off.
    bSFXEnabled = engine::Prefs::GetInt(Consts::SFXEnabled, 1) == 1;
    bMusicEnabled = engine::Prefs::GetInt(Consts::MusicEnabled, 1) == 1;
}

void SFXManager::CreateSources() {
    FreePool.reserve(NumSourcesInPool);
    InUsePool.reserve(NumSourcesInPool);
    SourcesToRemove.reserve(NumSourcesInPool);
    engine::Transform* parent = SourceContainer ? SourceContainer->transform() : transform();
    for (int32_t i = 0; i < NumSourcesInPool; ++i) {
        // The pools store addresses of array elements, which stay put for the manager's lifetime.
        SFXSource& s = effectSources[static_cast<size_t>(i)];
        s.Obj = engine::Object::Create("SFX Source " + std::to_string(i), parent);
        s.Source = s.Obj->AddComponent<engine::AudioSource>();
        FreePool.push_back(&s);
    }
    // The music sources go with the manager's own object.
    for (int32_t i = 0; i < NumMusicSources; ++i) {
        SFXSource& s = musicSources[static_cast<size_t>(i)];
        s.Obj = engine::Object::Create("Music Source " + std::to_string(i), transform());
        s.Source = s.Obj->AddComponent<engine::AudioSource>();
    }
}

void SFXManager::RegisterList() {
    for (size_t i = 0; i < SFXList.size(); ++i) {
        SFXData* record = SFXList[i].get();
        if (!record) continue;
        record->HashName = Hash32::Compute(record->InternalIdentifier);
        // On a duplicate the earlier record keeps the hash and its count; the later one is logged
        // and skipped.
        if (sfxDict.count(record->HashName)) {
            engine::Log::Error("SFX with ID {0} (filename {1} in list position {2}) has already been added to the "
                               "SFXManager list.",
                               record->InternalIdentifier, record->name, static_cast<int32_t>(i));
            continue;
        }
        sfxDict.emplace(record->HashName, record);
        sfxPlayCountDict[record->HashName] = 0;
    }
}

void SFXManager::AddCommonAudioToList(const SFXDataPtr& record) {
    // The hash is taken as it stands, so the record's HashName must be set before this call. Only
    // a raw pointer is stored, so the caller's side has to keep the record alive.
    if (!record || sfxDict.count(record->HashName)) return;
    sfxDict.emplace(record->HashName, record.get());
    sfxPlayCountDict[record->HashName] = 0;
}

int32_t SFXManager::PlayCount(Hash32 hash) const {
    auto it = sfxPlayCountDict.find(hash);
    return it == sfxPlayCountDict.end() ? 0 : it->second;
}

int32_t SFXManager::Play(Hash32 hash) {
    auto found = sfxDict.find(hash);
    // An unknown hash returns before the haptic; the header's promise that it plays either way
    // holds for registered records.
    if (found == sfxDict.end()) return 0;
    const SFXData& record = *found->second;
    int32_t& count = sfxPlayCountDict[hash];
    // The limit is checked before this copy counts, so one more than the limit may play.
    const bool allowed = record.MaxSimultaneous == -1 || count <= record.MaxSimultaneous;
    int32_t handle = 0;
    // With all 15 sources busy nothing is cut off to make room: the new effect is dropped and 0 is
    // returned.
    if (bSFXEnabled && allowed && record.AudioData && !FreePool.empty()) {
        SFXSource* source = FreePool.back();
        FreePool.pop_back();
        InUsePool.push_back(source);
        // A source released because its clip ended still carries its old state, so it is cleared
        // before reuse.
        source->curState = SFXSource::State::NotPlaying;
        StartSource(*source, record, false);
        ++count;
        handle = source->Handle();
    }
    if (record.Haptic && HapticManager::Instance) HapticManager::Instance->Play(*record.Haptic);
    return handle;
}

int32_t SFXManager::Play(CommonAudio::CommonAudioEnums id) {
    const auto index = static_cast<int32_t>(id);
    // The range is tested on the signed value, since a negative id cast to size_t would become a
    // huge index.
    if (index < 0 || index >= CommonAudio::NumIds || !CommonAudio::AudioIsValid[static_cast<size_t>(index)]) return 0;
    return Play(CommonAudio::AudioHashes[static_cast<size_t>(index)]);
}

void SFXManager::StartSource(SFXSource& source, const SFXData& record, bool music) {
    engine::AudioSource* audio = source.Source.Get();
    source.Data = &record;
    source.fFadeAmount = 1.0f;
    if (!audio) return;
    audio->clip = record.AudioData;
    audio->pitch = record.RandomizePitch ? engine::Random::Range(record.RandomPitchRange.x, record.RandomPitchRange.y)
                                         : 1.0f;
    if (record.ShouldFadeIn) {
        source.fFadeAmount = 0.0f;
        source.curState = SFXSource::State::FadingIn;
        source.fVolume = 1.0f;
        // Fade speed is in amount per second: a FadeInTime of 0.5 gives 2, so a frame of 0.1 s
        // adds 0.2. A sound that fades in skips the random volume and uses a factor of 1.
        source.fFadeTimestep = 1.0f / record.FadeInTime;
    } else {
        source.curState = SFXSource::State::Playing;
        source.fVolume = record.RandomizeVolume
                             ? engine::Random::Range(record.RandomVolumeRange.x, record.RandomVolumeRange.y)
                             : 1.0f;
    }
    // The volume is set before Play, so the clip does not begin at the level left by the source's
    // previous sound.
    ApplyVolume(source, music);
    if (music) audio->loop = record.Looping;
    audio->Play();
}

void SFXManager::ApplyVolume(SFXSource& source, bool music) const {
    engine::AudioSource* audio = source.Source.Get();
    if (!audio || !source.Data) return;
    const float global = music ? MusicGlobalVolume : SFXGlobalVolume;
    // The factors multiply: a fade of 0.5, a random factor of 0.8, a record multiplier of 0.5 and
    // a global volume of 1 give 0.2.
    audio->SetVolume(source.fFadeAmount * source.fVolume * source.Data->VolumeMultiplier * global);
}

// Outside the two fading states this only reapplies the volume and returns false, so a looping
// effect follows changes of the global volume each frame. The caller makes the state change when a
// fade is done.
bool SFXManager::FadeStep(SFXSource& source, bool music) {
    bool done = false;
    if (source.curState == SFXSource::State::FadingOut) {
        source.fFadeAmount -= source.fFadeTimestep * dt;
        if (source.fFadeAmount <= 0.0f) {
            source.fFadeAmount = 0.0f;
            done = true;
        }
    } else if (source.curState == SFXSource::State::FadingIn) {
        source.fFadeAmount += source.fFadeTimestep * dt;
        if (source.fFadeAmount >= 1.0f) {
            source.fFadeAmount = 1.0f;
            done = true;
        }
    }
    ApplyVolume(source, music);
    return done;
}

void SFXManager::StopSource(SFXSource& source, bool music) {
    // Only a looping sound whose record asks for it fades out; the rest stop at once. The fade
    // starts from the current amount, so a sound stopped at 0.4 of its fade-in with a FadeOutTime
    // of 0.5 falls by 2 per second and is silent after 0.2 s.
    if (source.Data && source.Data->Looping && source.Data->ShouldFadeOut) {
        // The frame step finishes the job.
        source.curState = SFXSource::State::FadingOut;
        source.fFadeTimestep = 1.0f / source.Data->FadeOutTime;
        return;
    }
    if (auto* audio = source.Source.Get()) audio->Stop();
    source.curState = SFXSource::State::NotPlaying;
    if (!music) {
        Release(source);
    } else if (bFadeMusicAndDisable) {
        bMusicEnabled = false;
        bFadeMusicAndDisable = false;
    }
}

void SFXManager::Release(SFXSource& source) {
    auto it = std::find(InUsePool.begin(), InUsePool.end(), &source);
    // A source that is not in use is ignored, so releasing twice neither lowers the count again
    // nor puts the source in FreePool twice.
    if (it == InUsePool.end()) return;
    if (source.Data) {
        int32_t& count = sfxPlayCountDict[source.Data->HashName];
        count = std::max(0, count - 1);
    }
    InUsePool.erase(it);
    FreePool.push_back(&source);
}

void SFXManager::Stop(int32_t handle) {
    if (handle == 0 || !bSFXEnabled) return;
    for (SFXSource* source : InUsePool) {
        if (source->Handle() != handle) continue;
        // StopSource may erase the source from InUsePool, which invalidates the loop's iterator,
        // so the method returns straight after it.
        StopSource(*source, false);
        return;
    }
    engine::Log::Warning("Couldn't find audio source in active list with handle of {0}", handle);
}

void SFXManager::StopAll() {
    // Release removes the front entry on each pass, which is what ends this loop.
    while (!InUsePool.empty()) {
        SFXSource& source = *InUsePool.front();
        if (auto* audio = source.Source.Get(); audio && audio->isPlaying()) audio->Stop();
        source.curState = SFXSource::State::NotPlaying;
        Release(source);
    }
}

void SFXManager::Update() {
    dt = engine::Time::deltaTime;
    MusicStep();
    EffectsStep();
}

void SFXManager::EffectsStep() {
    if (InUsePool.empty()) return;
    SourcesToRemove.clear();
    for (SFXSource* source : InUsePool) {
        engine::AudioSource* audio = source->Source.Get();
        const bool looping = source->Data && source->Data->Looping;
        const bool sounding = audio && audio->isPlaying();
        // A one-shot that is still sounding needs no work; its volume was set when it started.
        if (sounding && !looping) continue;
        if (sounding) {
            if (!FadeStep(*source, false)) continue;
            if (source->curState == SFXSource::State::FadingIn) {
                source->curState = SFXSource::State::Playing;
            } else if (source->curState == SFXSource::State::FadingOut) {
                // Faded to silence: the source goes back to the pool idle.
                audio->Stop();
                source->curState = SFXSource::State::NotPlaying;
                SourcesToRemove.push_back(source);
            }
        } else if (looping && audio) {
            // Effects loop by starting their clip again, not by the engine's loop flag.
            audio->Play();
        } else {
            SourcesToRemove.push_back(source);
        }
    }
    // Releasing waits until the loop is over, because Release erases from the list being walked.
    for (SFXSource* source : SourcesToRemove) Release(*source);
}

void SFXManager::MusicStep() {
    // During a fade to off bMusicEnabled is still true; clearing it earlier would freeze the fade
    // here.
    if (!bMusicEnabled) return;
    for (SFXSource& source : musicSources) {
        engine::AudioSource* audio = source.Source.Get();
        switch (source.curState) {
        case SFXSource::State::FadingOut:
            if (!FadeStep(source, true)) break;
            if (bFadeMusicAndDisable) {
                bMusicEnabled = false;
                bFadeMusicAndDisable = false;
            }
            if (audio) audio->Stop();
            source.Data = nullptr;
            source.curState = SFXSource::State::NotPlaying;
            break;
        case SFXSource::State::FadingIn:
            if (FadeStep(source, true)) source.curState = SFXSource::State::Playing;
            break;
        case SFXSource::State::Playing:
            // A track that does not loop has ended.
            if (!audio || !audio->isPlaying()) {
                source.Data = nullptr;
                source.curState = SFXSource::State::NotPlaying;
            }
            break;
        case SFXSource::State::NotPlaying: break;
        }
    }
}

void SFXManager::PlayMusic(CommonAudio::MusicEnums id) {
    // The id is stored on every call, not just while music is off, so switching music on again
    // resumes the last track asked for.
    musicQueuedWhileDisabled = id;
    // While music fades out to off, the track asked for waits for music to be switched on.
    if (!bMusicEnabled || bFadeMusicAndDisable) return;
    // The current track is stopped before the lookup, so an id without an entry leaves silence and
    // the source index unchanged.
    StopSource(musicSources[static_cast<size_t>(iCurMusicSrc)], true);
    auto entry = std::find_if(Music.begin(), Music.end(),
                              [id](const CommonAudio::MusicData& m) { return m.enumId == id; });
    if (entry == Music.end() || !entry->Data) return;
    // The index flips between 0 and 1, leaving the old source free to finish its fade while the
    // new track starts on the other.
    iCurMusicSrc = 1 - iCurMusicSrc;
    StartSource(musicSources[static_cast<size_t>(iCurMusicSrc)], *entry->Data, true);
}

void SFXManager::StopMusic() { StopSource(musicSources[static_cast<size_t>(iCurMusicSrc)], true); }

void SFXManager::SetSFXEnabled(bool on) {
    bSFXEnabled = on;
    if (!on) StopAll();
}

void SFXManager::SetMusicEnabled(bool on) {
    if (on) {
        bFadeMusicAndDisable = false;
        bMusicEnabled = true;
        PlayMusic(musicQueuedWhileDisabled);
        return;
    }
    // The flag must be set before StopMusic: StopSource reads it to switch music off at once when
    // the track does not fade.
    bFadeMusicAndDisable = true;
    StopMusic();
}

void SFXManager::ToggleAudio() {
    SoundIsEnabled = !SoundIsEnabled;
    if (!SoundIsEnabled) {
        StopAll();
        SetSFXEnabled(false);
        SetMusicEnabled(false);
        return;
    }
    SetSFXEnabled(true);
    SetMusicEnabled(true);
}

void SFXManager::AdjustExistingVolumes() {
    // This reaches one-shots too, which the frame step leaves alone. Music sources are not
    // touched.
    for (SFXSource* source : InUsePool) ApplyVolume(*source, false);
}

void SFXManager::OnDestroy() {
    // The effect sources may hang under SourceContainer rather than under this object, so they are
    // destroyed one by one from both pools.
    for (SFXSource* source : FreePool)
        if (source->Obj) engine::Destroy(source->Obj.Get());
    for (SFXSource* source : InUsePool)
        if (source->Obj) engine::Destroy(source->Obj.Get());
    FreePool.clear();
    InUsePool.clear();
}
