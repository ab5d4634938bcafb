/*
 * Exercises the sound manager's two halves: a fixed pool of effect sources addressed by handles,
 * and a pair of music sources that take turns. Play hands out a source and returns a handle, or 0
 * when nothing plays; frames then advance fades, restart loops and release finished sources.
 * Manager builds a sound manager with the given records, and SourceOf leads from a handle to the
 * engine source, so tests can compare bookkeeping with what is really playing. Music builds on the
 * same fixture but is checked by state and by which source is current.
 */
#include "game/presentation/SFXManager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/io/Prefs.h"
#include "tests/game/presentation/SoundFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Music = CommonAudio::MusicEnums;
using State = SFXSource::State;

// Makes a record whose id serves as the lookup key, while its name appears in log messages. A clip
// length of zero or less leaves AudioData unset.
SFXDataPtr Record(const char* id, float clipSeconds = 10.0f) {
    auto r = std::make_shared<SFXData>();
    r->name = std::string(id) + ".asset";
    r->InternalIdentifier = id;
    if (clipSeconds > 0.0f) r->AudioData = engine::AudioClip::Create(id, clipSeconds);
    return r;
}

// A one-second looping clip with half-second fades, so that two frames of 0.25 s cover one fade.
SFXDataPtr LoopingFaded(const char* id) {
    SFXDataPtr r = Record(id, 1.0f);
    r->Looping = true;
    r->ShouldFadeIn = r->ShouldFadeOut = true;
    r->FadeInTime = r->FadeOutTime = 0.5f;
    return r;
}

class SFXManagerTest : public SoundFixture {
protected:
    // Keeps the source container in the fixture, since SourceOf searches it later. The lists are
    // taken by value and moved into the manager.
    SFXManager* Manager(std::vector<SFXDataPtr> list, std::vector<CommonAudio::MusicData> music = {},
                        std::shared_ptr<const CommonAudio> common = nullptr) {
        container = engine::Object::Create("Sources");
        return Make<SFXManager>("Sound", [&](SFXManager& m) {
            m.SourceContainer = container;
            m.SFXList = std::move(list);
            m.Music = std::move(music);
            m.CommonAudioLookup = std::move(common);
        });
    }
    // The engine source behind a play handle.
    engine::AudioSource* SourceOf(int32_t handle) const {
        for (engine::Object* child : container->children())
            if (child->GetInstanceID() == handle) return child->GetComponent<engine::AudioSource>();
        return nullptr;
    }
    static Hash32 H(const char* id) { return Hash32::Compute(id); }

    engine::Object* container = nullptr;
};

TEST_F(SFXManagerTest, SetUpMakesTheSourcesAndKeepsTheFirstOfADuplicate) {
    SFXDataPtr first = Record("Shot");
    SFXDataPtr again = Record("Shot");
    // A different name lets the message show which of the two records was rejected. The position
    // in it counts from zero: Hit is 0, the first Shot is 1, the copy is 2.
    again->name = "ShotCopy";
    LogCapture log;
    SFXManager* sound = Manager({Record("Hit"), first, again});

    // Fifteen effect sources go into the container, and two more, for music, sit under the manager
    // itself.
    EXPECT_EQ(container->GetComponentsInChildren<engine::AudioSource>().size(), 15u);
    EXPECT_EQ(sound->gameObject()->GetComponentsInChildren<engine::AudioSource>().size(), 2u);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"SFX with ID Shot (filename ShotCopy in list position 2) has "
                                                     "already been added to the SFXManager list."});
    const int32_t handle = sound->Play(H("Shot"));
    ASSERT_NE(handle, 0);
    // Each Record call creates its own clip, so comparing clips tells the first Shot from its
    // copy.
    EXPECT_EQ(SourceOf(handle)->clip, first->AudioData);
    EXPECT_TRUE(sound->SFXEnabled());
    EXPECT_TRUE(sound->MusicEnabled());
}

TEST_F(SFXManagerTest, TheSixteenthEffectFindsNoSource) {
    SFXManager* sound = Manager({Record("Hit")});
    std::set<int32_t> handles;
    for (int i = 0; i < 15; ++i) handles.insert(sound->Play(H("Hit")));
    // A set drops repeats, so a size of 15 proves that the handles differ. The refused sixteenth
    // play must not raise the play count either.
    EXPECT_EQ(handles.size(), 15u);
    EXPECT_EQ(handles.count(0), 0u);
    EXPECT_EQ(sound->Play(H("Hit")), 0);
    EXPECT_EQ(sound->PlayCount(H("Hit")), 15);
}

TEST_F(SFXManagerTest, ALimitOfOneLetsTwoCopiesPlayUntilOneEnds) {
    SFXDataPtr r = Record("Coin", 0.1f);
    // A play is refused once more copies than MaxSimultaneous are active: with a limit of 1, the
    // second still gets a source and the third gets 0.
    r->MaxSimultaneous = 1;
    SFXManager* sound = Manager({r});
    EXPECT_NE(sound->Play(H("Coin")), 0);
    EXPECT_NE(sound->Play(H("Coin")), 0);
    EXPECT_EQ(sound->Play(H("Coin")), 0);

    // The clip ends in one frame and the manager releases its source in the next.
    Frames(3, 0.1f);
    EXPECT_EQ(sound->PlayCount(H("Coin")), 0);
    EXPECT_EQ(sound->SourcesInUse(), 0);
    EXPECT_NE(sound->Play(H("Coin")), 0);
}

TEST_F(SFXManagerTest, EffectsOffPlayNothingButStillVibrate) {
    // The haptic manager has to exist before the effect plays, for its vibrations to be counted.
    Make<HapticManager>("Haptics");
    SFXDataPtr r = Record("Explosion");
    auto haptic = std::make_shared<HapticData>();
    r->Haptic = haptic;
    SFXManager* sound = Manager({r});

    const int32_t handle = sound->Play(H("Explosion"));
    EXPECT_NE(handle, 0);
    sound->SetSFXEnabled(false);
    EXPECT_EQ(sound->SourcesInUse(), 0);  // off stops what plays
    EXPECT_FALSE(SourceOf(handle)->isPlaying());
    EXPECT_EQ(sound->Play(H("Explosion")), 0);
    // One vibration came with the audible play and one with the play that returned 0, so haptics
    // do not depend on the effects switch.
    EXPECT_EQ(Vibrations().size(), 2u);
}

TEST_F(SFXManagerTest, ThePreferencesSwitchEffectsAndMusicAtStart) {
    // The preferences are written before the manager is made, because it reads them when it
    // starts.
    engine::Prefs::SetInt("SFXEnabled", 0);
    engine::Prefs::SetInt("MusicEnabled", 0);
    SFXManager* sound = Manager({Record("Hit")}, {{Music::Menu, Record("MenuTrack")}});
    EXPECT_FALSE(sound->SFXEnabled());
    EXPECT_FALSE(sound->MusicEnabled());
    EXPECT_EQ(sound->Play(H("Hit")), 0);
    sound->PlayMusic(Music::Menu);
    EXPECT_FALSE(sound->MusicSource(0).Source->isPlaying());
    EXPECT_FALSE(sound->MusicSource(1).Source->isPlaying());
}

TEST_F(SFXManagerTest, VolumeIsFadeTimesRandomTimesRecordTimesGlobal) {
    SFXDataPtr r = Record("Hum");
    r->VolumeMultiplier = 0.5f;
    r->RandomizeVolume = true;
    // A range with equal ends takes the chance out of the random factor.
    r->RandomVolumeRange = {0.5f, 0.5f};
    r->RandomizePitch = true;
    r->RandomPitchRange = {1.5f, 1.5f};
    SFXManager* sound = Make<SFXManager>("Sound", [&](SFXManager& m) {
        m.SFXList = {r};
        m.SFXGlobalVolume = 0.8f;
    });
    container = sound->gameObject();  // without a container the sources sit under the manager
    engine::AudioSource* source = SourceOf(sound->Play(H("Hum")));
    ASSERT_NE(source, nullptr);
    // There is no fade, so that factor is 1: 1 * 0.5 * 0.5 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(source->volume, 0.2f);
    EXPECT_FLOAT_EQ(source->pitch, 1.5f);
    EXPECT_FALSE(source->loop);
}

TEST_F(SFXManagerTest, ALoopingEffectFadesInKeepsLoopingAndFadesOutOnStop) {
    SFXManager* sound = Manager({LoopingFaded("Engine")});
    const int32_t handle = sound->Play(H("Engine"));
    engine::AudioSource* source = SourceOf(handle);
    // The fade-in starts from silence at the moment of Play, before any frame has run.
    EXPECT_EQ(source->volume, 0.0f);

    Frames(2, 0.25f);  // the first frame starts the clip, the second moves it
    EXPECT_FLOAT_EQ(source->volume, 1.0f);
    const int32_t plays = source->playCount();
    Frames(8, 0.25f);  // the 1 s clip ends twice and is started again each time
    // A rising play count shows that the clip is really started again, which isPlaying alone could
    // not tell.
    EXPECT_GE(source->playCount(), plays + 1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 1.0f);

    sound->Stop(handle);
    // Stop does not release a fading effect. The source plays on at falling volume, 0.5 after half
    // of the fade, and returns to the pool when the fade is over.
    EXPECT_TRUE(source->isPlaying());
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    Frames(1, 0.25f);
    EXPECT_EQ(sound->SourcesInUse(), 0);
    EXPECT_EQ(sound->PlayCount(H("Engine")), 0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SFXManagerTest, StopAndStopAllReleaseAtOnce) {
    SFXManager* sound = Manager({Record("Hit"), LoopingFaded("Engine")});
    const int32_t hit = sound->Play(H("Hit"));
    sound->Play(H("Hit"));
    sound->Play(H("Engine"));
    // Hit has no fade-out, so its source is free at once: of three sources in use two remain, and
    // one copy of Hit is still counted.
    sound->Stop(hit);
    EXPECT_FALSE(SourceOf(hit)->isPlaying());
    EXPECT_EQ(sound->SourcesInUse(), 2);
    EXPECT_EQ(sound->PlayCount(H("Hit")), 1);

    LogCapture log;
    // The handle was released above, so stopping it again finds nothing and warns. Handle 0 means
    // that nothing was played and is ignored without a warning.
    sound->Stop(hit);
    EXPECT_EQ(log.Warnings(),
              std::vector<std::string>{"Couldn't find audio source in active list with handle of " + std::to_string(hit)});
    sound->Stop(0);
    EXPECT_EQ(log.Warnings().size(), 1u);

    sound->StopAll();  // the fading effect does not wait for its fade
    EXPECT_EQ(sound->SourcesInUse(), 0);
    EXPECT_EQ(sound->PlayCount(H("Hit")), 0);
    EXPECT_EQ(sound->PlayCount(H("Engine")), 0);
    for (auto* s : container->GetComponentsInChildren<engine::AudioSource>()) EXPECT_FALSE(s->isPlaying());
}

TEST_F(SFXManagerTest, SharedSoundsPlayByIdAndAreRegisteredOnce) {
    auto common = std::make_shared<CommonAudio>();
    SFXDataPtr click = Record("Click");
    // The three entries are a record known only here, a null record, and a record whose id is also
    // in the manager's own list.
    common->Lookups = {{CommonAudio::CommonAudioEnums::GeneralClick, click},
                       {CommonAudio::CommonAudioEnums::BackButton, nullptr},
                       {CommonAudio::CommonAudioEnums::ToggleOn, Record("Hit")}};
    LogCapture log;
    SFXManager* sound = Manager({Record("Hit")}, {}, common);

    // Validity and hashes live in static arrays with a slot per shared sound, where slot 13 holds
    // GeneralClick's hash. A null record leaves its slot invalid.
    EXPECT_TRUE(CommonAudio::AudioIsValid[13]);
    EXPECT_EQ(CommonAudio::AudioHashes[13], H("Click"));
    EXPECT_FALSE(CommonAudio::AudioIsValid[1]);
    EXPECT_TRUE(log.Errors().empty());  // a shared record already in the list is no duplicate

    const int32_t handle = sound->Play(CommonAudio::CommonAudioEnums::GeneralClick);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(SourceOf(handle)->clip, click->AudioData);
    // A sound with a null record and one that was not listed at all both return 0, while ToggleOn
    // plays through the id it shares with the list.
    EXPECT_EQ(sound->Play(CommonAudio::CommonAudioEnums::BackButton), 0);
    EXPECT_EQ(sound->Play(CommonAudio::CommonAudioEnums::PopupOpen), 0);
    EXPECT_NE(sound->Play(CommonAudio::CommonAudioEnums::ToggleOn), 0);
}

// Two tracks chosen to differ: the menu track fades in and out, and the combat track does neither.
// What a test sees when one replaces the other depends on that.
class SFXMusicTest : public SFXManagerTest {
protected:
    void SetUp() override {
        SFXManagerTest::SetUp();
        menu = LoopingFaded("MenuTrack");
        combat = Record("CombatTrack", 60.0f);
        combat->Looping = true;
        sound = Manager({}, {{Music::Menu, menu}, {Music::Combat, combat}});
    }
    const SFXSource& Src(int i) const { return sound->MusicSource(i); }

    SFXDataPtr menu, combat;
    SFXManager* sound = nullptr;
};

TEST_F(SFXMusicTest, TwoPlayMusicCallsAlternateTheSources) {
    sound->PlayMusic(Music::Menu);
    // The index is flipped before a track starts, so the first track lands on source 1 and the
    // next on source 0.
    EXPECT_EQ(sound->CurrentMusicSource(), 1);
    EXPECT_EQ(Src(1).Data, menu.get());
    EXPECT_EQ(Src(1).curState, State::FadingIn);
    EXPECT_TRUE(Src(1).Source->loop);
    Frames(3, 0.25f);
    EXPECT_EQ(Src(1).curState, State::Playing);

    sound->PlayMusic(Music::Combat);
    EXPECT_EQ(sound->CurrentMusicSource(), 0);
    EXPECT_EQ(Src(0).Data, combat.get());
    // Without a fade-in a track goes straight to Playing, while the old one fades on its own
    // source. This overlap is why two sources are needed.
    EXPECT_EQ(Src(0).curState, State::Playing);
    EXPECT_EQ(Src(1).curState, State::FadingOut);  // the menu track fades out meanwhile
    Frames(2, 0.25f);
    EXPECT_EQ(Src(1).curState, State::NotPlaying);
    // A source that has gone idle lets go of its record as well.
    EXPECT_EQ(Src(1).Data, nullptr);
    EXPECT_FALSE(Src(1).Source->isPlaying());
    EXPECT_TRUE(Src(0).Source->isPlaying());
    EXPECT_TRUE(sound->MusicEnabled());
}

TEST_F(SFXMusicTest, MusicOffDuringALoopingFadeIsOffOnceTheFadeEnds) {
    sound->PlayMusic(Music::Menu);
    Frames(3, 0.25f);
    sound->SetMusicEnabled(false);
    // Switching off with a fading track takes effect late: MusicEnabled stays true until the fade
    // is over, two frames of 0.25 s here.
    EXPECT_TRUE(sound->MusicEnabled());
    Frames(1, 0.25f);
    EXPECT_TRUE(sound->MusicEnabled());
    EXPECT_FLOAT_EQ(Src(1).Source->volume, 0.5f);
    Frames(1, 0.25f);
    EXPECT_FALSE(sound->MusicEnabled());
    EXPECT_FALSE(Src(1).Source->isPlaying());

    // The track asked for while off plays when music comes back on.
    sound->PlayMusic(Music::Combat);
    EXPECT_FALSE(Src(0).Source->isPlaying());
    sound->SetMusicEnabled(true);
    EXPECT_TRUE(sound->MusicEnabled());
    EXPECT_EQ(Src(sound->CurrentMusicSource()).Data, combat.get());
    EXPECT_TRUE(Src(sound->CurrentMusicSource()).Source->isPlaying());
}

TEST_F(SFXMusicTest, MusicWithoutAFadeOutIsOffAtOnce) {
    sound->PlayMusic(Music::Combat);
    sound->SetMusicEnabled(false);
    EXPECT_FALSE(sound->MusicEnabled());
    EXPECT_FALSE(Src(sound->CurrentMusicSource()).Source->isPlaying());
}

TEST_F(SFXMusicTest, ATrackAskedForWhileMusicFadesToOffWaitsForMusicOn) {
    sound->PlayMusic(Music::Menu);
    Frames(3, 0.25f);
    sound->SetMusicEnabled(false);
    sound->PlayMusic(Music::Combat);
    // 0.75 s is longer than the half-second fade, so music is off by now. The combat track was
    // remembered but may not start on either source.
    Frames(3, 0.25f);
    EXPECT_FALSE(sound->MusicEnabled());
    EXPECT_FALSE(Src(0).Source->isPlaying());
    EXPECT_FALSE(Src(1).Source->isPlaying());
    sound->SetMusicEnabled(true);
    EXPECT_EQ(Src(sound->CurrentMusicSource()).Data, combat.get());
}

TEST_F(SFXMusicTest, ATrackThatDoesNotLoopGoesIdleWhenItEnds) {
    // The manager shares the record with the test and reads it when the track starts, so changes
    // made after setup still count.
    combat->Looping = false;
    combat->AudioData = engine::AudioClip::Create("CombatTrack", 0.5f);
    sound->PlayMusic(Music::Combat);
    EXPECT_FALSE(Src(1).Source->loop);
    // 0.75 s outlasts the half-second clip. A track that does not loop is not started again, and
    // its source returns to the idle state without a Stop.
    Frames(3, 0.25f);
    EXPECT_EQ(Src(1).curState, State::NotPlaying);
    EXPECT_EQ(Src(1).Data, nullptr);
}

}  // namespace
