/*
 * Queues transform writes through TransUpdate and checks what has landed on the objects after a
 * pass. AddJob and AddVisualJob fill two separate queues, StartUpdates begins the queued writes
 * and CompleteJobs finishes them. The queues and their counts are static, so they are emptied with
 * Shutdown after every test. Where the order of writes or the lifetime of an object matters, the
 * tests switch synchronous jobs off.
 */
#include "game/mission/TransUpdate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/jobs/Jobs.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Object;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

class TransUpdateTest : public EngineFixture {
protected:
    void TearDown() override {
        // Shutdown comes first so the static queues let go of their transforms before the base
        // fixture is torn down.
        TransUpdate::Shutdown();
        EngineFixture::TearDown();
    }
    // One pass: queue, start, then the next pass's completion.
    static void Pass() {
        TransUpdate::StartUpdates();
        // Results may be read only after this call, because asynchronous writes can still be
        // running when StartUpdates returns.
        TransUpdate::CompleteJobs();
    }
};

struct PlaceCase { Vector2 pos; float height; Vector3 expected; };

TEST_F(TransUpdateTest, HeightRaisesOnScreenAndSetsDepth) {
    // Height is added to y and doubled into z: 3 + 0.5 = 3.5 and 0.5 * 2 = 1. A height of -0.25 is
    // treated as 0, so y stays 4 and z stays 0.
    const std::vector<PlaceCase> cases = {
        {{2, 3}, 0.5f, {2, 3.5f, 1}},
        {{2, 3}, 0.0f, {2, 3, 0}},
        {{-1, 4}, -0.25f, {-1, 4, 0}},  // below the ground counts as on it
    };
    std::vector<Object*> objects;
    for (const PlaceCase& c : cases) {
        objects.push_back(Object::Create("o"));
        // Starting away from zero proves that all three components are written, including a depth
        // of 0.
        objects.back()->transform()->localPosition = {9, 9, 9};
        TransUpdate::AddJob(c.pos, c.height, objects.back()->transform());
    }
    Pass();
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(objects[i]->transform()->position(), cases[i].expected) << i;
}

TEST_F(TransUpdateTest, VisualJobWritesScaleWithZeroDepthAndRotation) {
    Object* o = Object::Create("visual");
    const Quaternion turn = Quaternion::Euler(0, 0, 30);
    // The z of 5 must not reach the scale, which is written with 0 there.
    TransUpdate::AddVisualJob({2, 3, 5}, turn, o->transform());
    Pass();
    EXPECT_EQ(o->transform()->localScale, Vector3(2, 3, 0));
    EXPECT_EQ(o->transform()->localRotation, turn);
}

TEST_F(TransUpdateTest, EmptyPassesScheduleNothingAndCompleteCleanly) {
    Object* o = Object::Create("o");
    TransUpdate::AddJob({1, 1}, 0.0f, o->transform());
    Pass();
    // The first pass wrote (1, 1, 0), so a stale entry run again would overwrite these sevens.
    o->transform()->localPosition = {7, 7, 7};
    Pass();  // nothing queued: nothing written again
    Pass();
    EXPECT_EQ(o->transform()->localPosition, Vector3(7, 7, 7));
    EXPECT_EQ(TransUpdate::iTransformsCount, 0);
    EXPECT_EQ(TransUpdate::iVisualTransformsCount, 0);
}

TEST_F(TransUpdateTest, WritesPastTheLimitAreDroppedAndLoggedOncePerPass) {
    LogCapture log;
    std::vector<Object*> objects;
    // The loop includes MaxJobs itself, so it queues one position more than fits.
    for (int i = 0; i <= TransUpdate::MaxJobs; ++i) {
        objects.push_back(Object::Create("o"));
        TransUpdate::AddJob({float(i), 0}, 0.0f, objects.back()->transform());
    }
    Object* visual = Object::Create("v");
    // The limit counts entries, not distinct transforms: repeated writes to one object still use
    // up the queue, and the last three are dropped.
    for (int i = 0; i < TransUpdate::MaxJobs + 3; ++i) TransUpdate::AddVisualJob({2, 2, 1}, Quaternion::identity, visual->transform());
    EXPECT_EQ(TransUpdate::iTransformsCount, TransUpdate::MaxJobs);
    Pass();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{
                                "TransUpdate queues are full (2048 entries): dropped 1 position and 3 visual writes"});
    // The x value is the queue index, so this shows that the last entry that fits is written and
    // the one after it leaves its object at the origin.
    EXPECT_EQ(objects[TransUpdate::MaxJobs - 1]->transform()->position(), Vector3(float(TransUpdate::MaxJobs - 1), 0, 0));
    EXPECT_EQ(objects[TransUpdate::MaxJobs]->transform()->position(), Vector3(0, 0, 0));
    Pass();
    EXPECT_EQ(log.Errors().size(), 1u);  // the count starts again each pass
}

TEST_F(TransUpdateTest, ATransformQueuedTwiceTakesTheLaterWrite) {
    engine::Jobs::SetSynchronous(false);
    std::vector<Object*> objects;
    // Both writes to a transform sit 300 entries apart. If they ran in parallel without regard to
    // order, the earlier (1, 1) could land last.
    for (int i = 0; i < 300; ++i) {
        objects.push_back(Object::Create("o"));
        TransUpdate::AddJob({1, 1}, 0.0f, objects.back()->transform());
    }
    for (int i = 0; i < 300; ++i) TransUpdate::AddJob({float(i), 2}, 0.5f, objects[size_t(i)]->transform());
    Pass();
    for (int i = 0; i < 300; ++i) EXPECT_EQ(objects[size_t(i)]->transform()->position(), Vector3(float(i), 2.5f, 1)) << i;
}

// Ways a queued object can go before its writes start: none of them may leave a write to freed
// memory behind, nor one that lands on an object made afterwards in its place.
struct GoneCase {
    // Becomes the test's name suffix, so it may hold only letters, digits and underscores and must
    // be unique in the suite.
    std::string name;
    std::function<void(const std::vector<Object*>&)> end;
};

class TransUpdateGoneTest : public TransUpdateTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(TransUpdateGoneTest, ADestroyedObjectsQueuedWritesGoWithIt) {
    engine::Jobs::SetSynchronous(false);
    std::vector<Object*> gone;
    for (int i = 0; i < 8; ++i) {
        gone.push_back(Object::Create("gone"));
        // The visual is a child of the object, so it goes without being passed to a destroy call
        // itself, and its queued write must go too.
        Object* visual = Object::Create("visual", gone.back()->transform());
        TransUpdate::AddJob({5, 5}, 0.5f, gone.back()->transform());
        TransUpdate::AddVisualJob({4, 4, 1}, Quaternion::Euler(0, 0, 90), visual->transform());
    }
    // Runs after queueing and before StartUpdates, while the entries still point at the objects.
    GetParam().end(gone);
    // New objects, likely in the freed memory, that nothing has queued.
    std::vector<Object*> newcomers;
    for (int i = 0; i < 32; ++i) newcomers.push_back(Object::Create("newcomer"));
    Object* queued = Object::Create("queued");
    // One live write shows that dropping the dead entries leaves the queue working for others.
    TransUpdate::AddJob({1, 2}, 0.0f, queued->transform());
    Pass();
    Pass();
    for (Object* o : newcomers) {
        // A new object starts at position zero and scale one. A stray write would show as (5, 5.5,
        // 1) or as scale (4, 4, 0).
        EXPECT_EQ(o->transform()->localPosition, Vector3(0, 0, 0));
        EXPECT_EQ(o->transform()->localScale, Vector3(1, 1, 1));
    }
    EXPECT_EQ(queued->transform()->position(), Vector3(1, 2, 0));
}

INSTANTIATE_TEST_SUITE_P(Ends, TransUpdateGoneTest, ::testing::Values(
    GoneCase{"DestroyedNow", [](const std::vector<Object*>& gone) {
        for (Object* o : gone) engine::DestroyImmediate(o);
    }},
    GoneCase{"DestroyedAtTheEndOfTheFrame", [](const std::vector<Object*>& gone) {
        for (Object* o : gone) engine::Destroy(o);
        // Destroy only marks the object, so a frame has to end before it is really gone.
        engine::Engine::Tick(0.016f);
    }},
    GoneCase{"SceneEnded", [](const std::vector<Object*>&) {
        engine::SceneManager::LoadScene("Game");
        engine::Engine::Tick(0.016f);
    }},
    GoneCase{"EngineReset", [](const std::vector<Object*>&) { engine::Engine::ResetForTests(); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(TransUpdateTest, ShutdownForgetsTheWritesQueuedAndNotStarted) {
    Object* o = Object::Create("o");
    TransUpdate::AddJob({3, 3}, 0.0f, o->transform());
    TransUpdate::AddVisualJob({2, 2, 1}, Quaternion::identity, o->transform());
    // The teardown calls Shutdown again, so a second call on empty queues has to be harmless.
    TransUpdate::Shutdown();
    EXPECT_EQ(TransUpdate::iTransformsCount, 0);
    EXPECT_EQ(TransUpdate::iVisualTransformsCount, 0);
    Pass();
    EXPECT_EQ(o->transform()->localPosition, Vector3(0, 0, 0));
    EXPECT_EQ(o->transform()->localScale, Vector3(1, 1, 1));
}

}  // namespace
