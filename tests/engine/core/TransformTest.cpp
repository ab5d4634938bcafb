#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace {

using engine::Object;
using engine::Quaternion;
using engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, WorldValuesComposeParentPositionRotationAndScale) {
    Object* parent = Object::Create("parent");
    parent->transform()->localPosition = {10, 0, 0};
    parent->transform()->localRotation = Quaternion::Euler(0, 0, 90);
    parent->transform()->localScale = {2, 2, 1};
    Object* child = Object::Create("child", parent->transform());
    child->transform()->localPosition = {1, 0, 0};
    child->transform()->localScale = {3, 1, 1};

    // (1,0) scaled by 2, turned a quarter, moved by 10.
    ExpectNear(child->transform()->position(), {10, 2, 0});
    ExpectNear(child->transform()->lossyScale(), {6, 2, 1});
    ExpectNear(child->transform()->eulerAngles(), {0, 0, 90});
    ExpectNear(child->transform()->InverseTransformPoint(child->transform()->TransformPoint({0.5f, -1, 0})),
               {0.5f, -1, 0});

    child->transform()->SetPosition({10, 4, 0});
    ExpectNear(child->transform()->localPosition, {2, 0, 0});
}

TEST_F(TransformTest, ReparentKeepsWorldOrLocalValuesAsAsked) {
    Object* a = Object::Create("a");
    a->transform()->localPosition = {5, 5, 0};
    a->transform()->localScale = {2, 2, 2};
    Object* b = Object::Create("b");
    b->transform()->localPosition = {1, 1, 0};

    b->transform()->SetParent(a->transform(), true);
    ExpectNear(b->transform()->position(), {1, 1, 0});
    ExpectNear(b->transform()->localPosition, {-2, -2, 0});
    ExpectNear(b->transform()->lossyScale(), {1, 1, 1});

    Object* c = Object::Create("c");
    c->transform()->localPosition = {1, 1, 0};
    c->transform()->SetParent(a->transform(), false);
    ExpectNear(c->transform()->localPosition, {1, 1, 0});
    ExpectNear(c->transform()->position(), {7, 7, 0});
    EXPECT_EQ(a->transform()->Find("c"), c->transform());
    EXPECT_EQ(c->transform()->GetSiblingIndex(), 1);
}

}  // namespace
