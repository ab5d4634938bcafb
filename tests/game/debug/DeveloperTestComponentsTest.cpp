/*
 * Runs small developer components through the engine's own life cycle: a test creates an object,
 * fills in its fields, pumps frames or activates it, then reads log lines, sprites or labels. The
 * timing tests swap the stopwatch's clock for a counter that moves on each read, so logged
 * durations are exact and show how often the code reads the clock. The static list and the static
 * timer outlive a component, so those tests clear them before and after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Stopwatch.h"
#include "engine/random/Random.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/debug/InlineSpritesTest.h"
#include "game/debug/ListAndArraySpeedComparison.h"
#include "game/debug/RenderPassTest.h"
#include "game/debug/RenderTest.h"
#include "game/debug/StaticTiming.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/ShaderProps.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Object;

// Every read of the clock moves it by `step` ticks, so each timed stretch lasts exactly that.
class TimingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The counter moves before it is returned, so two successive reads differ by exactly one
        // step.
        engine::Stopwatch::SetTimestampSourceForTests([this] { return now += step; });
        ListAndArraySpeedComparison::staticList.clear();
        StaticTiming::ResetForTests();
    }
    void TearDown() override {
        // The clock lambda holds a pointer to this fixture, so it has to be removed before the
        // test object is destroyed.
        engine::Stopwatch::SetTimestampSourceForTests({});
        ListAndArraySpeedComparison::staticList.clear();
        StaticTiming::ResetForTests();
        EngineFixture::TearDown();
    }

    int64_t now = 0;
    // Zero makes the clock stand still. A test may change it between calls, and the new value
    // applies from the next read.
    int64_t step = 0;
};

TEST_F(TimingTest, SpeedComparisonLogsItsFourTestsOnceOnTheFirstFrame) {
    // One step passes between starting and stopping each test. At 10,000 ticks to the millisecond,
    // 25,000 ticks are 2.5 ms, logged as 2 because the fraction is cut off.
    step = 25'000;
    auto* comparison = Object::Create("Speed")->AddComponent<ListAndArraySpeedComparison>();
    comparison->NumIterations = 0;
    EXPECT_EQ(ListAndArraySpeedComparison::Instance.Get(), comparison);
    LogCapture log;
    // The second frame would double the four lines if the comparison ran per frame instead of
    // once.
    engine::Engine::PumpFrames(2);
    EXPECT_EQ(log.Infos(), (std::vector<std::string>{"Regular List: 0 iterations: 25000 ticks, or 2ms",
                                                     "Regular Array: 0 iterations: 25000 ticks, or 2ms",
                                                     "Static List: 0 iterations: 25000 ticks, or 2ms",
                                                     "Static Array: 0 iterations: 25000 ticks, or 2ms"}));
}

TEST_F(TimingTest, TheListTestsKeepTheirValuesInOrderAndTheSharedListGrowsWithEveryStart) {
    // The clock stands still in this test, as only the stored values matter. NumIterations is 1000
    // here and 3 below, yet each start stores NumItems values: the iteration count does not affect
    // how many are kept.
    auto* first = Object::Create("First")->AddComponent<ListAndArraySpeedComparison>();
    first->NumIterations = 1000;
    engine::Engine::PumpFrames(1);
    std::vector<int32_t> expected(ListAndArraySpeedComparison::NumItems);
    for (int32_t i = 0; i < ListAndArraySpeedComparison::NumItems; ++i) expected[i] = i;
    EXPECT_EQ(first->regularList, expected);
    EXPECT_EQ(first->regularArray, expected);
    EXPECT_EQ(ListAndArraySpeedComparison::staticList, expected);

    Object::Create("Second")->AddComponent<ListAndArraySpeedComparison>()->NumIterations = 3;
    engine::Engine::PumpFrames(1);
    // The second start appends to the list the first one filled, giving twice NumItems, while the
    // static array is overwritten in place and still holds 0, 1, 2 and so on.
    EXPECT_EQ(ListAndArraySpeedComparison::staticList.size(), 2u * ListAndArraySpeedComparison::NumItems);
    EXPECT_EQ(ListAndArraySpeedComparison::staticArray, expected);
}

TEST_F(TimingTest, StaticTimingLogsTheTimeSinceTheLatestStart) {
    LogCapture log;
    StaticTiming::LogTime("before");  // never started: zero rather than a fault
    step = 35'000;
    StaticTiming::Start();  // reads the clock once
    // Start reads 35,000. The milliseconds are read at 70,000, so 35,000 ticks have passed, shown
    // as 3 ms; the ticks are read at 105,000, so they show 70,000. The two figures differ because
    // each takes its own reading.
    StaticTiming::LogTime("load");  // milliseconds, then ticks, then the stop: three reads
    step = 10'000;
    StaticTiming::Start();
    // Without the restart the line would say 2ms (30000 ticks), counted from the earlier Start.
    StaticTiming::Start();  // restarts from zero
    StaticTiming::LogTime("again");
    EXPECT_EQ(log.Infos(), (std::vector<std::string>{"TIMING: before- 0ms (0 ticks)", "TIMING: load- 3ms (70000 ticks)",
                                                     "TIMING: again- 1ms (20000 ticks)"}));
}

class RenderComponentsTest : public EngineFixture {};

TEST_F(RenderComponentsTest, RenderTestScattersCopiesWithOneOfTheFirstTwoFrames) {
    // A fixed seed makes the scatter repeatable, so the checks that both frames turn up among 40
    // copies cannot fail by chance.
    engine::Random::InitState(7);
    auto* templ = Object::CreateTemplate("Zombie");
    templ->AddComponent<engine::SpriteRenderer>();
    auto anim = std::make_shared<AnimBase>();
    anim->Frames = {engine::Sprite::Create("f0", {0, 0, 8, 8}), engine::Sprite::Create("f1", {0, 0, 8, 8}),
                    engine::Sprite::Create("f2", {0, 0, 8, 8})};
    auto* test = Object::Create("Render")->AddComponent<RenderTest>();
    test->Obj = templ;
    test->NumObjs = 40;
    test->Anim = anim;
    engine::Engine::PumpFrames(1);

    ASSERT_EQ(test->objs.size(), 40u);
    EXPECT_EQ(test->objPropBlocks.size(), 40u);
    std::vector<int> shown(3);
    for (const auto& obj : test->objs) {
        ASSERT_TRUE(obj);
        const auto p = obj->transform()->position();
        EXPECT_TRUE(p.x >= -2.0f && p.x <= 2.0f && p.y >= -4.8f && p.y <= 4.6f && p.z == 0.0f);
        const auto& sprite = obj->GetComponent<engine::SpriteRenderer>()->sprite;
        // Adds one to the count of the frame this copy shows. The third frame must stay at zero
        // even though the animation contains it.
        for (int f = 0; f < 3; ++f) shown[f] += sprite == anim->Frames[f];
    }
    EXPECT_GT(shown[0], 0);
    EXPECT_GT(shown[1], 0);
    EXPECT_EQ(shown[2], 0);
}

TEST_F(RenderComponentsTest, SpaceTogglesTheAwayTeamFlagOfEveryTestSprite) {
    auto* test = Object::Create("Pass")->AddComponent<RenderPassTest>();
    std::vector<engine::SpriteRenderer*> sprites;
    for (const char* name : {"A", "B"}) {
        sprites.push_back(Object::Create(name)->AddComponent<engine::SpriteRenderer>());
        test->TestObjs.emplace_back(sprites.back());
    }
    // Reads the flag back from each renderer. A fresh block per sprite keeps one sprite's value
    // from passing for the next one's.
    const auto away = [&] {
        std::vector<float> values;
        for (auto* s : sprites) {
            engine::MaterialPropertyBlock block;
            s->GetPropertyBlock(block);
            values.push_back(block.GetFloat(ShaderProps::AwayTeam));
        }
        return values;
    };
    engine::Engine::PumpFrames(1);
    EXPECT_EQ(away(), (std::vector<float>{0.0f, 0.0f}));
    engine::InputFeed::KeyPress(engine::KeyCode::Space);
    // Two frames also prove that one press toggles once: a second toggle would bring the flag back
    // to 0.
    engine::Engine::PumpFrames(2);
    EXPECT_EQ(away(), (std::vector<float>{1.0f, 1.0f}));
    engine::InputFeed::KeyPress(engine::KeyCode::Space);
    engine::Engine::PumpFrames(2);
    EXPECT_EQ(away(), (std::vector<float>{0.0f, 0.0f}));
}

TEST_F(RenderComponentsTest, InlineSpritesTestListsEveryCurrencyThenEveryFragmentIcon) {
    auto* label = Object::Create("Label")->AddComponent<engine::Text>();
    auto* holder = Object::Create("Holder");
    // The component is added to an inactive object so that its start-up code waits until Text is
    // set. Activating the holder then fills the label at once, with no frame pumped.
    holder->SetActive(false);
    auto* test = holder->AddComponent<InlineSpritesTest>();
    test->Text = label;
    holder->SetActive(true);
    const std::string e = "<sprite=\"InlineIcons\" name=\"";
    // Seven currencies come first, then four fragments. The separator follows each icon, the last
    // one included, so the text ends with it.
    EXPECT_EQ(label->text, e + "Energy\"> l " + e + "Gold\"> l " + e + "Gem\"> l " + e + "BasicKey\"> l " + e +
                               "PremiumKey\"> l " + e + "GoldKey\"> l " + e + "XpKey\"> l " + e + "BasicKeyFragment\"> l " +
                               e + "PremiumKeyFragment\"> l " + e + "GoldKeyFragment\"> l " + e + "XpKeyFragment\"> l ");
}

}  // namespace
