#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "game/mission/Hash32.h"
#include "game/presentation/CommonAudio.h"
#include "game/presentation/SFXData.h"
#include "game/presentation/SFXSource.h"

// Plays every sound of the game: effects on a fixed pool of sources, looked up by the name hash
// of their record, and music on two sources that take turns, so one track fades out while the
// next starts. Steps every frame, paused game or not.
class SFXManager : public engine::Cloneable<SFXManager> {
public:
    static constexpr int32_t NumSourcesInPool = 15;
    static constexpr int32_t NumMusicSources = 2;

    // The first manager created; absent once its object has been destroyed.
    static inline engine::ObjRef<SFXManager> Instance;

    SFXManager() = default;
    // Copies the designer's settings; a copy makes its own sources when it wakes.
    SFXManager(const SFXManager& other);
    SFXManager& operator=(const SFXManager&) = delete;

    // The handle of the started effect (the source object's instance id), or 0 when nothing
    // started. The record's haptic plays either way.
    int32_t Play(Hash32 hash);
    int32_t Play(CommonAudio::CommonAudioEnums id);
    void Stop(int32_t handle);
    // Stops every effect at once, fades included.
    void StopAll();

    void PlayMusic(CommonAudio::MusicEnums id);
    void StopMusic();

    // The settings switches; the caller stores the preferences.
    void SetSFXEnabled(bool on);
    void SetMusicEnabled(bool on);
    void ToggleAudio();
    void AdjustExistingVolumes();

    // Registers a record with a play count of 0; a hash already registered is left as it is.
    void AddCommonAudioToList(const SFXDataPtr& record);

    bool SFXEnabled() const { return bSFXEnabled; }
    bool MusicEnabled() const { return bMusicEnabled; }
    // Copies of the record playing now.
    int32_t PlayCount(Hash32 hash) const;
    int32_t SourcesInUse() const { return static_cast<int32_t>(InUsePool.size()); }
    const SFXSource& MusicSource(int32_t index) const { return musicSources[static_cast<size_t>(index)]; }
    int32_t CurrentMusicSource() const { return iCurMusicSrc; }

    // Designer settings.
    float SFXGlobalVolume = 1.0f;
    float MusicGlobalVolume = 1.0f;
    bool DEBUGONLY_LiveUpdateVolumes = false;  // an editor aid; nothing at run time
    engine::ObjRef<engine::Object> SourceContainer;  // parent of the effect sources
    std::vector<SFXDataPtr> SFXList;
    std::shared_ptr<const CommonAudio> CommonAudioLookup;
    std::vector<CommonAudio::MusicData> Music;

    bool SoundIsEnabled = false;  // the combined switch of ToggleAudio

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(SourceContainer); }

private:
    void CreateSources();
    void RegisterList();
    void StartSource(SFXSource& source, const SFXData& record, bool music);
    void ApplyVolume(SFXSource& source, bool music) const;
    // Moves a fade on; true when it has finished.
    bool FadeStep(SFXSource& source, bool music);
    void StopSource(SFXSource& source, bool music);
    void Release(SFXSource& source);
    void EffectsStep();
    void MusicStep();

    float dt = 0.0f;
    bool bSFXEnabled = false;
    bool bMusicEnabled = false;
    bool bFadeMusicAndDisable = false;
    CommonAudio::MusicEnums musicQueuedWhileDisabled = CommonAudio::MusicEnums::Menu;

    std::array<SFXSource, NumSourcesInPool> effectSources;
    std::vector<SFXSource*> FreePool;
    std::vector<SFXSource*> InUsePool;
    std::vector<SFXSource*> SourcesToRemove;
    std::array<SFXSource, NumMusicSources> musicSources;
    int32_t iCurMusicSrc = 0;

    std::unordered_map<Hash32, SFXData*> sfxDict;
    std::unordered_map<Hash32, int32_t> sfxPlayCountDict;
};
