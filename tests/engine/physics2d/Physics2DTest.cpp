#include "engine/physics2d/Physics2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <array>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/jobs/Jobs.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsWorld.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::Object;
using engine::Physics2D;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

constexpr int32_t kEnemyMask = 128;       // layer 7
constexpr int32_t kProjectileMask = 512;  // layer 9
constexpr int32_t kEveryGameLayer = 0x7fffffff;

class Physics2DTest : public EngineFixture {
protected:
    void TearDown() override {
        Physics2D::autoSyncTransforms = false;
        Physics2D::SetGridCellSize(Physics2D::DefaultGridCellSize);
        EngineFixture::TearDown();
    }

    static CircleCollider2D* Circle(Vector2 at, float radius, int32_t layer, Object* parent = nullptr) {
        Object* o = Object::Create("circle", parent ? parent->transform() : nullptr);
        o->layer = layer;
        o->transform()->SetPosition(Vector3(at));
        return o->AddComponent<CircleCollider2D>(radius);
    }

    static std::vector<Collider2D*> Hits(Vector2 at, float radius, int32_t mask, int capacity = 64) {
        std::vector<Collider2D*> buf(static_cast<size_t>(capacity));
        buf.resize(static_cast<size_t>(Physics2D::OverlapCircle(at, radius, buf, mask)));
        return buf;
    }

    // A third off, everything moved by `step` on each axis, the third back on in a shuffled order.
    static void PoolAndMove(const std::vector<Collider2D*>& all, std::mt19937& rng,
                            std::uniform_real_distribution<float>& step) {
        std::vector<Collider2D*> off;
        for (Collider2D* c : all)
            if (rng() % 3 == 0) off.push_back(c);
        for (Collider2D* c : off) c->SetEnabled(false);
        for (Collider2D* c : all) c->transform()->localPosition += Vector3(step(rng), step(rng), 0);
        std::shuffle(off.begin(), off.end(), rng);
        for (Collider2D* c : off) c->SetEnabled(true);
    }

    // What a plain scan of `all` (in registration order) finds with the world's own exact test.
    static std::vector<Collider2D*> Scan(const std::vector<Collider2D*>& all, Vector2 at, float radius, int32_t mask) {
        using engine::detail::PhysicsWorld;
        PhysicsWorld::QueryShape q;
        q.center = at;
        q.radius = radius;
        std::vector<Collider2D*> found;
        for (Collider2D* c : all) {
            const int slot = PhysicsWorld::SlotOf(c);
            if (slot >= 0 && ((uint32_t(mask) >> c->layer()) & 1u) &&
                PhysicsWorld::ShapeOverlaps(PhysicsWorld::Get().ShapeOf(slot), q))
                found.push_back(c);
        }
        return found;
    }
};

TEST_F(Physics2DTest, MasksDisabledCollidersAndTheDisabledLayer) {
    CircleCollider2D* enemy = Circle({0, 0}, 0.5f, 7);
    CircleCollider2D* shot = Circle({0.5f, 0}, 0.1f, 9);
    CircleCollider2D* parked = Circle({0, 0.2f}, 0.5f, 31);

    EXPECT_EQ(Hits({0, 0}, 1.0f, kEnemyMask), (std::vector<Collider2D*>{enemy}));
    EXPECT_EQ(Hits({0, 0}, 1.0f, kEnemyMask | kProjectileMask), (std::vector<Collider2D*>{enemy, shot}));
    EXPECT_EQ(Hits({0, 0}, 1.0f, kEveryGameLayer), (std::vector<Collider2D*>{enemy, shot}));
    EXPECT_EQ(Hits({0, 0}, 1.0f, std::numeric_limits<int32_t>::min()), (std::vector<Collider2D*>{parked}));
    EXPECT_EQ(Hits({0, 0}, 1.0f, 0), std::vector<Collider2D*>{});

    enemy->SetEnabled(false);
    EXPECT_EQ(Hits({0, 0}, 1.0f, kEveryGameLayer), (std::vector<Collider2D*>{shot}));
    shot->gameObject()->SetActive(false);
    EXPECT_TRUE(Hits({0, 0}, 1.0f, kEveryGameLayer).empty());
    // Back on: each keeps its place in the order.
    shot->gameObject()->SetActive(true);
    enemy->SetEnabled(true);
    EXPECT_EQ(Hits({0, 0}, 1.0f, kEveryGameLayer), (std::vector<Collider2D*>{enemy, shot}));
    engine::DestroyImmediate(enemy->gameObject());
    EXPECT_EQ(Hits({0, 0}, 1.0f, kEveryGameLayer), (std::vector<Collider2D*>{shot}));
}

TEST_F(Physics2DTest, LayerChangesCountAtTheNextQuery) {
    CircleCollider2D* enemy = Circle({0, 0}, 0.5f, 7);
    std::array<Collider2D*, 8> buf{};
    ASSERT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, buf, kEnemyMask), 1);
    enemy->gameObject()->layer = 31;  // moved out of play, still enabled
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, buf, kEnemyMask), 0);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {1, 1}, 0, buf, kEveryGameLayer), 0);
    enemy->SetLayer(7);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, buf, kEnemyMask), 1);
    enemy->gameObject()->layer = 40;  // not a layer at all: in no mask
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, buf, Physics2D::AllLayers), 0);
    // Still none once the grid holds it, beside a collider on a layer of the mask.
    Circle({3, 0}, 0.5f, 7);
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, buf, Physics2D::AllLayers), 0);
}

TEST_F(Physics2DTest, LayerIsTheObjectsLayerAsItStandsTakingPartOrNot) {
    CircleCollider2D* c = Circle({0, 0}, 0.5f, 7);
    Object* o = c->gameObject();
    struct Step { bool enabled; int32_t layer; };
    // On and off, in 0..31 and outside, changed through the object or the collider.
    const Step steps[] = {{true, 7}, {true, 31}, {true, 0}, {true, 40}, {true, -3}, {true, 12},
                          {false, 12}, {false, 9}, {false, 50}, {true, 50}, {true, 9}};
    for (const Step& s : steps) {
        c->SetEnabled(s.enabled);
        if (s.layer % 2) o->layer = s.layer;
        else c->SetLayer(s.layer);
        EXPECT_EQ(c->layer(), s.layer) << "enabled " << s.enabled;
    }
}

TEST_F(Physics2DTest, FillsAtMostTheBufferInRegistrationOrder) {
    // Created in one order, placed across several grid cells in another.
    std::vector<Collider2D*> made;
    const float xs[] = {2.5f, -3.0f, 0.2f, 1.7f, -0.9f, 3.9f, -2.2f, 0.0f};
    for (float x : xs) made.push_back(Circle({x, x * 0.5f}, 0.3f, 7));

    EXPECT_EQ(Hits({0, 0}, 10.0f, kEnemyMask), made);
    const auto firstThree = Hits({0, 0}, 10.0f, kEnemyMask, 3);
    EXPECT_EQ(firstThree, (std::vector<Collider2D*>{made[0], made[1], made[2]}));

    std::array<Collider2D*, 3> small{};
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 10.0f, small, kEnemyMask), 3);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 10.0f, std::span<Collider2D*>(), kEnemyMask), 0);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 10.0f, kEnemyMask), made[0]);
    EXPECT_EQ(Physics2D::OverlapCircle({50, 50}, 1.0f, kEnemyMask), nullptr);
}

TEST_F(Physics2DTest, CollidersBackOnKeepTheirPlaceOnceTheGridIsRebuilt) {
    std::vector<Collider2D*> made;
    for (int i = 0; i < 6; ++i) made.push_back(Circle({0.1f * static_cast<float>(i), 0}, 0.3f, 7));
    // Off, then on again the other way round: each comes back where an earlier one stood.
    for (int i : {1, 2, 4}) made[size_t(i)]->SetEnabled(false);
    for (int i : {4, 2, 1}) made[size_t(i)]->SetEnabled(true);
    Physics2D::SyncTransforms();
    EXPECT_EQ(Hits({0, 0}, 5.0f, kEnemyMask), made);
    for (Collider2D* c : made) c->transform()->localPosition += Vector3(0.05f, 0, 0);
    Physics2D::SyncTransforms();
    EXPECT_EQ(Hits({0, 0}, 5.0f, kEnemyMask), made);
    // One gone and all the others back in their first order.
    engine::DestroyImmediate(made[2]->gameObject());
    made.erase(made.begin() + 2);
    for (Collider2D* c : made) c->SetEnabled(false);
    for (Collider2D* c : made) c->SetEnabled(true);
    Physics2D::SyncTransforms();
    EXPECT_EQ(Hits({0, 0}, 5.0f, kEnemyMask), made);
}

TEST_F(Physics2DTest, PosesAreReadOnEnableAndAtSync) {
    CircleCollider2D* c = Circle({0, 0}, 0.5f, 7);
    c->transform()->SetPosition({5, 0, 0});
    EXPECT_EQ(Physics2D::OverlapCircle({5, 0}, 0.1f, kEnemyMask), nullptr);  // not synchronised yet
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapCircle({5, 0}, 0.1f, kEnemyMask), c);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, kEnemyMask), nullptr);

    Physics2D::autoSyncTransforms = true;
    c->transform()->SetPosition({-5, 0, 0});
    EXPECT_EQ(Physics2D::OverlapCircle({-5, 0}, 0.1f, kEnemyMask), c);
    Physics2D::autoSyncTransforms = false;

    // Switched off, moved, switched on: the pose is read again on enable.
    c->SetEnabled(false);
    c->transform()->SetPosition({0, 7, 0});
    c->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 7}, 0.1f, kEnemyMask), c);
    c->transform()->SetPosition({-5, 0, 0});
    Physics2D::SyncTransforms();

    c->SetRadius(2.0f);  // shape changes count at once
    EXPECT_EQ(Physics2D::OverlapCircle({-3.2f, 0}, 0.1f, kEnemyMask), c);
    EXPECT_FLOAT_EQ(c->bounds().extents.x, 2.0f);
}

TEST_F(Physics2DTest, SyncWaitsForTransformJobs) {
    struct MoveTo {
        Vector3 target;
        void Execute(int, engine::TransformAccess t) const { t.SetPosition(target); }
    };
    engine::Jobs::SetSynchronous(false);
    engine::TransformAccessArray list(300);
    for (int i = 0; i < 300; ++i) list.Add(Circle({float(i), 0}, 0.1f, 7)->transform());
    engine::Jobs::ScheduleParallelForTransform(MoveTo{{3, 3, 0}}, list, 8);
    Physics2D::SyncTransforms();  // no explicit Complete: the sync itself waits
    std::vector<Collider2D*> buf(512);
    EXPECT_EQ(Physics2D::OverlapCircle({3, 3}, 0.01f, buf, kEnemyMask), 300);
}

TEST_F(Physics2DTest, ParentScaleAndRotationShapeTheCollider) {
    Object* parent = Object::Create("parent");
    parent->transform()->localPosition = {10, 0, 0};
    parent->transform()->localScale = {2, 2, 1};
    parent->transform()->localRotation = Quaternion::Euler(0, 0, 90);
    CircleCollider2D* c = Circle({0, 0}, 0.5f, 7, parent);
    c->transform()->localPosition = {0, 0, 0};
    c->SetOffset({1, 0});
    Physics2D::SyncTransforms();
    // Offset (1,0) scaled by 2 and turned a quarter: centre (10, 2); radius 0.5 x 2.
    EXPECT_NEAR(c->worldCenter().x, 10.0f, 1e-4f);
    EXPECT_NEAR(c->worldCenter().y, 2.0f, 1e-4f);
    EXPECT_EQ(Physics2D::OverlapCircle({10, 2.95f}, 0.0f, kEnemyMask), c);
    EXPECT_EQ(Physics2D::OverlapCircle({10, 3.05f}, 0.0f, kEnemyMask), nullptr);

    Object* boxObj = Object::Create("box");
    boxObj->layer = 15;
    boxObj->transform()->localRotation = Quaternion::Euler(0, 0, 45);
    auto* box = boxObj->AddComponent<BoxCollider2D>(Vector2(4.0f, 0.2f));
    (void)box;
    // Along the turned long axis, not along x.
    EXPECT_NE(Physics2D::OverlapCircle({1.3f, 1.3f}, 0.05f, 32768), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({1.8f, 0.0f}, 0.05f, 32768), nullptr);
}

TEST_F(Physics2DTest, OverlapBoxTurnsCounterClockwise) {
    CircleCollider2D* diagonal = Circle({-1.5f, 1.5f}, 0.1f, 7);
    CircleCollider2D* onX = Circle({2.0f, 0.0f}, 0.1f, 7);
    std::array<Collider2D*, 4> buf{};
    // A 5 x 0.2 box along x, turned 135 degrees: it runs from lower right to upper left.
    ASSERT_EQ(Physics2D::OverlapBox({0, 0}, {5.0f, 0.2f}, 135.0f, buf, kEnemyMask), 1);
    EXPECT_EQ(buf[0], diagonal);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {5.0f, 0.2f}, 0.0f, kEnemyMask), onX);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {5.0f, 0.2f}, 45.0f, kEnemyMask), nullptr);
    // Box against box, turned.
    Object* wall = Object::Create("wall");
    wall->layer = 7;
    wall->transform()->localPosition = {0, 5, 0};
    auto* wallBox = wall->AddComponent<BoxCollider2D>(Vector2(1, 1));
    EXPECT_EQ(Physics2D::OverlapBox({1.15f, 5.0f}, {1, 1}, 0.0f, kEnemyMask), nullptr);
    EXPECT_EQ(Physics2D::OverlapBox({1.15f, 5.0f}, {1, 1}, 45.0f, kEnemyMask), wallBox);
}

TEST_F(Physics2DTest, RaycastFindsTheNearestHitOrNothing) {
    CircleCollider2D* far = Circle({6, 0}, 0.5f, 7);
    Object* boxObj = Object::Create("box");
    boxObj->layer = 7;
    boxObj->transform()->localPosition = {3, 0, 0};
    auto* near = boxObj->AddComponent<BoxCollider2D>(Vector2(1, 1));
    CircleCollider2D* other = Circle({4, 0}, 0.5f, 9);

    auto hit = Physics2D::Raycast({0, 0}, {1, 0}, 100.0f, kEnemyMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.025f, 1e-5f);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.0f, kEnemyMask));    // too short
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 100.0f, kEnemyMask));  // wrong way
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 100.0f, kEnemyMask));  // no direction
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, engine::Mathf::Infinity, kProjectileMask).collider, other);

    std::array<engine::RaycastHit2D, 4> all{};
    ASSERT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, all, 100.0f, kEnemyMask | kProjectileMask), 3);
    EXPECT_EQ(all[0].collider, far);  // registration order, not distance
    EXPECT_EQ(all[1].collider, near);
    EXPECT_EQ(all[2].collider, other);
    EXPECT_NEAR(all[0].distance, 5.5f, 1e-4f);

    // Starting inside a collider hits it at once.
    auto inside = Physics2D::Raycast({6, 0}, {0, 1}, 1.0f, kEnemyMask);
    EXPECT_EQ(inside.collider, far);
    EXPECT_EQ(inside.distance, 0.0f);
}

// A scattered field: circles and turned boxes of many sizes on several layers, and one collider
// larger than any grid cell.
struct Field {
    std::vector<Collider2D*> all;
    Collider2D* big = nullptr;
};

Field MakeField(std::mt19937& rng) {
    std::uniform_real_distribution<float> pos(-30.0f, 30.0f), rad(0.05f, 0.6f), ang(0.0f, 360.0f), u(0.0f, 1.0f);
    Field f;
    for (int i = 0; i < 1500; ++i) {
        Object* o = Object::Create("c");
        o->layer = 6 + i % 7;
        o->transform()->localPosition = {pos(rng), pos(rng), 0};
        o->transform()->localRotation = Quaternion::Euler(0, 0, ang(rng));
        // Mostly small; a few span many base cells and sit in the coarse grid.
        const float scale = u(rng) < 0.05f ? 12.0f : 1.0f;
        if (i % 5 == 0) f.all.push_back(o->AddComponent<BoxCollider2D>(Vector2(rad(rng) * 2, rad(rng) * 2) * scale));
        else f.all.push_back(o->AddComponent<CircleCollider2D>(rad(rng) * scale));
    }
    Object* big = Object::Create("big");
    big->layer = 7;
    f.big = big->AddComponent<CircleCollider2D>(25.0f);
    f.all.push_back(f.big);
    return f;
}

// One query of each kind, asked at the grid's cell size and with one cell larger than the whole
// world (a plain scan); the answers must agree, in registration order.
struct Probe {
    int kind;  // 0 circle, 1 box, 2 nearest ray, 3 every hit of a ray
    Vector2 p, size, dir;
    float radius, angle, distance;
    int32_t mask;
};

std::vector<Probe> MakeProbes(std::mt19937& rng, float spread = 30.0f) {
    std::uniform_real_distribution<float> pos(-spread, spread), rad(0.05f, 0.6f), ang(0.0f, 360.0f);
    std::vector<Probe> probes;
    for (int q = 0; q < 240; ++q) {
        Probe pr{};
        pr.kind = q % 4;
        pr.p = {pos(rng), pos(rng)};
        pr.radius = q % 10 == 0 ? 40.0f : rad(rng) * 3;
        pr.size = {pr.radius * 2, pr.radius};
        pr.angle = ang(rng);
        const float a = pr.angle * engine::Mathf::Deg2Rad;
        pr.dir = {engine::Mathf::Cos(a), engine::Mathf::Sin(a)};
        pr.distance = q % 8 == 3 ? engine::Mathf::Infinity : rad(rng) * 20;
        // Two layers, one layer (whether it has a cell block of its own or shares one), or all.
        pr.mask = q % 3 == 0 ? kEnemyMask | kProjectileMask : q % 3 == 1 ? int32_t(1) << (6 + q % 7) : kEveryGameLayer;
        probes.push_back(pr);
    }
    return probes;
}

std::vector<Collider2D*> Ask(const Probe& pr) {
    std::vector<Collider2D*> found(2048);
    std::vector<engine::RaycastHit2D> hits(2048);
    int n = 0;
    switch (pr.kind) {
    case 0: n = Physics2D::OverlapCircle(pr.p, pr.radius, found, pr.mask); break;
    case 1: n = Physics2D::OverlapBox(pr.p, pr.size, pr.angle, found, pr.mask); break;
    case 2: hits[0] = Physics2D::Raycast(pr.p, pr.dir, pr.distance, pr.mask); n = hits[0] ? 1 : 0; break;
    case 3: n = Physics2D::Raycast(pr.p, pr.dir, hits, pr.distance, pr.mask); break;
    }
    found.resize(static_cast<size_t>(n));
    if (pr.kind >= 2)
        for (int i = 0; i < n; ++i) found[size_t(i)] = hits[size_t(i)].collider;
    return found;
}

TEST_F(Physics2DTest, GridAnswersAsABruteForceScanWould) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos(-30.0f, 30.0f), rad(0.05f, 0.6f);
    Field field = MakeField(rng);
    // Rounds: as placed; everything moved and synchronised; a few colliders changed since the
    // sync (switched off and on, turned to another layer, resized, moved and re-enabled); then
    // many changed, more than queries test one by one; then all but the big one crowded together,
    // where the grid takes finer cells than the set size.
    for (int round = 0; round < 5; ++round) {
        const float cell = round == 4 ? 2.0f : round % 2 == 0 ? 0.3f : 4.0f;
        Physics2D::SetGridCellSize(cell);
        if (round == 1) {
            for (Collider2D* c : field.all) c->transform()->localPosition = {pos(rng), pos(rng), 0};
            field.big->transform()->localPosition = {5, 5, 0};
            Physics2D::SyncTransforms();
        }
        if (round == 4) {
            std::uniform_real_distribution<float> crowded(-3.0f, 3.0f);
            for (Collider2D* c : field.all) c->transform()->localPosition = {crowded(rng), crowded(rng), 0};
            field.big->SetEnabled(false);
            Physics2D::SyncTransforms();
        }
        if (round == 2 || round == 3) {
            const size_t changes = round == 2 ? 20 : 400;
            for (size_t i = 0; i < changes; ++i) {
                Collider2D* c = field.all[(i * 37) % field.all.size()];
                switch (i % 4) {
                case 0: c->SetEnabled(!c->enabled()); break;
                case 1: c->SetLayer(c->layer() == 7 ? 9 : 7); break;
                case 2:
                    if (auto* circle = dynamic_cast<CircleCollider2D*>(c)) circle->SetRadius(rad(rng));
                    break;
                case 3:
                    c->SetEnabled(false);
                    c->transform()->localPosition = {pos(rng), pos(rng), 0};
                    c->SetEnabled(true);
                    break;
                }
            }
        }
        const std::vector<Probe> probes = MakeProbes(rng, round == 4 ? 4.0f : 30.0f);
        std::vector<std::vector<Collider2D*>> gridAnswers;
        for (const Probe& pr : probes) gridAnswers.push_back(Ask(pr));
        Physics2D::SetGridCellSize(1000.0f);
        for (size_t q = 0; q < probes.size(); ++q) {
            ASSERT_EQ(gridAnswers[q], Ask(probes[q])) << "round " << round << " query " << q << " kind " << probes[q].kind;
            ASSERT_TRUE(std::is_sorted(gridAnswers[q].begin(), gridAnswers[q].end(), [](Collider2D* a, Collider2D* b) {
                return a->registrationOrder() < b->registrationOrder();
            }));
        }
    }
}

// Pooled colliders switch off and back on in any order, so the slots they come back to no longer
// follow registration order. Circle queries (the grid's fastest path when nothing changed since
// the sync, the mixed one with boxes or changes pending) must give what a plain scan over every
// collider in registration order gives, with the same exact test. Between the frames that move
// everything, a few colliders move, change layer, grow too large for the grid or jump far out,
// so builds keep most entries where they lie and move only some.
TEST_F(Physics2DTest, PooledCollidersAnswerInRegistrationOrderAsAPlainScanWould) {
    std::mt19937 rng(4321);
    std::uniform_real_distribution<float> pos(-4.0f, 4.0f), rad(0.05f, 0.3f), step(-0.05f, 0.05f);
    std::vector<Collider2D*> all;  // in registration order
    for (int i = 0; i < 900; ++i) {
        Object* o = Object::Create("c");
        o->layer = i % 3 == 0 ? 7 : i % 3 == 1 ? 12 : 9;
        o->transform()->localPosition = {pos(rng), pos(rng), 0};
        if (i % 50 == 0) all.push_back(o->AddComponent<BoxCollider2D>(Vector2(rad(rng), rad(rng)) * 2.0f));
        else all.push_back(o->AddComponent<CircleCollider2D>(rad(rng)));
    }
    auto scan = [&](Vector2 at, float radius, int32_t mask) { return Scan(all, at, radius, mask); };
    const int32_t masks[] = {(1 << 12) | kProjectileMask, 1 << 12, kEveryGameLayer};
    auto some = [&](size_t n) {
        std::vector<Collider2D*> picked;
        for (size_t i = 0; i < n; ++i) picked.push_back(all[rng() % all.size()]);
        return picked;
    };
    for (int frame = 0; frame < 48; ++frame) {
        if (frame % 4 == 0) {
            PoolAndMove(all, rng, step);
        } else {
            for (Collider2D* c : some(12)) c->transform()->localPosition += Vector3(step(rng), step(rng), 0) * 4.0f;
            for (Collider2D* c : some(3)) c->SetLayer(c->layer() == 12 ? 9 : 12);
            for (Collider2D* c : some(3)) {
                c->SetEnabled(false);
                c->SetEnabled(true);
            }
            for (Collider2D* c : some(2))
                if (auto* circle = dynamic_cast<CircleCollider2D*>(c)) circle->SetRadius(frame % 3 == 0 ? 5.0f : rad(rng));
            if (frame % 8 == 2) all[size_t(frame)]->transform()->localPosition += Vector3(40.0f, -25.0f, 0);
            if (frame % 8 == 6) all[size_t(frame - 4)]->transform()->localPosition -= Vector3(40.0f, -25.0f, 0);
        }
        Physics2D::SyncTransforms();
        // A few changed after the sync on odd frames: the queries test those one by one. Some
        // come back from the pool, turn to another layer or change size, while the rest keep their ranks.
        if (frame % 2 == 1) {
            for (size_t i = 0; i < 5; ++i) all[(size_t(frame) * 97 + i * 31) % all.size()]->SetEnabled(false);
            for (size_t i = 0; i < 2; ++i) all[(size_t(frame) * 97 + i * 31) % all.size()]->SetEnabled(true);
            for (Collider2D* c : some(2)) c->SetLayer(c->layer() == 12 ? 7 : 12);
            for (Collider2D* c : some(2))
                if (auto* circle = dynamic_cast<CircleCollider2D*>(c)) circle->SetRadius(rad(rng));
            // Some park on a layer that only the widest mask reads; one of them comes straight back.
            const std::vector<Collider2D*> parked = some(3);
            for (Collider2D* c : parked) c->SetLayer(20);
            parked[0]->SetLayer(12);
        }
        for (int q = 0; q < 60; ++q) {
            const Vector2 at{pos(rng), pos(rng)};
            const float radius = rad(rng) * (q % 10 == 0 ? 8.0f : 1.0f);
            const int32_t mask = masks[q % 3];
            ASSERT_EQ(Hits(at, radius, mask, 1024), scan(at, radius, mask)) << "frame " << frame << " query " << q;
        }
        for (Collider2D* c : all) c->SetEnabled(true);
    }
}

// A field that mostly holds still through many builds, a few colliders moving or changing at each
// sync: the builds that now and then count every collider afresh find most of them as they were,
// small ones, boxes, large ones in the coarse grid and ones too large for either grid.
TEST_F(Physics2DTest, AFieldThatMostlyStandsAnswersAsAPlainScanWouldThroughEveryBuild) {
    std::mt19937 rng(808);
    std::uniform_real_distribution<float> pos(-4.0f, 4.0f), rad(0.05f, 0.3f), step(-0.2f, 0.2f);
    std::vector<Collider2D*> all;  // in registration order
    for (int i = 0; i < 400; ++i) {
        const float radius = i % 40 == 0 ? 6.0f : i % 10 == 0 ? 1.5f : rad(rng);
        Collider2D* c = Circle({pos(rng), pos(rng)}, radius, i % 2 == 0 ? 7 : 12);
        if (i % 25 == 3) {
            Object* o = c->gameObject();
            c->SetEnabled(false);
            c = o->AddComponent<BoxCollider2D>(Vector2(0.4f, 0.2f));
        }
        all.push_back(c);
    }
    const int32_t masks[] = {kEnemyMask, 1 << 12, kEveryGameLayer};
    for (int frame = 0; frame < 160; ++frame) {
        for (int i = 0; i < 3; ++i) all[rng() % all.size()]->transform()->localPosition += Vector3(step(rng), step(rng), 0);
        if (frame % 5 == 0) all[rng() % all.size()]->SetLayer(frame % 2 == 0 ? 7 : 12);
        Physics2D::SyncTransforms();
        for (int q = 0; q < 40; ++q) {
            const Vector2 at{pos(rng), pos(rng)};
            const float radius = rad(rng);
            const int32_t mask = masks[q % 3];
            ASSERT_EQ(Hits(at, radius, mask, 512), Scan(all, at, radius, mask)) << "frame " << frame << " query " << q;
        }
    }
}

// Builds where from a few to all of the colliders change cells, fast movers sharing the layers of
// slow ones, so a group's entries are shifted in some builds and sorted afresh in others.
TEST_F(Physics2DTest, FieldsWithFewOrManyMoversAnswerAsAPlainScanWouldThroughEveryBuild) {
    std::mt19937 rng(4242);
    std::uniform_real_distribution<float> pos(-6.0f, 6.0f), rad(0.05f, 0.3f), slow(-0.2f, 0.2f), fast(-2.0f, 2.0f);
    std::vector<Collider2D*> all;  // in registration order
    for (int i = 0; i < 600; ++i) all.push_back(Circle({pos(rng), pos(rng)}, rad(rng), i % 3 == 0 ? 9 : 7));
    const int32_t masks[] = {kEnemyMask, kProjectileMask | kEnemyMask, kEveryGameLayer};
    const size_t movers[] = {1, 8, 40, 90, 150, 250, 400, 600};
    for (int frame = 0; frame < 48; ++frame) {
        const size_t n = movers[size_t(frame) % std::size(movers)];
        for (size_t i = 0; i < n; ++i) {
            Collider2D* c = all[rng() % all.size()];
            std::uniform_real_distribution<float>& step = c->layer() == 9 ? fast : slow;
            c->transform()->localPosition += Vector3(step(rng), step(rng), 0);
        }
        Physics2D::SyncTransforms();
        for (int q = 0; q < 40; ++q) {
            const Vector2 at{pos(rng), pos(rng)};
            const float radius = rad(rng) * 4.0f;
            const int32_t mask = masks[q % 3];
            ASSERT_EQ(Hits(at, radius, mask, 600), Scan(all, at, radius, mask)) << "frame " << frame << " query " << q;
        }
    }
}

// Circles alone, nothing changed since the sync: circle queries read the grid's runs straight.
// Six layers queried one by one fill more groups than there are, so some groups read hold other
// layers than the mask's. Pooled colliders come back in a shuffled order, so slots no longer
// follow registration order, and small buffers keep only the first.
TEST_F(Physics2DTest, CircleQueriesOverCirclesAloneAnswerAsAPlainScanWould) {
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> pos(-4.0f, 4.0f), rad(0.05f, 0.3f), step(-0.1f, 0.1f);
    std::vector<Collider2D*> all;  // in registration order
    for (int i = 0; i < 600; ++i) all.push_back(Circle({pos(rng), pos(rng)}, rad(rng), 8 + i % 6));
    const int32_t masks[] = {1 << 8, 1 << 9, 1 << 10, 1 << 11, 1 << 12, 1 << 13, (1 << 8) | (1 << 13), kEveryGameLayer};
    for (int frame = 0; frame < 6; ++frame) {
        PoolAndMove(all, rng, step);
        Physics2D::SyncTransforms();
        for (int q = 0; q < 96; ++q) {
            const Vector2 at{pos(rng), pos(rng)};
            const float radius = rad(rng) * (q % 8 == 0 ? 6.0f : 1.5f);
            const int32_t mask = masks[q % 8];
            const int capacity = q % 3 == 0 ? 2 : 1024;
            std::vector<Collider2D*> expected = Scan(all, at, radius, mask);
            if (expected.size() > size_t(capacity)) expected.resize(size_t(capacity));
            ASSERT_EQ(Hits(at, radius, mask, capacity), expected) << "frame " << frame << " query " << q;
        }
    }
}

// Box queries test the circles of a run four at a time and boxes among them one by one: the
// answers are a plain scan's with the world's own exact test, at every angle, over layers the mask
// reads or not, and with colliders changed since the sync.
TEST_F(Physics2DTest, BoxQueriesAnswerAsAPlainScanWould) {
    using engine::detail::PhysicsWorld;
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> pos(-4.0f, 4.0f), rad(0.05f, 0.3f), side(0.1f, 1.5f), ang(0.0f, 360.0f);
    std::vector<Collider2D*> all;  // in registration order
    for (int i = 0; i < 800; ++i) {
        Object* o = Object::Create("c");
        o->layer = i % 3 == 0 ? 7 : i % 3 == 1 ? 12 : 9;
        o->transform()->localPosition = {pos(rng), pos(rng), 0};
        if (i % 40 == 0) all.push_back(o->AddComponent<BoxCollider2D>(Vector2(side(rng), side(rng))));
        else all.push_back(o->AddComponent<CircleCollider2D>(rad(rng)));
    }
    PoolAndMove(all, rng, pos);
    Physics2D::SyncTransforms();
    for (size_t i = 0; i < 6; ++i) all[i * 101]->SetLayer(all[i * 101]->layer() == 7 ? 12 : 7);
    const int32_t masks[] = {kEnemyMask, (1 << 12) | kProjectileMask, kEveryGameLayer};
    for (int q = 0; q < 300; ++q) {
        const Vector2 at{pos(rng), pos(rng)}, size{side(rng), side(rng)};
        const float angle = q % 5 == 0 ? 0.0f : ang(rng);
        const int32_t mask = masks[q % 3];
        // The query box as the engine makes it.
        PhysicsWorld::QueryShape box;
        box.box = true;
        box.center = at;
        box.half = size * 0.5f;
        box.cosA = engine::Mathf::Cos(angle * engine::Mathf::Deg2Rad);
        box.sinA = engine::Mathf::Sin(angle * engine::Mathf::Deg2Rad);
        std::vector<Collider2D*> expected;
        for (Collider2D* c : all)
            if (const int slot = PhysicsWorld::SlotOf(c);
                slot >= 0 && ((uint32_t(mask) >> c->layer()) & 1u) &&
                PhysicsWorld::ShapeOverlaps(PhysicsWorld::Get().ShapeOf(slot), box))
                expected.push_back(c);
        std::vector<Collider2D*> found(1024);
        found.resize(size_t(Physics2D::OverlapBox(at, size, angle, found, mask)));
        ASSERT_EQ(found, expected) << "query " << q;
    }
}

TEST_F(Physics2DTest, CollidersBackFromThePoolKeepTheirRankBesideNewAndDestroyedOnes) {
    std::mt19937 rng(77);
    std::vector<Collider2D*> made;  // in creation order; null once destroyed
    auto make = [&] {
        const Vector2 at{static_cast<float>(rng() % 16) * 0.25f - 2.0f, static_cast<float>(rng() % 16) * 0.25f - 2.0f};
        made.push_back(Circle(at, 0.2f, 7));
    };
    for (int i = 0; i < 40; ++i) make();
    for (int round = 0; round < 8; ++round) {
        std::vector<Collider2D*> off;
        for (Collider2D* c : made)
            if (c && rng() % 3 == 0) off.push_back(c);
        for (Collider2D* c : off) c->SetEnabled(false);
        Physics2D::SyncTransforms();  // a build while they are away
        // New ones come among those coming back, some in the place of a destroyed one.
        if (round % 2 == 1) make();
        if (round % 3 == 1)
            for (Collider2D*& c : made)
                if (c && std::find(off.begin(), off.end(), c) == off.end()) {
                    engine::DestroyImmediate(c->gameObject());
                    c = nullptr;
                    make();
                    break;
                }
        std::shuffle(off.begin(), off.end(), rng);
        for (Collider2D* c : off) c->SetEnabled(true);
        Physics2D::SyncTransforms();
        std::vector<Collider2D*> expected;
        for (Collider2D* c : made)
            if (c) expected.push_back(c);
        ASSERT_EQ(Hits({0, 0}, 10.0f, kEnemyMask, 256), expected) << "round " << round;
        // A few hits, ordered by insertion rather than a full sort.
        const std::vector<Collider2D*> few = Hits({0.5f, 0.5f}, 0.1f, kEnemyMask);
        EXPECT_TRUE(std::is_sorted(few.begin(), few.end(), [](const Collider2D* a, const Collider2D* b) {
            return a->registrationOrder() < b->registrationOrder();
        })) << "round " << round;
    }
}

// Long hit lists are put in order by their ranks, through bits over the ranks where they lie
// close together and by a sort where they lie far apart; and merged with colliders changed since
// the sync, which are tested one by one. Every form gives registration order, cut to the buffer.
struct LongList {
    size_t spacing;  // registration places between the colliders that the query finds
    bool changedSinceSync;
    int capacity;
};

class LongHitLists : public Physics2DTest, public ::testing::WithParamInterface<LongList> {};

TEST_P(LongHitLists, ComeInRegistrationOrderHoweverTheirRanksLie) {
    const LongList c = GetParam();
    constexpr size_t kFound = 40, kFar = 7000;
    std::vector<Collider2D*> near;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> around(-0.3f, 0.3f), far(20.0f, 60.0f);
    for (size_t i = 0; near.size() < kFound || i < kFar; ++i) {
        const bool found = near.size() < kFound && i % c.spacing == 0;
        Collider2D* made = Circle(found ? Vector2(around(rng), around(rng)) : Vector2(far(rng), far(rng)), 0.1f, 7);
        if (found) near.push_back(made);
    }
    // Back from a pool in another order: slots no longer follow registration order.
    for (size_t i = 0; i < kFound; i += 3) near[i]->SetEnabled(false);
    for (size_t i = kFound; i-- > 0;)
        if (i % 3 == 0) near[i]->SetEnabled(true);
    Physics2D::SyncTransforms();
    if (c.changedSinceSync) {
        near[7]->SetEnabled(false);
        near[7]->SetEnabled(true);
        near[21]->transform()->localPosition += Vector3(0.01f, 0.0f, 0.0f);
        near[21]->SetEnabled(false);
        near[21]->SetEnabled(true);
    }
    std::vector<Collider2D*> expected(near.begin(), near.begin() + std::min<ptrdiff_t>(c.capacity, kFound));
    EXPECT_EQ(Hits({0, 0}, 1.0f, kEnemyMask, c.capacity), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, LongHitLists, ::testing::Values(
    LongList{1, false, 64}, LongList{1, false, 8}, LongList{1, true, 64}, LongList{1, true, 8},
    LongList{300, false, 64}, LongList{300, false, 8}, LongList{300, true, 64}, LongList{300, true, 8}));

TEST_F(Physics2DTest, AFrameAllocatesNothingOnceTheCollidersAreIn) {
    std::mt19937 rng(99);
    Field field = MakeField(rng);
    const std::vector<Probe> probes = MakeProbes(rng);
    std::vector<Collider2D*> found(64);
    std::vector<engine::RaycastHit2D> hits(64);
    std::uniform_real_distribution<float> step(-0.3f, 0.3f);

    const alloc_count::Window window;
    for (int frame = 0; frame < 20; ++frame) {
        // Everything moves across cells; some colliders switch off and on and change layer.
        for (Collider2D* c : field.all) c->transform()->localPosition += Vector3(step(rng), step(rng), 0);
        Physics2D::SyncTransforms();
        for (size_t i = static_cast<size_t>(frame); i < field.all.size(); i += 50) {
            field.all[i]->SetEnabled(!field.all[i]->enabled());
            field.all[i]->SetLayer(6 + (frame + int(i)) % 7);
        }
        for (const Probe& pr : probes) {
            Physics2D::OverlapCircle(pr.p, pr.radius, found, pr.mask);
            Physics2D::OverlapBox(pr.p, pr.size, pr.angle, found, pr.mask);
            Physics2D::Raycast(pr.p, pr.dir, pr.distance, pr.mask);
            Physics2D::Raycast(pr.p, pr.dir, hits, pr.distance, pr.mask);
        }
    }
    EXPECT_EQ(window.Count(), 0u);
}

TEST_F(Physics2DTest, TemplatesTakeNoPartAndTheirCopiesDo) {
    Object* tmpl = Object::CreateTemplate("enemy");
    tmpl->layer = 7;
    tmpl->AddComponent<CircleCollider2D>(0.5f);
    CircleCollider2D* earlier = Circle({0, 0}, 0.5f, 7);
    EXPECT_EQ(Hits({0, 0}, 1.0f, kEnemyMask), (std::vector<Collider2D*>{earlier}));

    Object* copy = engine::Instantiate(*tmpl);
    auto* copied = copy->GetComponent<CircleCollider2D>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(copied->radius(), 0.5f);
    // The copy is a new collider: it registers after every existing one.
    EXPECT_EQ(Hits({0, 0}, 1.0f, kEnemyMask), (std::vector<Collider2D*>{earlier, copied}));
    EXPECT_EQ(Physics2D::ColliderCount(), 2);
}

TEST_F(Physics2DTest, NonFiniteInputsFindNothing) {
    Circle({0, 0}, 0.5f, 7);
    std::array<Collider2D*, 4> buf{};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Physics2D::OverlapCircle({nan, 0}, 1.0f, buf, kEnemyMask), 0);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, nan, buf, kEnemyMask), 0);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {1, 1}, engine::Mathf::Infinity, buf, kEnemyMask), 0);
    EXPECT_FALSE(Physics2D::Raycast({0, -5}, {0, 1}, nan, kEnemyMask));
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, -1.0f, buf, kEnemyMask), 1);  // a negative radius is a point
}

// A sync skips colliders whose world values it already holds; after any edits, every synced
// shape must still be the one a fresh read of its transform gives, bit for bit.
TEST_F(Physics2DTest, SyncedShapesMatchFreshReadsAfterRandomHierarchyEdits) {
    using engine::detail::PhysicsWorld;
    engine::detail::tFrameThread = true;  // the frame thread keeps world values; others read afresh
    std::mt19937 rng(4711);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    std::vector<CircleCollider2D*> circles;
    for (int i = 0; i < 40; ++i) {
        Object* parent = i > 0 && rng() % 4 ? circles[rng() % circles.size()]->gameObject() : nullptr;
        circles.push_back(Circle({value(rng), value(rng)}, 0.3f, 7, parent));
        circles.back()->SetOffset({0.25f, -0.1f});
    }
    auto pick = [&] { return circles[rng() % circles.size()]->transform(); };
    for (int step = 0; step < 300; ++step) {
        engine::Transform* t = pick();
        switch (rng() % 6) {
            case 0: t->localPosition = {value(rng), value(rng), 0}; break;
            case 1: t->localRotation = Quaternion::Euler(0, 0, 90 * value(rng)); break;
            case 2: t->localScale = {value(rng), value(rng), 1}; break;
            case 3: {
                // To the root, moved and synchronised there, then back under its parent with its old
                // local values: its kept world values are again the ones read before it left.
                engine::Transform* parent = t->parent();
                if (!parent) break;
                const Vector3 position = t->localPosition, scale = t->localScale;
                const Quaternion rotation = t->localRotation;
                t->SetParent(nullptr);
                t->localPosition += Vector3(1, 1, 0);
                Physics2D::SyncTransforms();
                t->SetParent(parent, false);
                t->localPosition = position;
                t->localRotation = rotation;
                t->localScale = scale;
                break;
            }
            case 4: {
                engine::Transform* to = rng() % 4 ? pick() : nullptr;
                if (!to || !to->IsChildOf(t)) t->SetParent(to, rng() % 2 == 0);
                break;
            }
            default: break;  // a sync with nothing changed
        }
        Physics2D::SyncTransforms();
        std::vector<engine::detail::WorldShape> fresh(circles.size());
        std::thread([&] {
            for (size_t i = 0; i < circles.size(); ++i)
                fresh[i] = PhysicsWorld::ShapeAt(*circles[i], PhysicsWorld::PoseOf(*circles[i]->transform())).shape;
        }).join();
        for (size_t i = 0; i < circles.size(); ++i) {
            const engine::detail::WorldShape& synced = PhysicsWorld::Get().ShapeOf(PhysicsWorld::SlotOf(circles[i]));
            const float got[3] = {synced.center.x, synced.center.y, synced.radius};
            const float want[3] = {fresh[i].center.x, fresh[i].center.y, fresh[i].radius};
            ASSERT_EQ(std::memcmp(got, want, sizeof(got)), 0) << "step " << step << ": collider " << i;
        }
    }
}

}  // namespace
