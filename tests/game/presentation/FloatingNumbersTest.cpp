/*
 * Covers the two users of digit glyphs: the damage and health numbers that float up from
 * InGameInfoManager, and the HitCounter on an object. A popup request first takes a queue record;
 * a frame update then turns records into pooled text views, which move from Free to InUse and back
 * when their fade ends. Tests request popups, call Step with a chosen frame time and read the
 * views' glyph indices, renderers and transforms. The hit counter is instead driven directly
 * through PoolCreationInit, Init, UpdateVal and Deactivate, in that order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/mission/RunnerMission.h"
#include "game/mission/SurvivalMission.h"
#include "game/mission/TransUpdate.h"
#include "game/presentation/FloatingTextView.h"
#include "game/presentation/HitCounter.h"
#include "game/presentation/InGameInfoManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Colour = InGameInfoManager::TextColorTypes;
// Glyph indices 0 to 9 are the digits themselves, so the point and the thousands sign follow at 10
// and 11 in the sprite array.
constexpr int32_t kPointGlyph = 10;
constexpr int32_t kThousandsGlyph = 11;

// Gives a digit view its five glyph sets, one child renderer per glyph.
void AddGlyphs(SpriteDigitView& view) {
    engine::Transform* parent = view.transform();
    // Generic because the sets differ in length; the elements are taken by reference so that the
    // view's own pointers are filled.
    auto fill = [parent](auto& set) {
        for (auto*& glyph : set) glyph = engine::Object::Create("Glyph", parent)->AddComponent<engine::SpriteRenderer>();
    };
    fill(view.OneChar);
    fill(view.TwoChars);
    fill(view.ThreeChars);
    fill(view.FourChars);
    fill(view.FiveChars);
}

// The sets of a view that have a renderer on, by length.
std::vector<int> ShownSets(const SpriteDigitView& view) {
    // A correct view yields no length or exactly one. Two lengths would mean that an old set
    // stayed on after the number changed its length. The return inside the lambda leaves only that
    // set's check, so each length is listed once.
    std::vector<int> shown;
    auto check = [&](const auto& set, int length) {
        for (const auto* glyph : set)
            if (glyph->enabled()) {
                shown.push_back(length);
                return;
            }
    };
    check(view.OneChar, 1);
    check(view.TwoChars, 2);
    check(view.ThreeChars, 3);
    check(view.FourChars, 4);
    check(view.FiveChars, 5);
    return shown;
}

// The whole number a view shows with digits only.
int Digits(const SpriteDigitView& view) {
    int value = 0;
    // For 1, 3, 0 the value runs 1, 13, 130. A point or thousands glyph would be added as 10 or
    // 11, so abbreviated numbers are compared by their indices instead.
    for (int32_t glyph : view.CharIndices()) value = value * 10 + glyph;
    return value;
}

class InGameInfoManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        InGameInfoManager::ResetForTests();
        GameManager::ResetForTests();
        TransUpdate::Shutdown();
        for (int i = 0; i < SpriteDigitView::NumberSpriteCount; ++i)
            sprites[size_t(i)] = engine::Sprite::Create("Glyph" + std::to_string(i), {});
        info = MakeManager();
    }
    void TearDown() override {
        TransUpdate::Shutdown();
        InGameInfoManager::ResetForTests();
        GameManager::ResetForTests();
        EngineFixture::TearDown();
    }

    InGameInfoManager* MakeManager() {
        engine::Object* holder = engine::Object::Create("Info");
        // The holder stays inactive while the fields are filled, so that the manager's start-up
        // runs only on the activation at the end and finds the template, sprites and container.
        holder->SetActive(false);
        auto* manager = holder->AddComponent<InGameInfoManager>();
        // Entries are picked by text colour type; the tests see red on critical damage and green
        // on health.
        manager->Colors = {engine::Color::white, engine::Color::red, engine::Color::black, engine::Color::green};
        manager->InfoTextPopupContainer = engine::Object::Create("Popups")->transform();
        manager->NumberSprites = sprites;
        engine::Object* templ = engine::Object::CreateTemplate("Number");
        // A scale other than 1 shows that the animation multiplies the template's scale and does
        // not replace it.
        templ->transform()->localScale = engine::Vector3(2.0f, 2.0f, 1.0f);
        manager->FloatingTextTemplate = templ->AddComponent<FloatingTextView>();
        AddGlyphs(*manager->FloatingTextTemplate);
        holder->SetActive(true);
        return manager;
    }

    void Damage(float amount, bool critical = false) {
        info->ShowDamagePopup({1.0f, 2.0f}, amount, {0.0f, 0.0f}, {0.0f, 0.0f}, critical);
    }

    // One end-of-frame step with its transform writes applied.
    void Step(float dt) {
        // FrameUpdate comes first so that its writes are part of the batch the next two calls
        // carry out; the assertions read the transforms straight afterwards.
        info->FrameUpdate(dt);
        TransUpdate::StartUpdates();
        TransUpdate::CompleteJobs();
    }

    std::vector<int> ShownValues() const {
        std::vector<int> values;
        for (const FloatingTextView* text : info->InUse()) values.push_back(Digits(*text));
        return values;
    }

    SpriteDigitView::NumberSpriteArray sprites{};
    InGameInfoManager* info = nullptr;
};

TEST_F(InGameInfoManagerTest, MakesItsPoolOnceAndASecondManagerStaysUnregistered) {
    EXPECT_EQ(info->Free().size(), 256u);
    EXPECT_TRUE(info->InUse().empty());
    for (const FloatingTextView* text : info->Free()) {
        EXPECT_EQ(text->transform()->parent(), info->InfoTextPopupContainer);
        // Pooled numbers wait with all their renderers off.
        EXPECT_TRUE(ShownSets(*text).empty());
    }

    LogCapture log;
    InGameInfoManager* second = MakeManager();
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"InGameInfoManager has already been initialized!"});
    EXPECT_EQ(InGameInfoManager::Instance.Get(), info);
    // The second manager fills no pool, so it could not show a number even if it were asked to.
    EXPECT_TRUE(second->Free().empty());
}

TEST_F(InGameInfoManagerTest, ShowsAtMostTwentyQueuedPopupsAFrameNewestFirst) {
    // The values 101 to 130 tell the popups apart. The first frame takes 130 down to 111 and
    // leaves ten queued; the second appends 110 down to 101. Steps of a millisecond keep the first
    // batch alive.
    for (int i = 1; i <= 30; ++i) Damage(100.0f + float(i));
    Step(0.001f);
    std::vector<int> expected;
    for (int i = 130; i >= 111; --i) expected.push_back(i);
    EXPECT_EQ(ShownValues(), expected);
    EXPECT_EQ(info->QueuedCount(), 10u);

    Step(0.001f);
    for (int i = 110; i >= 101; --i) expected.push_back(i);
    EXPECT_EQ(ShownValues(), expected);
    EXPECT_EQ(info->QueuedCount(), 0u);
}

TEST_F(InGameInfoManagerTest, NumberIsAbbreviatedIntoItsColouredGlyphs) {
    Damage(0.6f);
    Damage(std::nanf(""));
    Damage(1500.0f, true);
    info->ShowHealthPopup({0.0f, 0.0f}, 7.0f, {0.0f, 0.0f}, {0.0f, 0.0f});
    Step(0.001f);
    ASSERT_EQ(info->InUse().size(), 2u);  // below 1 and not-a-number are dropped

    // Health was requested last, so it is shown first and stands at index 0.
    const FloatingTextView& health = *info->InUse()[0];
    EXPECT_EQ(ShownSets(health), std::vector<int>{1});
    EXPECT_EQ(health.OneChar[0]->propertyBlock().GetColor("_Color"), engine::Color::green);

    const FloatingTextView& damage = *info->InUse()[1];
    // 1500 becomes 1.5 with the thousands sign: four glyphs, so the four-character set is used.
    EXPECT_EQ(damage.CharIndices(), (std::vector<int32_t>{1, kPointGlyph, 5, kThousandsGlyph}));
    EXPECT_EQ(ShownSets(damage), std::vector<int>{4});
    for (size_t i = 0; i < 4; ++i) {
        const engine::SpriteRenderer* glyph = damage.FourChars[i];
        EXPECT_EQ(glyph->sprite, sprites[size_t(damage.CharIndices()[i])]);
        // Colour and alpha are read from each renderer's property block, which is where the view
        // has to write them.
        EXPECT_EQ(glyph->propertyBlock().GetColor("_Color"), engine::Color::red);
        EXPECT_FLOAT_EQ(glyph->propertyBlock().GetFloat("_Alpha"), 1.0f);
    }
}

TEST_F(InGameInfoManagerTest, NumberRisesGrowingThenFadesOutShrinkingAndGoesBackToThePool) {
    // Both ends of each offset range are equal, which leaves one possible start: x = 1 + 0.5 and y
    // = 2 - 1, so (1.5, 1.0).
    info->ShowDamagePopup({1.0f, 2.0f}, 42.0f, {0.5f, 0.5f}, {-1.0f, -1.0f}, false);
    const FloatingTextView* text = nullptr;
    struct Frame { float y; float scale; float alpha; };
    // Frames of 0.125 s: half the rise, the full rise, half the fade.
    const Frame frames[] = {{1.125f, 2.25f, 1.0f}, {1.25f, 2.5f, 1.0f}, {1.25f, 2.0f, 0.5f}};
    for (const Frame& f : frames) {
        Step(0.125f);
        ASSERT_EQ(info->InUse().size(), 1u);
        text = info->InUse()[0];
        EXPECT_EQ(text->transform()->position(), engine::Vector3(1.5f, f.y, 0.0f));
        EXPECT_FLOAT_EQ(text->transform()->localScale.x, f.scale);
        EXPECT_FLOAT_EQ(text->transform()->localScale.y, f.scale);
        EXPECT_FLOAT_EQ(text->TwoChars[0]->propertyBlock().GetFloat("_Alpha"), f.alpha);
    }
    Step(0.125f);
    EXPECT_TRUE(info->InUse().empty());
    EXPECT_EQ(info->Free().size(), 256u);
    // The pointer is still good here because the pool keeps its views for reuse.
    EXPECT_TRUE(ShownSets(*text).empty());
}

TEST_F(InGameInfoManagerTest, PopupsFindingNoFreeNumberOrRecordAreDropped) {
    for (int i = 0; i < 256; ++i) Damage(5.0f);
    Damage(6.0f);  // every queue record is taken
    EXPECT_EQ(info->QueuedCount(), 256u);
    // At twenty a frame, 256 popups need 13 frames, since 12 would show only 240. Together they
    // last 0.013 s, far less than a number's half second.
    for (int frame = 0; frame < 13; ++frame) Step(0.001f);
    EXPECT_EQ(info->InUse().size(), 256u);

    Damage(7.0f);
    // This request gets a queue record but finds no free view. It must be used up and dropped, not
    // left waiting for a later frame.
    Step(0.001f);
    EXPECT_EQ(info->QueuedCount(), 0u);
    EXPECT_EQ(info->InUse().size(), 256u);

    // 0.75 s outlasts the rise and fade of each number, so the whole pool is free again and the
    // next popup works normally.
    for (int frame = 0; frame < 3; ++frame) Step(0.25f);
    EXPECT_TRUE(info->InUse().empty());
    Damage(8.0f);
    Step(0.001f);
    EXPECT_EQ(ShownValues(), std::vector<int>{8});
}

TEST_F(InGameInfoManagerTest, RequestsAfterTheMissionEndedAreIgnored) {
    auto* root = engine::Object::Create("Mission")->AddComponent<GameManager>();
    Damage(5.0f);
    // Ending the mission blocks new requests only; the 5 queued before it still appears.
    root->MissionEnded = true;
    Damage(6.0f);
    info->ShowHealthPopup({0.0f, 0.0f}, 7.0f, {0.0f, 0.0f}, {0.0f, 0.0f});
    Step(0.001f);
    EXPECT_EQ(ShownValues(), std::vector<int>{5});
}

class HitCounterTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        MissionManager::CurMission = &runner;
        engine::Object* object = engine::Object::Create("Crate");
        // Different x and y scales show that the bump multiplies each axis by its own base value.
        object->transform()->localScale = engine::Vector3(2.0f, 3.0f, 1.0f);
        counter = object->AddComponent<HitCounter>();
        AddGlyphs(*counter);
    }
    void TearDown() override {
        // The static pointer refers to this fixture's runner member and is cleared before that
        // member is destroyed.
        MissionManager::CurMission = nullptr;
        EngineFixture::TearDown();
    }

    RunnerMission runner;
    HitCounter* counter = nullptr;
};

TEST_F(HitCounterTest, ShowsHitsLeftRoundedToAFriendlyStepBeforeTheFirstHit) {
    struct Case { float health; float healthPerHit; bool hit; std::vector<int32_t> glyphs; };
    // Health divided by health per hit is rounded up, and before the first hit raised further to a
    // step: 123.4 gives 124 after a hit but 125 before it. 101 goes to 125, a step of 25, and 501
    // to 550, a step of 50. 1234.5 ends as 1.3 thousand. Negative health shows 0.
    const Case cases[] = {
        {2000.0f, 10.0f, false, {2, 0, 0}},  // 200, a multiple of 25
        {1234.0f, 10.0f, true, {1, 2, 4}},   // exact once hit
        {1234.0f, 10.0f, false, {1, 2, 5}},
        {95.0f, 10.0f, false, {1, 0}},       // ten or fewer are exact
        {101.0f, 1.0f, false, {1, 2, 5}},
        {501.0f, 1.0f, false, {5, 5, 0}},
        {12345.0f, 10.0f, false, {1, kPointGlyph, 3, kThousandsGlyph}},
        {-5.0f, 10.0f, true, {0}},
    };
    for (const Case& c : cases) {
        // Set before PoolCreationInit, which is where the counter picks up the mission's health
        // per hit.
        runner.NumHitPointsPerHitCounterPoint = c.healthPerHit;
        counter->PoolCreationInit();
        // A hit case starts one health higher, so that UpdateVal is a real drop that lands on the
        // value under test.
        counter->Init(c.hit ? c.health + 1.0f : c.health);
        if (c.hit) counter->UpdateVal(c.health);
        EXPECT_EQ(counter->CharIndices(), c.glyphs) << c.health;
        EXPECT_EQ(ShownSets(*counter), std::vector<int>{int(c.glyphs.size())}) << c.health;
        counter->Deactivate();
    }
}

TEST_F(HitCounterTest, ChangingTheLengthSwitchesGlyphSetsAndAReusedCounterRoundsAsNew) {
    runner.NumHitPointsPerHitCounterPoint = 1.0f;
    counter->PoolCreationInit();
    counter->Init(100.0f);
    EXPECT_EQ(ShownSets(*counter), std::vector<int>{3});
    counter->UpdateVal(99.0f);
    // After a hit 99 is exact and needs two glyphs, so the three-glyph set must be switched off.
    EXPECT_EQ(ShownSets(*counter), std::vector<int>{2});
    EXPECT_EQ(Digits(*counter), 99);

    counter->Deactivate();
    EXPECT_TRUE(ShownSets(*counter).empty());
    counter->Init(99.0f);
    // The same 99 now shows 100, which proves that Deactivate or Init made the counter forget the
    // earlier hit.
    EXPECT_EQ(Digits(*counter), 100);
}

TEST_F(HitCounterTest, HitBumpsTheCounterAndItShrinksBack) {
    counter->PoolCreationInit();
    counter->Init(50.0f);
    counter->UpdateVal(40.0f);
    EXPECT_FLOAT_EQ(counter->Scale(), 1.25f);
    counter->FrameUpdate(0.0625f);
    // The bump falls by 2 per second: 0.0625 s take 0.125 off 1.25, and the same again returns it
    // to 1. The written z scale is 0, whatever the object had.
    EXPECT_EQ(counter->transform()->localScale, engine::Vector3(2.0f * 1.125f, 3.0f * 1.125f, 0.0f));
    counter->FrameUpdate(0.0625f);
    EXPECT_FLOAT_EQ(counter->Scale(), 1.0f);
    EXPECT_EQ(counter->transform()->localScale, engine::Vector3(2.0f, 3.0f, 0.0f));
}

TEST_F(HitCounterTest, OutsideARunnerMissionTenHealthMakeAHit) {
    SurvivalMission survival;
    MissionManager::CurMission = &survival;
    LogCapture log;
    counter->PoolCreationInit();
    // The fallback is chosen, and warned about, when the counter is created for the pool, before
    // any Init.
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{
                                  "The hit counter is being used in a non Runner mission - defaulting health to hit "
                                  "conversion to 10"});
    counter->Init(30.0f);
    // 30 health at 10 per hit makes 3 hits, and counts this small are not rounded to a step.
    EXPECT_EQ(Digits(*counter), 3);
}

}  // namespace
