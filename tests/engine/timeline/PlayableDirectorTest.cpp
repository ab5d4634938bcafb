/*
 * Runs a timeline director frame by frame against scene objects and checks what it writes to them
 * and when it starts, loops, holds and ends. The fixture binds one fade track to a panel's group.
 * On Play the track's clips become inputs of a mixer, which weighs them each frame and writes the
 * group's alpha. Clips, bindings and the wrap mode are set before Play, and time then moves only
 * through Step.
 */
#include "engine/timeline/PlayableDirector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/timeline/SignalReceiver.h"
#include "engine/ui/Canvas.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::CanvasGroup;
using engine::DirectorWrapMode;
using engine::EngineObject;
using engine::FrameData;
using engine::Object;
using engine::Playable;
using engine::PlayableDirector;
using engine::PlayableGraph;
using engine::TimelineAsset;

// A custom track family as a game defines one: clips carry a target alpha, the mixer blends
// them by weight with whatever alpha the group had before the timeline took it over.
struct FadeBehaviour : engine::PlayableBehaviour {
    float alpha = 1.0f;
};

class FadeClip final : public engine::PlayableAsset {
public:
    explicit FadeClip(float alpha) { templ.alpha = alpha; }
    Playable CreatePlayable(PlayableGraph& graph, Object*) override {
        return Playable::CreateFromTemplate(graph, templ);
    }
    engine::ClipCaps clipCaps() const override { return engine::ClipCaps::Blending; }
    FadeBehaviour templ;
};

struct FadeMixer : engine::PlayableBehaviour {
    float defaultAlpha = 0.0f;
    // The value last written to the group. It starts at -1, outside the alpha range, so the first
    // frame sees a difference and takes the group's current alpha as the default.
    float assignedAlpha = -1.0f;
    int frames = 0;
    void ProcessFrame(Playable playable, const FrameData&, EngineObject* playerData) override {
        // The track's binding arrives here as a plain object; with none, or one of another type,
        // the cast gives null and the frame is skipped.
        auto* group = dynamic_cast<CanvasGroup*>(playerData);
        if (!group) return;
        ++frames;
        // An alpha other than the one written last must come from elsewhere, so it becomes the new
        // default. This has to run before the write below, which would erase it.
        if (!engine::Mathf::Approximately(group->alpha, assignedAlpha)) defaultAlpha = group->alpha;
        float sum = 0.0f, total = 0.0f;
        for (int i = 0; i < playable.GetInputCount(); ++i) {
            const float w = playable.GetInputWeight(i);
            sum += w * playable.GetInput(i).GetBehaviour<FadeBehaviour>()->alpha;
            total += w;
        }
        // The default fills the weight the clips leave over: alpha 1 at weight 0.25 over a default
        // of 0.3 gives 0.25 + 0.75 * 0.3 = 0.475. With all weights at 0 the result is the default.
        assignedAlpha = sum + (1.0f - total) * defaultAlpha;
        group->alpha = assignedAlpha;
    }
};

class FadeTrack final : public engine::TrackAsset {
public:
    using TrackAsset::TrackAsset;
    Playable CreateTrackMixer(PlayableGraph& graph, Object*, int inputCount) override {
        return Playable::CreateScript<FadeMixer>(graph, inputCount);
    }
};

class PlayableDirectorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        timeline = std::make_shared<TimelineAsset>();
        track = timeline->CreateTrack<FadeTrack>("Fade");
        Object* o = Object::Create("Anim");
        director = o->AddComponent<PlayableDirector>();
        // The panel is a child of the director's object, so copying that object copies the bound
        // group too.
        group = Object::Create("Panel", o->transform())->AddComponent<CanvasGroup>();
        group->alpha = 0.3f;
        director->playableAsset = timeline;
        director->SetGenericBinding(track.get(), group);
        director->extrapolationMode = DirectorWrapMode::None;
    }
    void Step(float seconds) {
        // Rounds to the nearest frame because float differences can fall just short: 2.8f - 2.5f
        // over 0.1f is slightly under 3, and plain truncation would pump 2 frames.
        const int frames = static_cast<int>(std::lround(seconds / 0.1f));
        engine::Engine::PumpFrames(frames, 0.1f);
    }

    std::shared_ptr<TimelineAsset> timeline;
    std::shared_ptr<FadeTrack> track;
    PlayableDirector* director = nullptr;
    CanvasGroup* group = nullptr;
};

TEST_F(PlayableDirectorTest, PlayRunsToTheEndThenStopsWhenNotHolding) {
    track->AddClip(std::make_shared<FadeClip>(1.0f), 0.0, 1.0);
    int played = 0, stopped = 0;
    auto s1 = director->played.Subscribe([&](PlayableDirector*) { ++played; });
    auto s2 = director->stopped.Subscribe([&](PlayableDirector*) { ++stopped; });

    EXPECT_FALSE(director->isPlaying());
    director->Play();
    EXPECT_TRUE(director->isPlaying());
    EXPECT_EQ(played, 1);
    Step(0.5f);
    EXPECT_NEAR(director->time(), 0.5, 1e-5);
    // The total of 1.1 seconds passes the clip's end at 1.0, where the timeline ends too. In mode
    // None the director then stops by itself, returns to time 0 and gives up its graph.
    Step(0.6f);
    EXPECT_FALSE(director->isPlaying());
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(director->time(), 0.0);
    EXPECT_EQ(director->playableGraph(), nullptr);

    // Holding keeps the last frame and keeps playing; Stop ends it.
    director->extrapolationMode = DirectorWrapMode::Hold;
    director->Play();
    Step(2.0f);
    EXPECT_TRUE(director->isPlaying());
    EXPECT_DOUBLE_EQ(director->time(), 1.0);
    director->Stop();
    EXPECT_FALSE(director->isPlaying());
    EXPECT_EQ(stopped, 2);
}

TEST_F(PlayableDirectorTest, MixerBlendsClipsByWeightAndFallsBackToTheDefault) {
    auto& a = track->AddClip(std::make_shared<FadeClip>(1.0f), 1.0, 2.0);  // 1..3
    // This fade-out and the second clip's fade-in cover the same second, 2 to 3, so the two
    // weights add up to 1 there and the default has no part.
    a.blendOutDuration = 1.0;
    auto& b = track->AddClip(std::make_shared<FadeClip>(0.0f), 2.0, 2.0);  // 2..4
    b.blendInDuration = 1.0;
    director->extrapolationMode = DirectorWrapMode::Hold;
    director->Play();
    EXPECT_FLOAT_EQ(group->alpha, 0.3f);  // nothing under the playhead: the default

    struct Sample { float at; float alpha; };
    float t = 0.0f;
    // At 2.5 the weights are 0.5 and 0.5, giving 0.5 * 1 + 0.5 * 0 = 0.5; at 2.8 they are 0.2 and
    // 0.8, giving 0.2. After 3 only the second clip counts.
    for (const Sample s : {Sample{1.5f, 1.0f}, {2.5f, 0.5f}, {2.8f, 0.2f}, {3.5f, 0.0f}}) {
        Step(s.at - t);
        t = s.at;
        EXPECT_NEAR(group->alpha, s.alpha, 1e-4) << s.at;
    }
    const Playable mixer = director->GetTrackMixer(track.get());
    ASSERT_EQ(mixer.GetInputCount(), 2);
    EXPECT_FLOAT_EQ(mixer.GetInputWeight(1), 1.0f);
    // The clip's template is copied per play, never shared with the graph.
    EXPECT_NE(mixer.GetInput(0).GetBehaviour(), &std::static_pointer_cast<FadeClip>(a.asset)->templ);
}

TEST_F(PlayableDirectorTest, AnOutsideChangeBecomesTheNewDefault) {
    track->AddClip(std::make_shared<FadeClip>(1.0f), 1.0, 1.0);
    timeline->fixedDuration = 3.0;
    director->extrapolationMode = DirectorWrapMode::Hold;
    director->Play();
    Step(0.2f);
    group->alpha = 0.7f;  // a script fades the panel before the clip starts
    Step(0.2f);
    EXPECT_FLOAT_EQ(group->alpha, 0.7f);
    Step(1.0f);  // on the clip
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    Step(1.0f);  // past it
    // On the clip the mixer kept finding its own 1.0 in the group, so the default stayed 0.7 and
    // comes back now.
    EXPECT_FLOAT_EQ(group->alpha, 0.7f);
}

TEST_F(PlayableDirectorTest, SignalsCallTheReceiversOfTheBoundObject) {
    auto trigger = std::make_shared<engine::SignalAsset>();
    trigger->name = "TriggerA";
    auto other = std::make_shared<engine::SignalAsset>();
    auto signals = timeline->CreateTrack<engine::TrackAsset>("Signals");
    signals->AddSignal(0.0, trigger);
    signals->AddSignal(0.5, trigger);
    signals->AddSignal(0.7, other);
    // The marker track is given no binding here; its signals reach the receiver on the director's
    // own object.
    timeline->markerTrack.AddSignal(0.9, trigger);
    timeline->fixedDuration = 1.0;

    Object* target = Object::Create("Target");
    auto* receiver = target->AddComponent<engine::SignalReceiver>();
    std::vector<std::string> calls;
    receiver->AddReaction(trigger, [&] { calls.push_back("target@" + std::to_string(director->time()).substr(0, 3)); });
    auto* own = director->gameObject()->AddComponent<engine::SignalReceiver>();
    own->AddReaction(trigger, [&] { calls.push_back("director"); });
    director->SetGenericBinding(signals.get(), target);

    director->Play();
    // The marker at 0.0 is sent inside Play, before any frame is pumped.
    EXPECT_EQ(calls, std::vector<std::string>{"target@0.0"});
    Step(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"target@0.0", "target@0.5", "director"}));

    // A looping timeline sends its markers again each time round, except those sent once.
    calls.clear();
    director->extrapolationMode = DirectorWrapMode::Loop;
    static_cast<engine::SignalEmitter&>(*signals->markers[1]).emitOnce = true;
    receiver->SetEnabled(true);
    director->Play();
    // This makes two full rounds and the start of a third. The marker at 0.5 is sent in the first
    // round and skipped in the second; the third gets only as far as the marker at 0.0.
    Step(2.2f);
    EXPECT_EQ(calls, (std::vector<std::string>{"target@0.0", "target@0.5", "director", "target@0.0", "director",
                                               "target@0.0"}));
    // A disabled receiver hears nothing.
    calls.clear();
    receiver->SetEnabled(false);
    // The playhead goes from 2.2 to 3.2, past the marker track's signal at 2.9 and the target's at
    // 3.0, and only the first of these still has an enabled receiver.
    Step(1.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"director"});
}

// A reaction may end the whole sequence: stopping the director or destroying its object.
TEST_F(PlayableDirectorTest, AReceiverMayStopOrDestroyTheDirectorMidFrame) {
    track->AddClip(std::make_shared<FadeClip>(1.0f), 0.0, 2.0);
    auto done = std::make_shared<engine::SignalAsset>();
    timeline->markerTrack.AddSignal(0.5, done);
    timeline->markerTrack.AddSignal(0.6, done);
    auto* receiver = director->gameObject()->AddComponent<engine::SignalReceiver>();
    int calls = 0;
    bool destroy = false;
    receiver->AddReaction(done, [&] {
        ++calls;
        // The director is destroyed while it is still sending this frame's signals, so whatever
        // runs after the callback must not count on the object being there.
        if (destroy) engine::DestroyImmediate(director->gameObject());
        else director->Stop();
    });
    director->Play();
    Step(1.0f);
    EXPECT_EQ(calls, 1);  // stopped at the first signal: the second never comes
    EXPECT_FALSE(director->isPlaying());

    destroy = true;
    // The raw pointer cannot tell that its object is gone, while this reference turns false.
    engine::ObjRef<PlayableDirector> ref(director);
    director->Play();
    Step(1.0f);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(ref);
}

TEST_F(PlayableDirectorTest, ActivationTrackShowsItsObjectWhileAClipRuns) {
    auto show = timeline->CreateTrack<engine::ActivationTrack>("Show");
    show->AddActiveClip(0.5, 0.5);
    timeline->fixedDuration = 2.0;
    Object* banner = Object::Create("Banner");
    director->SetGenericBinding(show.get(), banner);
    director->extrapolationMode = DirectorWrapMode::Hold;
    director->Play();
    // Time 0 lies outside the clip, which runs from 0.5 to 1.0, so Play hides the object at once.
    EXPECT_FALSE(banner->activeSelf());
    Step(0.7f);
    EXPECT_TRUE(banner->activeSelf());
    Step(0.5f);
    EXPECT_FALSE(banner->activeSelf());
}

TEST_F(PlayableDirectorTest, ACopiedDirectorDrivesTheCopiedBinding) {
    track->AddClip(std::make_shared<FadeClip>(1.0f), 0.0, 1.0);
    director->playOnAwake = false;
    Object* copy = engine::Instantiate(*director->gameObject());
    auto* copyDirector = copy->GetComponent<PlayableDirector>();
    auto* copyGroup = copy->GetComponentInChildren<CanvasGroup>();
    // Both directors use the same track as the key, but the bound group lies inside the copied
    // tree and is replaced by its copy.
    EXPECT_EQ(copyDirector->GetGenericBinding(track.get()), copyGroup);
    copyDirector->Play();
    // Play itself evaluates time 0, where the clip already has full weight, so no step is needed.
    EXPECT_FLOAT_EQ(copyGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(group->alpha, 0.3f);
}

}  // namespace
