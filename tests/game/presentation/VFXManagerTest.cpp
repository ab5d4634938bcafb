/*
 * Exercises pooled visual effects and bullet trails: playing an effect moves it from a free pool
 * keyed by its name to the in-use pool, and its end moves it back and runs the callback. Two
 * clocks are stepped by hand. StepAnims advances the sprite animations through the animation
 * manager, while Engine::Tick advances the particles, so a test can finish either one first.
 * Trails have their own pools of records and sprites, which TrailUpdate moves along. The managers
 * keep global state, so the fixture resets it before and after each test.
 */
#include "game/presentation/VFXManager.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <set>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "game/mission/GameManager.h"
#include "game/presentation/AnimManager.h"
#include "game/presentation/FixedSpeedAnim.h"
#include "game/presentation/LightingManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// A three-frame designer animation, a tenth of a second per frame.
std::shared_ptr<AnimBase> AnimAsset() {
    // Three frames of 0.1 s last 0.3 s, so the third default step of StepAnims ends the animation.
    auto asset = std::make_shared<FixedSpeedAnim>();
    asset->TimePerFrame = 0.1f;
    asset->Frames = {engine::Sprite::Create("f0", {}), engine::Sprite::Create("f1", {}), engine::Sprite::Create("f2", {})};
    return asset;
}

class VFXManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The global state is cleared before anything is created, so a manager left by an earlier
        // test cannot count as the first one.
        VFXManager::ResetForTests();
        GameManager::ResetForTests();
        LightingManager::ResetForTests();
        anims = engine::Object::Create("Anims")->AddComponent<AnimManager>();
    }
    void TearDown() override {
        // The managers are reset while the engine fixture is still up; its own teardown comes
        // last.
        VFXManager::ResetForTests();
        GameManager::ResetForTests();
        LightingManager::ResetForTests();
        EngineFixture::TearDown();
    }

    // An effect template; with particles, its system is a separate object, as designers set it up.
    VFXBase* EffectTemplate(const char* name, bool withAnim, bool withParticles) {
        engine::Object* o = engine::Object::CreateTemplate(name);
        auto* effect = o->AddComponent<VFXBase>();
        effect->Name = name;
        effect->TheRenderer = o->AddComponent<engine::SpriteRenderer>();
        if (withAnim) effect->Animation = AnimAsset();
        if (withParticles) {
            auto* system = engine::Object::CreateTemplate(std::string(name) + "Sparks")->AddComponent<engine::ParticleSystem>();
            // The system must not loop, or it would never report its end. It emits for 0.2 s and a
            // particle lives 0.3 s, so it is empty after about half a second.
            system->main.loop = false;
            system->main.duration = 0.2f;
            system->main.startLifetime = 0.3f;
            system->emission.rateOverTime = 20.0f;
            // The relay sits on the effect's object and points to the separate system; the effect
            // reaches the particles only through it.
            auto* relay = o->AddComponent<ParticleBase>();
            relay->Parent = system;
            effect->Particles = relay;
        }
        return effect;
    }

    TrailObj* TrailTemplate() {
        engine::Object* o = engine::Object::CreateTemplate("TrailSprite");
        auto* sprite = o->AddComponent<TrailObj>();
        sprite->TheRenderer = o->AddComponent<engine::SpriteRenderer>();
        return sprite;
    }

    VFXManager* MakeManager(std::vector<VFXManager::VFXBaseInfo> templates) {
        engine::Object* holder = engine::Object::Create("VFXManager");
        // The holder stays inactive until the templates are assigned, because the manager fills
        // its pools from them when it is activated.
        holder->SetActive(false);
        auto* manager = holder->AddComponent<VFXManager>();
        manager->VFXTemplates = std::move(templates);
        manager->TrailObjTemplate = TrailTemplate();
        holder->SetActive(true);
        return manager;
    }

    static VFXData Data(const char* name, float scale = 1.0f, engine::Vector2 offset = {}) {
        VFXData data{name, {}, scale, offset, false};
        data.Init();
        return data;
    }

    // The pools are keyed by the hash of the name, so the text must match the template's name
    // exactly.
    size_t FreeCount(VFXManager& m, const char* name) { return m.freePools[Hash32::Compute(name).GetHashAsUint()].size(); }

    // One game frame of the animation manager, its end-of-frame pass included.
    void StepAnims(float dt = 0.1f) {
        // The order counts: the first call steps the frames, and the second drops the animations
        // that have stopped from the manager's list.
        anims->UpdateGameAnims(dt);
        anims->LateFrameUpdate();
    }
    // Long enough for every three-frame animation to end.
    void FinishAnims() {
        for (int i = 0; i < 3; ++i) StepAnims();
    }

    AnimManager* anims = nullptr;
};

TEST_F(VFXManagerTest, EmptyPoolLogsTheErrorAndThePlayingEffectsCarryOn) {
    VFXManager* m = MakeManager({{EffectTemplate("Boom", true, false), 2}});
    LogCapture log;
    int finished = 0;
    const VFXData boom = Data("Boom");
    // The pool holds two, so the third play finds it empty. It logs the error and its callback is
    // never run, which is why finished ends at 2 and not 3.
    for (int i = 0; i < 3; ++i) m->Play(1.0f, 2.0f, boom, [&] { ++finished; });

    EXPECT_EQ(log.Errors(), std::vector<std::string>{"No VFX in free pool for type Boom - increase its pool size"});
    EXPECT_EQ(m->inUsePool.size(), 2u);
    FinishAnims();
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(FreeCount(*m, "Boom"), 2u);
}

TEST_F(VFXManagerTest, TheAnimationRunsOnTheEffectRendererUnderTheManagerUntilItsEnd) {
    VFXManager* m = MakeManager({{EffectTemplate("Boom", true, false), 1}});
    int finished = 0;
    m->Play(0.0f, 0.0f, Data("Boom"), [&] { ++finished; });
    VFXBase* effect = m->inUsePool.at(0);
    ASSERT_EQ(anims->GameAnimCount(), 1u);
    // Reads the sprite anew at each call, so the same helper follows the animation from frame to
    // frame.
    auto shown = [&] { return effect->TheRenderer->sprite ? effect->TheRenderer->sprite->name : "none"; };
    EXPECT_EQ(shown(), "f0");

    // A paused game does not step the game list: the effect holds still.
    anims->LateFrameUpdate();
    EXPECT_EQ(shown(), "f0");
    // Play already showed f0, so two steps lead to f2 and only the third one ends the animation,
    // runs the callback and frees the effect.
    StepAnims();
    EXPECT_EQ(shown(), "f1");
    StepAnims();
    EXPECT_EQ(shown(), "f2");
    EXPECT_EQ(finished, 0);
    StepAnims();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(m->inUsePool.empty());
    EXPECT_EQ(anims->GameAnimCount(), 0u);

    // Played again from the pool, it starts over from the first frame.
    m->Play(0.0f, 0.0f, Data("Boom"), [&] { ++finished; });
    EXPECT_EQ(shown(), "f0");
    FinishAnims();
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(anims->GameAnimCount(), 0u);
}

TEST_F(VFXManagerTest, AnEffectDestroyedMidAnimationIsNotCalledBack) {
    VFXManager* m = MakeManager({{EffectTemplate("Boom", true, false), 1}});
    int finished = 0;
    m->Play(0.0f, 0.0f, Data("Boom"), [&] { ++finished; });
    // The object goes away while its animation is still registered. The steps that follow must
    // drop that animation without running the callback.
    engine::DestroyImmediate(m->inUsePool.at(0)->gameObject());
    FinishAnims();
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(anims->GameAnimCount(), 0u);
}

TEST_F(VFXManagerTest, PoolsAreFilledOnceWithHiddenPrivateCopies) {
    VFXBase* boom = EffectTemplate("Boom", true, false);
    VFXManager* m = MakeManager({{boom, 3}, {EffectTemplate("Puff", false, true), 2}});
    EXPECT_EQ(FreeCount(*m, "Boom"), 3u);
    EXPECT_EQ(FreeCount(*m, "Puff"), 2u);
    // Each pooled effect steps its own copy of the designer animation.
    std::set<const AnimBase*> copies;
    // The renderers of waiting effects are off. The three pointers must differ from the template's
    // animation and from each other, as two effects sharing one animation would step each other's
    // frames.
    for (VFXBase* e : m->freePools[Hash32::Compute("Boom").GetHashAsUint()]) {
        EXPECT_FALSE(e->TheRenderer->enabled());
        ASSERT_NE(e->Animation, nullptr);
        EXPECT_NE(e->Animation, boom->Animation);
        // The copy must keep the concrete type; a copy cut down to the base class would lose the
        // frames and their timing.
        EXPECT_NE(dynamic_cast<FixedSpeedAnim*>(e->Animation.get()), nullptr);
        copies.insert(e->Animation.get());
    }
    EXPECT_EQ(copies.size(), 3u);
    EXPECT_EQ(m->freeTrailDataPool.size(), static_cast<size_t>(VFXManager::TrailDataPoolSize));
    EXPECT_EQ(m->freeTrailObjPool.size(), static_cast<size_t>(VFXManager::TrailObjPoolSize));
}

TEST_F(VFXManagerTest, EffectWithAnimationAndParticlesReturnsAfterBothWithOneCallback) {
    VFXManager* m = MakeManager({{EffectTemplate("Blast", true, true), 1}});
    int finished = 0;
    // The offset is added unscaled: 10 + 1 = 11 and 20 - 1 = 19, although the scale is 2.
    m->Play(10.0f, 20.0f, Data("Blast", 2.0f, {1.0f, -1.0f}), [&] { ++finished; });
    ASSERT_EQ(m->inUsePool.size(), 1u);
    VFXBase* effect = m->inUsePool[0];
    EXPECT_TRUE(effect->TheRenderer->enabled());
    EXPECT_EQ(effect->TheTransform->position(), engine::Vector3(11.0f, 19.0f, 0.0f));
    EXPECT_EQ(effect->TheTransform->localScale, engine::Vector3(2.0f, 2.0f, 2.0f));
    // The particles play where the effect plays.
    EXPECT_EQ(effect->Particles->Parent->transform()->position(), engine::Vector3(11.0f, 19.0f, 0.0f));

    // This ends only the sprite animation. The particles have had no engine tick yet, so the
    // effect must stay in use with no callback.
    FinishAnims();
    EXPECT_EQ(m->inUsePool.size(), 1u);  // the particles still run
    EXPECT_EQ(finished, 0);

    // Runs until the particles are gone, with 60 frames or 3 s as the limit, so an effect that
    // never returns fails the next check and does not hang the test.
    for (int i = 0; i < 60 && !m->inUsePool.empty(); ++i) engine::Engine::Tick(0.05f);
    EXPECT_TRUE(m->inUsePool.empty());
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(effect->TheRenderer->enabled());

    // Played again, it waits for the particles again.
    m->Play(0.0f, 0.0f, Data("Blast"), [&] { ++finished; });
    // The order is turned round: the particles finish first and the effect stays in use until its
    // animation ends too. This also shows that the engine's tick does not step the sprite
    // animation.
    for (int i = 0; i < 60; ++i) engine::Engine::Tick(0.05f);
    EXPECT_EQ(m->inUsePool.size(), 1u);
    FinishAnims();
    EXPECT_EQ(finished, 2);
}

TEST_F(VFXManagerTest, RotatedPlayTurnsTheEffectUntilItsAnimationEnds) {
    VFXManager* m = MakeManager({{EffectTemplate("Slash", true, false), 1}});
    const engine::Quaternion turned = engine::Quaternion::Euler(0.0f, 0.0f, 90.0f);
    m->Play(0.0f, 0.0f, turned, Data("Slash"));
    VFXBase* effect = m->inUsePool.at(0);
    EXPECT_EQ(effect->TheTransform->localRotation, turned);
    // Play was called without a callback, and the effect must know that when its animation ends.
    EXPECT_FALSE(effect->bHasCallback);
    FinishAnims();
    // The pooled effect is turned back, so that its next use does not inherit the 90 degrees.
    EXPECT_EQ(effect->TheTransform->localRotation, engine::Quaternion::identity);
}

TEST_F(VFXManagerTest, ResetTakesEveryEffectBackWithoutCallbacks) {
    VFXManager* m = MakeManager({{EffectTemplate("Boom", true, false), 3}, {EffectTemplate("Blast", true, true), 2}});
    int finished = 0;
    for (int i = 0; i < 3; ++i) m->Play(0.0f, 0.0f, Data("Boom"), [&] { ++finished; });
    for (int i = 0; i < 2; ++i) m->Play(0.0f, 0.0f, Data("Blast"), [&] { ++finished; });
    ASSERT_EQ(m->inUsePool.size(), 5u);

    // Both kinds are in use here, with and without particles, and none has finished. The reset
    // must return the five effects and leave finished at 0.
    m->ResetObj();
    EXPECT_TRUE(m->inUsePool.empty());
    EXPECT_EQ(FreeCount(*m, "Boom"), 3u);
    EXPECT_EQ(FreeCount(*m, "Blast"), 2u);
    // Their animations are stopped and leave the manager at the end of the frame.
    for (VFXBase* e : m->freePools[Hash32::Compute("Boom").GetHashAsUint()]) EXPECT_FALSE(e->Animation->IsPlaying);
    // The reset only marks the animations as stopped; this end-of-frame pass is what empties the
    // manager's list.
    anims->LateFrameUpdate();
    EXPECT_EQ(anims->GameAnimCount(), 0u);
    for (VFXBase* e : m->freePools[Hash32::Compute("Blast").GetHashAsUint()])
        EXPECT_EQ(e->Particles->Parent->particleCount(), 0);

    // Stale stop reports of the cleared particles change nothing.
    for (int i = 0; i < 5; ++i) {
        engine::Engine::Tick(0.05f);
        StepAnims();
    }
    EXPECT_EQ(finished, 0);
    // A late report that returned an effect a second time would raise this count above 2.
    EXPECT_EQ(FreeCount(*m, "Blast"), 2u);
}

TEST_F(VFXManagerTest, LightingEffectsAddALightOnlyInTheGlowModes) {
    VFXBase* lit = EffectTemplate("Flash", true, false);
    lit->UseLightingVFX = true;
    // Nothing steps the animations in this test, so three effects are in use at once and the pool
    // of four is large enough.
    VFXManager* m = MakeManager({{lit, 4}});
    auto* lights = engine::Object::Create("LightingManager")->AddComponent<LightingManager>();
    lights->Init();

    GameManager::Mode = GameManager::GameMode::Game;
    m->Play(0.0f, 0.0f, Data("Flash"));
    // The effect asks for a light, but in the Game mode it gets none. The Runner and Defense plays
    // then add one each, which makes the 2 checked at the end.
    EXPECT_TRUE(lights->InUseLightIdxs.empty());
    GameManager::Mode = GameManager::GameMode::Runner;
    m->Play(0.0f, 0.0f, Data("Flash"));
    GameManager::Mode = GameManager::GameMode::Defense;
    m->Play(0.0f, 0.0f, Data("Flash"));
    EXPECT_EQ(lights->InUseLightIdxs.size(), 2u);
}

TEST_F(VFXManagerTest, TrailKeepsAboutTenSpritesAndTheyFadeAfterRemoval) {
    VFXManager* m = MakeManager({});
    engine::Object* bullet = engine::Object::Create("Bullet");
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    // A sprite lives for 0.5 s and a new one is laid down every 0.05 s, so about 0.5 / 0.05 = 10
    // are alive at once. The returned record is the handle that RemoveTrail takes.
    VFXManager::TrailData* trail = m->AttachTrail(bullet->transform(), red, 0.5f, 0.05f, 1.0f);
    ASSERT_NE(trail, nullptr);

    constexpr float dt = 0.01f;
    // A hundred steps of 0.01 s cover one second, twice a sprite's life, so the number of sprites
    // has settled and old ones have already been reused.
    for (int i = 0; i < 100; ++i) {
        bullet->transform()->SetPosition(engine::Vector3(0.0f, static_cast<float>(i), 0.0f));
        m->TrailUpdate(dt);
    }
    EXPECT_NEAR(static_cast<double>(m->inUseTrailObjPool.size()), 10.0, 1.0);

    // The oldest living sprite has shrunk and faded in step; every sprite is tinted.
    const TrailObj* oldest = m->inUseTrailObjPool.front();
    // Scale follows the share of life that is left. One step changes that share by 0.01 / 0.5 =
    // 0.02, so the tolerance of 0.03 allows for a single step of lag.
    EXPECT_NEAR(oldest->Scale, oldest->TimeLeft / 0.5f, 0.03f);
    EXPECT_NEAR(oldest->Alpha, oldest->Scale, 1e-4f);
    EXPECT_EQ(oldest->TheTransform->localScale, engine::Vector3(oldest->Scale, oldest->Scale, 1.0f));
    // Alpha and tint are set through the renderer's property block, so they belong to this sprite
    // alone and not to a shared material.
    EXPECT_NEAR(oldest->TheRenderer->propertyBlock().GetFloat(engine::Shader::PropertyToID("_Alpha")), oldest->Alpha, 1e-6f);
    EXPECT_EQ(oldest->TheRenderer->propertyBlock().GetColor(engine::Shader::PropertyToID("_Color")), red);
    EXPECT_TRUE(oldest->TheRenderer->enabled());

    m->RemoveTrail(trail);
    // Removing the trail stops new sprites but leaves the living ones to fade. Fifty steps are 0.5
    // s, a full life, after which sprites and record are back in their pools.
    for (int i = 0; i < 50; ++i) m->TrailUpdate(dt);
    EXPECT_TRUE(m->inUseTrailObjPool.empty());
    EXPECT_EQ(m->freeTrailObjPool.size(), static_cast<size_t>(VFXManager::TrailObjPoolSize));
    EXPECT_EQ(m->freeTrailDataPool.size(), static_cast<size_t>(VFXManager::TrailDataPoolSize));
}

TEST_F(VFXManagerTest, TrailRecordsRunOutAtTheirPoolSize) {
    VFXManager* m = MakeManager({});
    engine::Object* bullet = engine::Object::Create("Bullet");
    // One transform may carry many trails, so a single bullet can use up the records. The next
    // request gets null, which callers must expect.
    for (int i = 0; i < VFXManager::TrailDataPoolSize; ++i)
        ASSERT_NE(m->AttachTrail(bullet->transform(), engine::Color::white, 0.5f, 0.05f, 1.0f), nullptr);
    EXPECT_EQ(m->AttachTrail(bullet->transform(), engine::Color::white, 0.5f, 0.05f, 1.0f), nullptr);
}

TEST_F(VFXManagerTest, SecondManagerWarnsAndKeepsTheFirst) {
    VFXManager* first = MakeManager({});
    LogCapture log;
    MakeManager({});
    // The second manager is built in full but must not take over Instance, since other code
    // reaches the effects through it.
    EXPECT_EQ(VFXManager::Instance.Get(), first);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"VFXManager has already been initialized!"});
}

}  // namespace
