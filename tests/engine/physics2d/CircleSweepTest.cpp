/*
 * Compares each query of a prepared sweep with a plain OverlapCircle asked at the same moment, so
 * the plain query serves as the reference for content, order and truncation. SweepCircles takes
 * all centres and radii up front; OverlapCircleSwept then answers by index while the world changes
 * between queries. The sweep, the grid cell size and the colliders are global state, which the
 * fixture puts back after each test. The suite runs once with circles only and once with boxes and
 * an oversized collider added.
 */
#include "engine/physics2d/Physics2D.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::Object;
using engine::Physics2D;
using engine::Vector2;
using engine::Vector3;

// Layers 7 and 9, the two that a sweep reads; colliders on layer 3 lie among them and must not be
// found.
constexpr int32_t kCrowdMask = (1 << 7) | (1 << 9);
constexpr int32_t kOutsideLayer = 3;

// A crowd of circles on the swept layers and one beside them, the rounds among them smaller,
// optionally with turned boxes and a collider too large for the grid, which the world tests one
// by one.
struct Field {
    bool boxes;
};

class CircleSweep : public EngineFixture, public ::testing::WithParamInterface<Field> {
protected:
    // The sweep and the cell size outlive a test, so both are reset here, before the base class
    // tears down its part.
    void TearDown() override {
        Physics2D::EndCircleSweep();
        Physics2D::SetGridCellSize(Physics2D::DefaultGridCellSize);
        EngineFixture::TearDown();
    }

    // Layer, position and rotation are set before the collider is added, so it starts from its
    // final pose. The collider joins all, which keeps creation order and never shrinks.
    Collider2D* Add(Vector2 at, int32_t layer, bool box) {
        Object* o = Object::Create("collider");
        o->layer = layer;
        o->transform()->SetPosition(Vector3(at));
        Collider2D* c = nullptr;
        if (box) {
            o->transform()->localRotation = engine::Quaternion::Euler(0.0f, 0.0f, angle(rng));
            c = o->AddComponent<BoxCollider2D>(Vector2(size(rng), size(rng)));
        } else {
            c = o->AddComponent<CircleCollider2D>(layer == 9 ? 0.05f : radius(rng));
        }
        all.push_back(c);
        return c;
    }

    void Populate(int count) {
        for (int i = 0; i < count; ++i) {
            const int kind = int(rng() % 10);
            // Of ten kinds, 0 to 5 go to layer 7, 6 to 8 to layer 9 and 9 to the outside layer:
            // about 60, 30 and 10 percent.
            const int32_t layer = kind < 6 ? 7 : kind < 9 ? 9 : kOutsideLayer;
            Add({place(rng), place(rng)}, layer, GetParam().boxes && rng() % 16 == 0);
        }
        // A radius of 0.08 to 0.2 scaled by 40 becomes 3.2 to 8 units. The scale is set after the
        // collider was added, so it counts only from the sync below.
        if (GetParam().boxes) Add({0.0f, 0.0f}, 7, false)->gameObject()->transform()->localScale = Vector3(40, 40, 1);
        Physics2D::SyncTransforms();
    }

    // One change of the kinds a frame's hits make between two queries, or none.
    void Change() {
        Collider2D* c = all[rng() % all.size()];
        // Values 6 and 7 change nothing, and neither does case 2 when it picks a box.
        switch (rng() % 8) {
            case 0: c->SetEnabled(!c->enabled()); break;
            // Layer 31 is outside the swept mask, so this takes a collider out of the answers; any
            // other layer than 9 turns to 9 and brings it in.
            case 1: c->gameObject()->layer = c->gameObject()->layer == 9 ? 31 : 9; break;
            case 2:
                if (c->shape() == Collider2D::Shape::Circle) static_cast<CircleCollider2D*>(c)->SetRadius(radius(rng));
                break;
            case 3: c->SetOffset({offset(rng), offset(rng)}); break;
            case 4: Add({place(rng), place(rng)}, 9, false); break;
            case 5:
                // Moved without a sync: the queries do not see it until one.
                c->transform()->localPosition += Vector3(offset(rng), offset(rng), 0.0f);
                break;
            default: break;
        }
    }

    // The query returns how many entries it wrote, at most capacity, and the buffer is cut to
    // that, so comparing two vectors compares count and order as well.
    static std::vector<Collider2D*> Plain(Vector2 at, float r, int32_t mask, int capacity) {
        std::vector<Collider2D*> buf(static_cast<size_t>(capacity));
        buf.resize(size_t(Physics2D::OverlapCircle(at, r, buf, mask)));
        return buf;
    }

    static std::vector<Collider2D*> Swept(size_t i, Vector2 at, float r, int32_t mask, int capacity) {
        std::vector<Collider2D*> buf(static_cast<size_t>(capacity));
        buf.resize(size_t(Physics2D::OverlapCircleSwept(i, at, r, buf, mask)));
        return buf;
    }

    // A fixed seed repeats the same sequence in each run, so a reported round and query can be
    // reproduced.
    std::mt19937 rng{7};
    std::uniform_real_distribution<float> place{-6.0f, 6.0f}, radius{0.08f, 0.2f}, size{0.1f, 0.6f};
    std::uniform_real_distribution<float> angle{0.0f, 360.0f}, offset{-0.1f, 0.1f}, crowd{0.1f, 0.9f};
    std::vector<Collider2D*> all;
};

TEST_P(CircleSweep, EachQueryFindsWhatOverlapCircleFindsAsTheWorldChanges) {
    Populate(900);
    // Centres on the crowd's circles, some with no neighbour in reach, one twice.
    std::vector<Vector2> centres;
    std::vector<float> radii;
    for (size_t i = 0; i < 400; ++i) {
        centres.push_back(all[i]->worldCenter());
        radii.push_back(crowd(rng));
    }
    // Index 400 repeats query 0, so two indices of one sweep share the same circle.
    centres.push_back(centres[0]);
    radii.push_back(radii[0]);
    for (int round = 0; round < 3; ++round) {
        Physics2D::SweepCircles(centres, radii, kCrowdMask);
        for (size_t i = 0; i < centres.size(); ++i) {
            // Round 0 unchanged; round 1 a change now and then; round 2 so many that a query builds.
            if (round == 1 && rng() % 4 == 0) Change();
            if (round == 2)
                for (int k = 0; k < 3; ++k) Change();
            // Changes the cell size in the middle of a sweep; the remaining indices must still
            // answer correctly.
            if (round == 1 && i == 200) Physics2D::SetGridCellSize(0.25f);
            // 64 leaves room for longer answers, while 3 checks that a cut answer keeps the same
            // first colliders.
            for (const int capacity : {64, 3}) {
                const auto expected = Plain(centres[i], radii[i], kCrowdMask, capacity);
                ASSERT_EQ(Swept(i, centres[i], radii[i], kCrowdMask, capacity), expected)
                    << "round " << round << ", query " << i << ", capacity " << capacity;
            }
        }
        // Ends the sweep first, then syncs, so the moves left pending by Change take effect before
        // the next round's sweep.
        Physics2D::EndCircleSweep();
        Physics2D::SyncTransforms();
    }
}

TEST_P(CircleSweep, OtherQueriesAndQueriesAfterASyncAreOverlapCircles) {
    Populate(300);
    const std::vector<Vector2> centres = {all[0]->worldCenter(), all[1]->worldCenter()};
    const std::vector<float> radii = {0.5f, 0.5f};
    Physics2D::SweepCircles(centres, radii, kCrowdMask);
    // The next four checks each depart from the prepared queries in one respect: centre, radius,
    // mask, then an index past the two given. Each must answer for the arguments passed, not for
    // the prepared circle.
    const Vector2 elsewhere = centres[1] + Vector2(0.25f, 0.0f);
    EXPECT_EQ(Swept(0, elsewhere, 0.5f, kCrowdMask, 64), Plain(elsewhere, 0.5f, kCrowdMask, 64));
    EXPECT_EQ(Swept(0, centres[0], 0.75f, kCrowdMask, 64), Plain(centres[0], 0.75f, kCrowdMask, 64));
    EXPECT_EQ(Swept(0, centres[0], 0.5f, 1 << 7, 64), Plain(centres[0], 0.5f, 1 << 7, 64));
    EXPECT_EQ(Swept(5, centres[0], 0.5f, kCrowdMask, 64), Plain(centres[0], 0.5f, kCrowdMask, 64));
    // Everything near the first centre moves onto it: the sync that shows it ends the sweep.
    for (Collider2D* c : all)
        if ((c->worldCenter() - centres[1]).magnitude() < 1.0f) c->transform()->SetPosition(Vector3(centres[0]));
    Physics2D::SyncTransforms();
    EXPECT_EQ(Swept(1, centres[1], 0.5f, kCrowdMask, 64), Plain(centres[1], 0.5f, kCrowdMask, 64));
    EXPECT_EQ(Swept(0, centres[0], 0.5f, kCrowdMask, 64), Plain(centres[0], 0.5f, kCrowdMask, 64));
}

INSTANTIATE_TEST_SUITE_P(Fields, CircleSweep, ::testing::Values(Field{false}, Field{true}),
                         [](const auto& info) { return info.param.boxes ? "WithBoxes" : "CirclesOnly"; });

}  // namespace
