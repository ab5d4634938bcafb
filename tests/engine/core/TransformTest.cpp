/*
 * Tests how transforms combine local position, rotation and scale up a hierarchy, and above all
 * that shortcuts and kept world values never change a result. The first tests compare with
 * hand-worked numbers; the rest compare bits. Their reference is either the sums written out in
 * the test or the same reads made on a second thread, which works values out afresh while the
 * frame thread may reuse what it kept. That worker is joined before the frame thread goes on, so
 * the two don't touch the hierarchy at once. Edits are made outside a read-only pass, and a new
 * pass is opened for the reads that follow.
 */
#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/EngineFixture.h"

namespace {

using engine::Object;
using engine::Quaternion;
using engine::Transform;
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
    // The parent's scale applies to this local position, but the child's own scale doesn't; that
    // one affects only what lies inside or below the child.
    child->transform()->localPosition = {1, 0, 0};
    child->transform()->localScale = {3, 1, 1};

    // (1,0) scaled by 2, turned a quarter, moved by 10.
    ExpectNear(child->transform()->position(), {10, 2, 0});
    // Scales multiply per axis: 2 * 3 = 6 for x and 2 * 1 = 2 for y.
    ExpectNear(child->transform()->lossyScale(), {6, 2, 1});
    ExpectNear(child->transform()->eulerAngles(), {0, 0, 90});
    ExpectNear(child->transform()->InverseTransformPoint(child->transform()->TransformPoint({0.5f, -1, 0})),
               {0.5f, -1, 0});

    // Going inward undoes the parent's steps in reverse: (10, 4) less (10, 0) is (0, 4), turned
    // back a quarter it is (4, 0), and divided by 2 it is (2, 0).
    child->transform()->SetPosition({10, 4, 0});
    ExpectNear(child->transform()->localPosition, {2, 0, 0});
}

TEST_F(TransformTest, ReparentKeepsWorldOrLocalValuesAsAsked) {
    Object* a = Object::Create("a");
    a->transform()->localPosition = {5, 5, 0};
    a->transform()->localScale = {2, 2, 2};
    Object* b = Object::Create("b");
    b->transform()->localPosition = {1, 1, 0};

    // Keeping world values means rewriting the local ones: the position becomes (1 - 5) / 2 = -2
    // on x and y, and the local scale has to halve for the world scale to stay 1.
    b->transform()->SetParent(a->transform(), true);
    ExpectNear(b->transform()->position(), {1, 1, 0});
    ExpectNear(b->transform()->localPosition, {-2, -2, 0});
    ExpectNear(b->transform()->lossyScale(), {1, 1, 1});

    Object* c = Object::Create("c");
    c->transform()->localPosition = {1, 1, 0};
    // Without keeping world values the local position stays as it is, and the object moves in the
    // world to 5 + 2 * 1 = 7.
    c->transform()->SetParent(a->transform(), false);
    ExpectNear(c->transform()->localPosition, {1, 1, 0});
    ExpectNear(c->transform()->position(), {7, 7, 0});
    EXPECT_EQ(a->transform()->Find("c"), c->transform());
    // The index counts from 0 in order of attachment, and b came under this parent first.
    EXPECT_EQ(c->transform()->GetSiblingIndex(), 1);
}

// Compares raw bytes, so +0 and -0 differ and a NaN equals another with the same bits, both unlike
// ==. It suits types made up of floats with no padding, since padding bytes would be compared too.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// What a transform's world reads give, compared bit for bit.
struct WorldReads {
    // The two entries of together hold the position and the scale from the combined read, in that
    // order.
    Vector3 position, scale, together[2];
    Quaternion rotation, rotationTogether;

    // Reads the values one by one and then in a single call, so that a fault in either route shows
    // up. The separate position read comes first, and may therefore be the one that brings kept
    // values up to date.
    static WorldReads Of(const Transform& t) {
        WorldReads r;
        r.position = t.position();
        r.rotation = t.rotation();
        r.scale = t.lossyScale();
        t.GetWorldValues(r.together[0], r.rotationTogether, r.together[1]);
        return r;
    }
    bool operator==(const WorldReads& o) const { return SameBits(*this, o); }
};

TEST_F(TransformTest, PointsThroughAParentThatMovesNothingComeOutAsTheFullSumsGive) {
    // A parent at the origin takes a short way for most points; the bits must be those of the sums.
    auto sums = [](const Transform& t, const Vector3& world) {  // one level of InverseTransformPoint
        // Undoes translation, then rotation, then scale. The order of operations matters to the
        // last bit, because float arithmetic rounds at each step.
        const Vector3 v = Quaternion::Inverse(t.localRotation) * (world - t.localPosition);
        return Vector3(v.x / t.localScale.x, v.y / t.localScale.y, v.z / t.localScale.z);
    };
    Object* moved = Object::Create("moved");
    moved->transform()->localPosition = {3, -1, 0};
    moved->transform()->localRotation = Quaternion::Euler(0, 0, 30);
    moved->transform()->localScale = {2, 0.5f, 1};
    // This container keeps its default local values, so it adds nothing itself, but the root above
    // it still has to be taken into account.
    Transform* under = Object::Create("container under a moved root", moved->transform())->transform();
    Transform* atRoot = Object::Create("container at the root")->transform();
    Transform* leaf = Object::Create("leaf", atRoot)->transform();
    Transform* leafUnderMoved = Object::Create("leaf under the moved root", moved->transform())->transform();
    Transform* leafUnderContainer = Object::Create("leaf two levels down", under)->transform();
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float max = std::numeric_limits<float>::max();
    // The points include the values a shortcut could get wrong: zeros of both signs, infinities,
    // NaNs, a number below the normal float range, and magnitudes near the float maximum of about
    // 3.4e38, where the sums can overflow.
    const Vector3 points[] = {{1.5f, -2.25f, 0}, {-0.0f, 1, 0},  {1, -0.0f, -0.0f}, {0, 0, 0},   {inf, 0, 0},
                              {nan, 1, 0},       {0, -nan, 1},   {1e-40f, 2, 0},    {3e38f, -3e38f, 0},
                              {max, -max, 0},    {0, -inf, 5}};
    for (const Vector3& p : points) {
        // A world point is taken through the outermost level first, then through the container.
        const Vector3 viaMoved = sums(*under, sums(*moved->transform(), p));
        EXPECT_TRUE(SameBits(under->InverseTransformPoint(p), viaMoved)) << p.x << ", " << p.y << ", " << p.z;
        EXPECT_TRUE(SameBits(atRoot->InverseTransformPoint(p), sums(*atRoot, p))) << p.x << ", " << p.y << ", " << p.z;
        // Setting a world position stores a local one, so the parent's inverse sums must appear
        // there bit for bit.
        leaf->SetPosition(p);
        EXPECT_TRUE(SameBits(leaf->localPosition, sums(*atRoot, p))) << p.x << ", " << p.y << ", " << p.z;
        leafUnderMoved->SetPosition(p);
        EXPECT_TRUE(SameBits(leafUnderMoved->localPosition, sums(*moved->transform(), p)))
            << p.x << ", " << p.y << ", " << p.z;
        // The container's level is neutral, yet the result must equal the two levels of sums, not
        // just the sums of the moved root.
        leafUnderContainer->SetPosition(p);
        EXPECT_TRUE(SameBits(leafUnderContainer->localPosition, viaMoved)) << p.x << ", " << p.y << ", " << p.z;
    }
}

TEST_F(TransformTest, KeptPositionsUnderAContainerThatMovesNothingAreTheFreshOnes) {
    // A level at a root that moves nothing is left out of the kept values' sums when the point
    // comes through it unchanged; every point, the odd ones too, must read as the full sums give.
    engine::detail::tFrameThread = true;
    Transform* still = Object::Create("container at the origin")->transform();
    Transform* nearlyStill = Object::Create("container at -0")->transform();
    // This equals zero under == but acts differently in a sum: -0 + -0 stays -0, while -0 + +0
    // gives +0. A test for "moves nothing" that ignored the sign could change the bits of a point.
    nearlyStill->localPosition = {-0.0f, 0, 0};
    std::vector<Transform*> readers;
    for (Transform* container : {still, nearlyStill}) {
        Transform* child = Object::Create("child", container)->transform();
        Transform* turned = Object::Create("turned child", container)->transform();
        turned->localRotation = Quaternion::Euler(0, 0, 30);
        turned->localScale = {2, 0.5f, 1};
        // Each container gets four readers at two depths, with and without a turned and scaled
        // level between them and the container.
        readers.insert(readers.end(), {child, turned, Object::Create("grandchild", child)->transform(),
                                       Object::Create("grandchild of the turned", turned)->transform()});
    }
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float max = std::numeric_limits<float>::max();
    const Vector3 points[] = {{1.5f, -2.25f, 0}, {-0.0f, 1, 0}, {1, -0.0f, -0.0f}, {0, 0, 0},         {inf, 0, 0},
                              {nan, 1, 0},       {0, -nan, 1},  {1e-40f, 2, 0},    {3e38f, -3e38f, 0}, {max, -max, 0}};
    for (const Vector3& p : points) {
        // All readers take the point as their local position, so for a grandchild the level above
        // is moved by the odd value as well.
        for (Transform* t : readers) t->localPosition = p;
        std::vector<Vector3> fresh(readers.size());
        // The references are worked out on a thread that doesn't use kept values, and the join
        // makes them complete before they are compared.
        std::thread([&] {
            for (size_t i = 0; i < readers.size(); ++i) fresh[i] = readers[i]->position();
        }).join();
        for (size_t i = 0; i < readers.size(); ++i)
            EXPECT_TRUE(SameBits(readers[i]->position(), fresh[i]))
                << readers[i]->gameObject()->name << " at " << p.x << ", " << p.y << ", " << p.z;
    }
}

TEST_F(TransformTest, KeptValuesBesideALevelThatMovesNothingAreTheFreshOnes) {
    // Under a container that moves nothing a level's world values are its local ones, and a child
    // that moves nothing has its parent's, while no -0, infinity or NaN could come out otherwise.
    // Each odd value must still read as the full sums give, in a pass and outside one.
    engine::detail::tFrameThread = true;
    Transform* container = Object::Create("container at the origin")->transform();
    Transform* turnedRoot = Object::Create("turned root")->transform();
    turnedRoot->localPosition = {1.25f, -0.5f, 0};
    turnedRoot->localRotation = Quaternion::Euler(0, 0, 30);
    turnedRoot->localScale = {2, 0.5f, 1};
    std::vector<Transform*> movers, readers;
    // The three roots are a container that moves nothing, one that turns and scales, and no parent
    // at all. The cast gives the null the same type as the others, which the braced list needs.
    for (Transform* root : {container, turnedRoot, static_cast<Transform*>(nullptr)}) {
        Transform* mover = Object::Create("mover", root)->transform();
        // Neither this child nor the grandchild made below it is given local values, so both
        // should read exactly as the mover above them.
        Transform* still = Object::Create("still child", mover)->transform();
        movers.push_back(mover);
        readers.insert(readers.end(), {mover, still, Object::Create("still grandchild", still)->transform()});
    }
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Local {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    const Quaternion turned = Quaternion::Euler(0, 0, -40);
    // The first row is an ordinary one, and the others put an odd value into the position, the
    // rotation or the scale: a -0, an infinity, a NaN, or numbers at the far ends of the float
    // range. A shortcut that looks at only one of the three parts would miss some of them.
    const Local locals[] = {
        {{1.5f, -2.25f, 0}, turned, {1.5f, 0.75f, 1}},
        {{-0.0f, 1, 0}, Quaternion::identity, Vector3::one},
        {{1, 2, 0}, Quaternion(-0.0f, 0, 0, 1), Vector3::one},
        {{1, 2, 0}, Quaternion(0, 0, 0.5f, -0.0f), Vector3::one},
        {{1, 2, 0}, turned, {-0.0f, 1, 1}},
        {{inf, 0, 0}, Quaternion::identity, Vector3::one},
        {{1, 2, 0}, Quaternion(0, 0, nan, 1), Vector3::one},
        {{1, 2, 0}, turned, {1, inf, 1}},
        {{1e-40f, -3e38f, 0}, turned, {1e-39f, 2, 1}},
    };
    for (bool inPass : {false, true}) {
        for (const Local& l : locals) {
            for (Transform* m : movers) {
                m->localPosition = l.position;
                m->localRotation = l.rotation;
                m->localScale = l.scale;
            }
            std::vector<WorldReads> fresh(readers.size());
            std::thread([&] {
                for (size_t i = 0; i < readers.size(); ++i) fresh[i] = WorldReads::Of(*readers[i]);
            }).join();
            // The pass opens after the edits and closes at the end of each round, before the next
            // set of local values is written.
            std::optional<Transform::ReadOnlyPass> pass;
            if (inPass) pass.emplace();
            // The deepest first, so a read finds the levels above it out of date.
            for (size_t i = readers.size(); i-- > 0;) {
                WorldReads given;
                uint64_t seen = 0;  // given nothing yet
                (void)readers[i]->GetWorldValuesSince(seen, given.together[0], given.rotationTogether,
                                                      given.together[1]);
                // This is the first read since the edit and has to refresh stale levels. The full
                // read after it finds the level already visited, so the refreshed and the reused
                // values are both checked.
                EXPECT_TRUE(SameBits(given.together, fresh[i].together) &&
                            SameBits(given.rotationTogether, fresh[i].rotationTogether))
                    << readers[i]->gameObject()->name << " at " << l.position.x << ", " << l.position.y
                    << (inPass ? " in a pass" : "");
                EXPECT_TRUE(WorldReads::Of(*readers[i]) == fresh[i]) << readers[i]->gameObject()->name;
            }
        }
    }
}

TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeUpTheHierarchy) {
    // The frame thread keeps world values; another thread works them out afresh every time.
    engine::detail::tFrameThread = true;
    // Starts a new thread for each call and waits for it, so the caller gets a complete result
    // that owes nothing to values kept by the frame thread.
    auto fresh = [](const Transform& t) {
        WorldReads r;
        std::thread([&] { r = WorldReads::Of(t); }).join();
        return r;
    };
    Object* top = Object::Create("top");
    Object* middle = Object::Create("middle", top->transform());
    Object* leaf = Object::Create("leaf", middle->transform());
    Object* other = Object::Create("other");
    top->transform()->localPosition = {0.3f, -1.7f, 0.1f};
    top->transform()->localRotation = Quaternion::Euler(0, 0, 33);
    middle->transform()->localPosition = {1.1f, 0.7f, 0};
    middle->transform()->localScale = {1.5f, 0.75f, 1};
    leaf->transform()->localPosition = {0.2f, 0.9f, 0};
    other->transform()->localRotation = Quaternion::Euler(0, 0, -71);
    other->transform()->localScale = {0.6f, 1.3f, 1};

    // The steps build on each other and must run in this order: each edit is made on values that
    // the reads after the step before have brought up to date.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"first read", [] {}},
        {"read again", [] {}},
        {"top moved", [&] { top->transform()->localPosition.x += 0.37f; }},
        {"top scaled", [&] { top->transform()->localScale = {1.2f, 1.2f, 1}; }},
        {"middle turned", [&] { middle->transform()->localRotation = Quaternion::Euler(0, 0, 12); }},
        {"leaf moved", [&] { leaf->transform()->localPosition = {-0.4f, 0.25f, 0}; }},
        {"zero of the other sign", [&] { leaf->transform()->localPosition.z = -0.0f; }},
        {"middle under another root", [&] { middle->transform()->SetParent(other->transform(), false); }},
        {"leaf to the root", [&] { leaf->transform()->SetParent(nullptr, false); }},
        {"leaf under a new parent", [&] {
             // Its old parent goes; the new one may take its place in memory.
             leaf->transform()->SetParent(middle->transform(), false);
             // The leaf leaves its parent first, so it isn't below the object that is destroyed on
             // the next line.
             leaf->transform()->SetParent(nullptr, false);
             engine::DestroyImmediate(middle);
             // The captured variable is reassigned, so the checks after this step read the new
             // object and not the destroyed one. If the new one has the old address, a comparison
             // of parent pointers alone would see no change.
             middle = Object::Create("new middle", other->transform());
             middle->transform()->localPosition = {-2.5f, 0.5f, 0};
             leaf->transform()->SetParent(middle->transform(), false);
         }},
    };
    for (const auto& [name, change] : steps) {
        change();
        // This list is built after the change has run, which is how it picks up a replaced middle
        // object.
        for (Object* o : {top, middle, leaf, other})
            EXPECT_TRUE(WorldReads::Of(*o->transform()) == fresh(*o->transform())) << name << ": " << o->name;
    }
}

TEST_F(TransformTest, KeptWorldValuesFollowAChangeOfAnyOneLocalCoordinate) {
    // Each of the ten local coordinates of a level, changed alone in its lowest bit, at the leaf
    // and at the level above it, inside a read-only pass and outside one.
    engine::detail::tFrameThread = true;
    Object* top = Object::Create("top");
    Object* leaf = Object::Create("leaf", top->transform());
    for (Object* o : {top, leaf}) {
        o->transform()->localPosition = {0.3f, -1.7f, 0.1f};
        // The components needn't form a unit quaternion. None of them is zero, so a change to any
        // one can affect the sums.
        o->transform()->localRotation = Quaternion(0.1f, -0.2f, 0.3f, 0.9f);
        o->transform()->localScale = {1.5f, 0.75f, 1.25f};
    }
    auto coordinates = [](Transform& t) {
        // The pointers lead straight into the transform's fields, so a write through them happens
        // without any call that could announce it; the change has to be noticed on the next read.
        Vector3 &p = t.localPosition, &s = t.localScale;
        Quaternion& r = t.localRotation;
        return std::vector<float*>{&p.x, &p.y, &p.z, &r.x, &r.y, &r.z, &r.w, &s.x, &s.y, &s.z};
    };
    // The marker is carried through all rounds, as a long-lived reader would do, and isn't reset
    // between coordinates.
    uint64_t seen = 0;
    for (Object* changed : {leaf, top}) {
        const std::vector<float*> all = coordinates(*changed->transform());
        for (size_t i = 0; i < all.size(); ++i) {
            for (bool inPass : {false, true}) {
                // The kept values bring the reader up to date before the edit, so the later read
                // can differ from them only through that one coordinate.
                WorldReads kept, given, fresh;
                std::optional<Transform::ReadOnlyPass> pass;
                if (inPass) pass.emplace();
                (void)leaf->transform()->GetWorldValuesSince(seen, kept.together[0], kept.rotationTogether,
                                                             kept.together[1]);
                // Ends the pass before the edit, since values found current within a pass are
                // trusted and not looked at again.
                pass.reset();
                *all[i] = std::nextafter(*all[i], 2.0f);
                // The new pass mustn't inherit that trust from the previous one.
                if (inPass) pass.emplace();
                std::thread([&] { fresh = WorldReads::Of(*leaf->transform()); }).join();
                // The call must report a possible change even if the tiny edit is lost to rounding
                // in the world values. All coordinates are below 2, so the step towards 2 does
                // alter each one.
                EXPECT_TRUE(leaf->transform()->GetWorldValuesSince(seen, given.together[0], given.rotationTogether,
                                                                   given.together[1]))
                    << changed->name << " coordinate " << i;
                EXPECT_TRUE(SameBits(given.together, fresh.together) &&
                            SameBits(given.rotationTogether, fresh.rotationTogether))
                    << changed->name << " coordinate " << i;
                EXPECT_TRUE(WorldReads::Of(*leaf->transform()) == fresh) << changed->name << " coordinate " << i;
            }
        }
    }
}

TEST_F(TransformTest, APositionReadFirstInAPassSeesTheLevelAboveChangedSinceTheLastPass) {
    // Frame-thread reads, as every test's thread since its engine reset; the fresh values come
    // from another thread.
    Object* top = Object::Create("top");
    Object* leaf = Object::Create("leaf", top->transform());
    leaf->transform()->localPosition = {0.0f, 0.1f, 0.0f};
    top->transform()->localPosition = {5.0f, 0.0f, 0.0f};
    // The first pass serves only to bring the leaf and the level above it up to date, so that
    // there is something stale to find later.
    std::optional<Transform::ReadOnlyPass> pass(std::in_place);
    (void)leaf->transform()->position();
    pass.reset();
    // Only the upper level changes; the leaf's own local values stay the same, so looking at the
    // leaf alone wouldn't reveal it.
    top->transform()->localScale = {1.0f, 0.75f, 1.0f};
    pass.emplace();
    // This is the first read in the new pass, with no earlier one to refresh the upper level for
    // it. The y is 0.75 * 0.1 = 0.075; a stale parent would still give 0.1.
    const Vector3 read = leaf->transform()->position();
    WorldReads fresh;
    std::thread([&] { fresh = WorldReads::Of(*leaf->transform()); }).join();
    EXPECT_EQ(read, Vector3(5.0f, 0.075f, 0.0f));
    EXPECT_TRUE(WorldReads::Of(*leaf->transform()) == fresh);
}

TEST_F(TransformTest, KeptWorldValuesMatchFreshOnesAfterRandomEdits) {
    // A chain deeper than one walk holds, with side branches, edited and read at random.
    engine::detail::tFrameThread = true;
    // A fixed seed repeats the same edits on each run with a given standard library, so a failing
    // step number can be found again.
    std::mt19937 rng(20240301);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    std::vector<Object*> objects{Object::Create("0")};
    // Each object goes under the one before it, giving a chain of 40 levels.
    for (int i = 1; i < 40; ++i) objects.push_back(Object::Create(std::to_string(i), objects.back()->transform()));
    for (int i = 0; i < 20; ++i) {
        Transform* under = objects[rng() % objects.size()]->transform();
        // About one branch in four starts as a root, and the others hang from a random object,
        // which may itself be a branch.
        objects.push_back(Object::Create("b" + std::to_string(i), rng() % 4 ? under : nullptr));
    }
    auto pick = [&] { return objects[rng() % objects.size()]->transform(); };
    // A reader that keeps what it was given, told only of values that may have changed.
    std::vector<uint64_t> seen(objects.size(), 0);
    // These results live across all steps and aren't cleared, so a reader that is wrongly told
    // nothing changed keeps old values and fails the comparison.
    std::vector<WorldReads> given(objects.size());
    for (int step = 0; step < 300; ++step) {
        Transform* t = pick();
        switch (rng() % 6) {
            // The sign of the zero in z is random too, as a change of sign alone must also count
            // as a change.
            case 0: t->localPosition = {value(rng), value(rng), rng() % 2 ? 0.0f : -0.0f}; break;
            case 1: t->localRotation = Quaternion::Euler(0, 0, 90 * value(rng)); break;
            case 2: t->localScale = {value(rng), value(rng), 1}; break;
            case 3: t->localPosition.x = t->localPosition.x; break;  // written, not changed
            case 4: {
                Transform* to = rng() % 5 ? pick() : nullptr;
                // A transform isn't moved below one of its own descendants, which would close the
                // hierarchy into a loop. A null target makes it a root.
                if (!to || !to->IsChildOf(t)) t->SetParent(to, rng() % 2 == 0);
                break;
            }
            default: break;  // a read with nothing changed
        }
        // Some reads in between keep part of the hierarchy current before the next edit.
        for (int r = 0; r < 3; ++r) (void)pick()->position();
        // The references are taken after the partial reads and before the pass, from the same
        // local values the checks will see.
        std::vector<WorldReads> fresh(objects.size());
        std::thread([&] {
            for (size_t i = 0; i < objects.size(); ++i) fresh[i] = WorldReads::Of(*objects[i]->transform());
        }).join();
        // In random order, so a read may find any number of stale levels above it.
        std::vector<size_t> order(objects.size());
        std::iota(order.begin(), order.end(), size_t(0));
        std::shuffle(order.begin(), order.end(), rng);
        // Every other step reads inside a read-only pass, where a level found current is trusted.
        std::optional<Transform::ReadOnlyPass> pass;
        if (step % 2) pass.emplace();
        for (size_t i : order) {
            WorldReads& g = given[i];
            // The returned flag isn't used here: what counts is that the stored values are right
            // afterwards, whether or not the call wrote them.
            objects[i]->transform()->GetWorldValuesSince(seen[i], g.together[0], g.rotationTogether, g.together[1]);
            // A failure ends the test at once, because the random steps after it would mostly
            // repeat the same error.
            ASSERT_TRUE(SameBits(g.together, fresh[i].together) && SameBits(g.rotationTogether, fresh[i].rotationTogether))
                << "step " << step << ": " << objects[i]->name << " as kept by a reader";
            ASSERT_TRUE(WorldReads::Of(*objects[i]->transform()) == fresh[i]) << "step " << step << ": " << objects[i]->name;
        }
    }
}

TEST_F(TransformTest, WorldWritesAfterReparentingPlaceAsOnAnotherThread) {
    // The frame thread finds a writer's parents through the kept values; another thread asks the
    // objects. Reparenting in between must not leave the first on a former parent.
    engine::detail::tFrameThread = true;
    std::mt19937 rng(20240302);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    std::vector<Object*> objects;
    for (int i = 0; i < 12; ++i) {
        // The first object has no candidates to choose from; testing i first avoids a remainder by
        // zero on the empty list.
        Transform* under = i && rng() % 4 ? objects[rng() % objects.size()]->transform() : nullptr;
        objects.push_back(Object::Create(std::to_string(i), under));
        objects.back()->transform()->localPosition = {value(rng), value(rng), 0.0f};
        objects.back()->transform()->localRotation = Quaternion::Euler(0, 0, 90 * value(rng));
        objects.back()->transform()->localScale = {value(rng), value(rng), 1};
    }
    auto pick = [&] { return objects[rng() % objects.size()]->transform(); };
    for (int step = 0; step < 200; ++step) {
        // Leaves a random mix of current and stale levels, so the reparenting meets both.
        for (int r = 0; r < 4; ++r) (void)pick()->position();  // keeps some levels' values current
        Transform* moved = pick();
        Transform* to = rng() % 4 ? pick() : nullptr;
        if (!to || !to->IsChildOf(moved)) moved->SetParent(to, rng() % 2 == 0);
        Transform* t = pick();
        const Vector3 world{value(rng), value(rng), 0.0f};
        // The write on the other thread replaces the local position, so it is saved here and put
        // back before the second write. Both then start from the same state and can be compared
        // fairly.
        const Vector3 before = t->localPosition;
        Vector3 elsewhere;
        std::thread([&] {
            t->SetPosition(world);
            elsewhere = t->localPosition;
        }).join();
        t->localPosition = before;
        // This is the write under test: it must find the parents as they are after the
        // reparenting, even where an earlier read kept values for the former ones.
        t->SetPosition(world);
        ASSERT_TRUE(SameBits(t->localPosition, elsewhere)) << "step " << step << ": " << t->gameObject()->name;
    }
}

}  // namespace
