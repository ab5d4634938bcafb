#include "engine/physics2d/Physics2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <array>
#include <random>
#include <vector>

#include "engine/core/Object.h"
#include "engine/jobs/Jobs.h"
#include "engine/physics2d/Collider2D.h"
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
        Physics2D::SetGridCellSize(1.0f);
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

TEST_F(Physics2DTest, GridAnswersAsABruteForceScanWould) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos(-30.0f, 30.0f), rad(0.05f, 0.6f), ang(0.0f, 360.0f);
    std::vector<Collider2D*> all;
    for (int i = 0; i < 1500; ++i) {
        Object* o = Object::Create("c");
        o->layer = 6 + i % 7;
        o->transform()->localPosition = {pos(rng), pos(rng), 0};
        o->transform()->localRotation = Quaternion::Euler(0, 0, ang(rng));
        if (i % 5 == 0) all.push_back(o->AddComponent<BoxCollider2D>(Vector2(rad(rng) * 2, rad(rng) * 2)));
        else all.push_back(o->AddComponent<CircleCollider2D>(rad(rng)));
    }
    // A few huge ones land in the oversized list.
    Object* big = Object::Create("big");
    big->layer = 7;
    all.push_back(big->AddComponent<CircleCollider2D>(25.0f));

    std::vector<Collider2D*> buf(2048);
    for (int round = 0; round < 4; ++round) {
        if (round == 2) {
            // Everything moves: the grid must follow at the next sync.
            for (Collider2D* c : all) c->transform()->localPosition = {pos(rng), pos(rng), 0};
            big->transform()->localPosition = {5, 5, 0};
            Physics2D::SyncTransforms();
        }
        const float cell = round % 2 == 0 ? 0.3f : 4.0f;
        Physics2D::SetGridCellSize(cell);
        for (int q = 0; q < 200; ++q) {
            const Vector2 p(pos(rng), pos(rng));
            const float r = q % 10 == 0 ? 40.0f : rad(rng) * 3;
            const int32_t mask = q % 3 == 0 ? kEnemyMask | kProjectileMask : kEveryGameLayer;
            const bool useBox = q % 2 == 1;
            const Vector2 size(r * 2, r);
            const float angle = ang(rng);
            const int n = useBox ? Physics2D::OverlapBox(p, size, angle, buf, mask) : Physics2D::OverlapCircle(p, r, buf, mask);
            // The same query with one cell larger than the whole world is a plain scan.
            const std::vector<Collider2D*> gridAnswer(buf.begin(), buf.begin() + n);
            Physics2D::SetGridCellSize(1000.0f);
            const int m = useBox ? Physics2D::OverlapBox(p, size, angle, buf, mask) : Physics2D::OverlapCircle(p, r, buf, mask);
            const std::vector<Collider2D*> flatAnswer(buf.begin(), buf.begin() + m);
            Physics2D::SetGridCellSize(cell);
            ASSERT_EQ(gridAnswer, flatAnswer) << "round " << round << " query " << q;
            ASSERT_TRUE(std::is_sorted(gridAnswer.begin(), gridAnswer.end(), [](Collider2D* a, Collider2D* b) {
                return a->registrationOrder() < b->registrationOrder();
            }));
        }
    }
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

}  // namespace
