/*
 * Steps a reward checkmark through its pop-up, wait and flight and checks state, scale, position,
 * sounds and the landing callback. Start calls Init, which shows the object and begins the pop-up;
 * Frames then moves time on in steps of 0.125 s. Linear curves make each expected value a plain
 * fraction of the elapsed time. The callback raises landed, which tells a real landing or a
 * requested callback from a silent stop.
 */
#include "game/presentation/RewardClaimAnim.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"
#include "tests/game/presentation/SoundFixture.h"

namespace {

using Common = CommonAudio::CommonAudioEnums;

// A checkmark over a linear pop-up and flight, with a sound manager that knows the two
// checkmark sounds.
class RewardClaimAnimTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        auto common = std::make_shared<CommonAudio>();
        common->Lookups = {{Common::CheckmarkLaunch, Record("Launch")}, {Common::CheckmarkLand, Record("Land")}};
        sound = Make<SFXManager>("Sound", [&](SFXManager& m) { m.CommonAudioLookup = common; });

        target = engine::Object::Create("Target")->AddComponent<engine::RectTransform>();
        target->transform()->SetPosition({100.0f, 200.0f, 0.0f});
        engine::Object* o = engine::Object::Create("Checkmark");
        // The object is hidden while it is wired, and Init is what shows it, so a test can check
        // the activation.
        o->SetActive(false);
        container = engine::Object::Create("Container", o->transform())->AddComponent<engine::RectTransform>();
        group = container->gameObject()->AddComponent<engine::CanvasGroup>();
        anim = o->AddComponent<RewardClaimAnim>();
        const auto linear = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        anim->AppearScaleCurve = anim->MoveCurve = linear;
        // The flight shrinks the checkmark from full size to half.
        anim->MoveScaleCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.5f);
        anim->ContainerTrans = container;
        anim->TargetTrans = target;
        anim->ContainerGroup = group;
    }
    // The ten-second clip outlasts the steps a test takes, so a sound still counts as playing when
    // Played looks it up by the hash of its id.
    static SFXDataPtr Record(const char* id) {
        auto r = std::make_shared<SFXData>();
        r->InternalIdentifier = id;
        r->AudioData = engine::AudioClip::Create(id, 10.0f);
        return r;
    }
    int Played(const char* id) const { return sound->PlayCount(Hash32::Compute(id)); }
    void Start() {
        anim->Init({0.0f, 0.0f, 5.0f}, [this] { ++landed; });
    }

    SFXManager* sound = nullptr;
    engine::RectTransform* target = nullptr;
    engine::RectTransform* container = nullptr;
    engine::CanvasGroup* group = nullptr;
    RewardClaimAnim* anim = nullptr;
    int landed = 0;
};

TEST_F(RewardClaimAnimTest, PopsUpWaitsFliesAndLandsWithItsSounds) {
    Start();
    EXPECT_TRUE(anim->gameObject()->activeSelf());
    EXPECT_EQ(Played("Launch"), 1);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FLOAT_EQ(container->transform()->localScale.x, 0.0f);

    // The pop-up lasts 0.25 s, so one step gives 0.5 for both alpha and scale. Only x and y grow;
    // z stays at 1.
    Frames(1, 0.125f);  // halfway through the pop-up
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FLOAT_EQ(container->transform()->localScale.x, 0.5f);
    EXPECT_FLOAT_EQ(container->transform()->localScale.z, 1.0f);
    Frames(1, 0.125f);
    EXPECT_EQ(anim->CurrentState(), RewardClaimAnim::State::DelayBeforeMove);
    // The wait takes another 0.25 s, so the flight begins 0.5 s after Start.
    Frames(2, 0.125f);
    EXPECT_EQ(anim->CurrentState(), RewardClaimAnim::State::Moving);

    target->transform()->SetPosition({200.0f, 400.0f, 0.0f});  // the target may move meanwhile
    // Three steps are 0.375 s, half of the flight. The midpoint between (0, 0) and the moved
    // target (200, 400) is (100, 200), which shows that the target is read during the flight and
    // not stored by Init. Depth does not follow the start's 5 but sits at 1. The scale is halfway
    // from 1 to 0.5, so 0.75.
    Frames(3, 0.125f);
    const engine::Vector3 halfway = container->transform()->position();
    EXPECT_NEAR(halfway.x, 100.0f, 1e-3f);
    EXPECT_NEAR(halfway.y, 200.0f, 1e-3f);
    EXPECT_FLOAT_EQ(halfway.z, 1.0f);
    EXPECT_NEAR(container->transform()->localScale.x, 0.75f, 1e-5f);
    EXPECT_EQ(landed, 0);

    // Another 0.5 s exceeds the 0.375 s left, so the landing is certain to have happened, and the
    // callback must still have run just once.
    Frames(4, 0.125f);
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(anim->gameObject()->activeSelf());
    EXPECT_EQ(anim->CurrentState(), RewardClaimAnim::State::None);
    EXPECT_NEAR(container->transform()->position().x, 200.0f, 1e-3f);
    EXPECT_EQ(Played("Land"), 1);
}

TEST_F(RewardClaimAnimTest, StopHidesAFlyingCheckmarkAndCallsBackOnlyWhenAsked) {
    Start();
    // 0.625 s is 0.25 of pop-up, 0.25 of wait and 0.125 of flight.
    Frames(5, 0.125f);
    ASSERT_EQ(anim->CurrentState(), RewardClaimAnim::State::Moving);
    anim->Stop(false);
    EXPECT_FALSE(anim->gameObject()->activeSelf());
    EXPECT_EQ(anim->CurrentState(), RewardClaimAnim::State::None);
    EXPECT_EQ(landed, 0);

    // The same object starts again after a stop, so Stop has to leave it ready for another Init.
    Start();
    anim->Stop(true);
    EXPECT_EQ(landed, 1);
    anim->Stop(true);  // already hidden
    EXPECT_EQ(landed, 1);
    // A callback asked for through Stop is not a landing, so the landing sound stays silent.
    EXPECT_EQ(Played("Land"), 0);
}

}  // namespace
