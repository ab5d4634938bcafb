/*
 * Checks two small value types of the mission code: an id drawn from a shared counter, and an
 * axis-aligned box whose edges belong to it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unordered_set>

#include "game/mission/AABBox.h"
#include "game/mission/UniqueID.h"

namespace {

// Other tests in this binary take ids too, so the first number depends on which ran before.
TEST(UniqueID, CountsFromOneAndNeverRepeats) {
    const uint32_t first = UniqueID::GetNextValue();
    EXPECT_GE(first, 1u);
    const UniqueID a = UniqueID::Get();
    const UniqueID b = UniqueID::Get();
    // GetNextValue and Get draw from the same counter: if first is 1, a is 2 and b is 3.
    EXPECT_EQ(a.Value(), first + 1);
    EXPECT_EQ(b.ToString(), std::to_string(first + 2));
    EXPECT_NE(a, b);

    UniqueID copy;
    copy.SetID(a.Value());
    EXPECT_EQ(copy, a);
    EXPECT_TRUE(copy.Equals(a));
    copy.SetID(0xFFFFFFFFu);
    // The hash is the id's 32 bits read as a signed number, so the largest id gives -1.
    EXPECT_EQ(copy.GetHashCode(), -1);
    std::unordered_set<UniqueID> keys{a, b, a};
    EXPECT_EQ(keys.size(), 2u);
}

TEST(AABBox, EdgesCount) {
    // Built from two corners, giving centre (2, 1) and half sizes (2, 1). The cases below use the
    // other constructor, which takes a centre and half sizes.
    const AABBox box(engine::Vector2(0.0f, 0.0f), engine::Vector2(4.0f, 2.0f));
    EXPECT_FLOAT_EQ(box.CenterX, 2.0f);
    EXPECT_FLOAT_EQ(box.ExtentsY, 1.0f);
    EXPECT_FLOAT_EQ(box.GetTopLeftCoordinate().x, 0.0f);
    // The y axis points up, so the top is 1 + 1 = 2.
    EXPECT_FLOAT_EQ(box.GetTopLeftCoordinate().y, 2.0f);

    struct Case { AABBox other; bool hits; };
    // A centre at x 5 with half width 1 starts at 4, exactly on the right edge; at 5.01 it starts
    // at 4.01 and misses.
    const Case boxes[] = {
        {AABBox(engine::Vector2(5.0f, 1.0f), 1.0f, 1.0f), true},   // touches the right edge
        {AABBox(engine::Vector2(5.01f, 1.0f), 1.0f, 1.0f), false},
        {AABBox(engine::Vector2(2.0f, 3.0f), 0.5f, 1.0f), true},   // touches the top
        {AABBox(engine::Vector2(2.0f, 3.5f), 0.5f, 1.0f), false},
    };
    for (const auto& c : boxes) {
        EXPECT_EQ(box.CheckIntersection(c.other), c.hits) << c.other.CenterX << "," << c.other.CenterY;
        // The answer must not depend on which box is asked.
        EXPECT_EQ(c.other.CheckIntersection(box), c.hits);
    }

    struct PointCase { engine::Vector2 p; bool inside; };
    const PointCase points[] = {{{0.0f, 0.0f}, true}, {{4.0f, 2.0f}, true}, {{4.001f, 1.0f}, false}, {{2.0f, -0.01f}, false}};
    for (const auto& c : points) EXPECT_EQ(box.CheckIntersectionWithPoint(c.p), c.inside) << c.p.x << "," << c.p.y;

    EXPECT_FALSE(AABBox().CheckIntersectionWithPoint({0.1f, 0.0f}));
}

}  // namespace
