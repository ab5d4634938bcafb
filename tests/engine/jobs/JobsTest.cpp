/*
 * Runs small jobs through the static Jobs scheduler and checks their results as well as when and
 * on which thread they ran. A typical case fills buffers and a TransformAccessArray, schedules a
 * job that borrows them, completes the handle and reads the transforms back. JobsTest repeats its
 * cases in three modes, while TransformGroupsTest leaves scheduling out and compares the built
 * grouping with a plain search. Worker count, synchronous flag and inline limit are shared by the
 * whole process, so the fixtures set them once the engine fixture is up and restore them before it
 * goes down.
 */
#include "engine/jobs/Jobs.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Object.h"
#include "engine/jobs/NativeArray.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::JobHandle;
using engine::Jobs;
using engine::NativeArray;
using engine::Object;
using engine::TransformAccess;
using engine::TransformAccessArray;
using engine::Vector2;
using engine::Vector3;

// Places entry i at (x, y + h, 1) when raised, else (x, y, 0).
struct PlaceJob {
    // Both arrays are borrowed and indexed by list entry, so they need an element for every index
    // the job is run with and must stay alive until it is complete.
    const Vector2* positions;
    const float* heights;
    void Execute(int i, TransformAccess t) const {
        const float h = heights[i];
        // The z value tells the two branches apart: position (3, -3) with height 0.5 gives (3,
        // -2.5, 1), with height 0 it gives (3, -3, 0).
        t.SetPosition(h > 0 ? Vector3(positions[i].x, positions[i].y + h, 1) : Vector3(positions[i].x, positions[i].y, 0));
    }
};

// A bounded bubble sort of indices by key, as a single job over caller buffers.
struct SortJob {
    const float* keys;
    // Holds indices into keys. Only this array is rearranged; the keys stay where they are.
    int* order;
    int n;
    void Execute() const {
        // Each pass carries the largest remaining key to its place at the end, so n passes are
        // enough for any input.
        for (int pass = 0; pass < n; ++pass) {
            bool swapped = false;
            // Testing i + 1 keeps order[i + 1] in range, and with n of 0 or 1 the loop body never
            // runs.
            for (int i = 0; i + 1 < n; ++i)
                if (keys[order[i]] > keys[order[i + 1]]) {
                    std::swap(order[i], order[i + 1]);
                    swapped = true;
                }
            // A pass without a swap means the order is sorted. Keys 3, 1, 2 become order 1, 2, 0
            // in the first pass, and the second pass ends here.
            if (!swapped) return;
        }
    }
};

// Every job runs the same on workers, inside Schedule, and with no workers on the completing thread.
enum class Mode { Workers, Synchronous, NoWorkers };

// Runs its cases once for each Mode. A case that expects something of one mode only asks
// GetParam().
class JobsTest : public EngineFixture, public ::testing::WithParamInterface<Mode> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Jobs::SetSynchronous(GetParam() == Mode::Synchronous);
        // Synchronous mode gets two workers as well, so there it is the flag and not a lack of
        // workers that makes a job run inside Schedule.
        Jobs::SetWorkerCount(GetParam() == Mode::NoWorkers ? 0 : 2);
        // Every job of these cases goes to the workers, however small.
        Jobs::SetInlineLimit(0);
    }
    void TearDown() override {
        // Comes first, so that no job is still running while the settings change and the engine
        // fixture is taken down.
        Jobs::CompleteAll();
        Jobs::SetSynchronous(false);
        // -1 hands the choice of the count back to Jobs, which derives it from the usable cores.
        Jobs::SetWorkerCount(-1);
        Jobs::SetInlineLimit(Jobs::DefaultInlineLimit);
        EngineFixture::TearDown();
    }
};

TEST_P(JobsTest, ParallelTransformJobWritesEveryListedTransform) {
    constexpr int kCount = 700;
    std::vector<Object*> objects;
    std::vector<Vector2> positions;
    std::vector<float> heights;
    TransformAccessArray list(kCount);
    for (int i = 0; i < kCount; ++i) {
        objects.push_back(Object::Create("o"));
        list.Add(objects.back()->transform());
        positions.emplace_back(float(i), float(-i));
        // Odd entries are raised and even ones stay flat, so both branches of PlaceJob are used.
        // 0.5 is exact in binary, which lets the checks compare for equality.
        heights.push_back(i % 2 ? 0.5f : 0.0f);
    }
    JobHandle h = Jobs::ScheduleParallelForTransform(PlaceJob{positions.data(), heights.data()}, list, 32);
    h.Complete();
    EXPECT_TRUE(h.IsCompleted());
    for (int i = 0; i < kCount; ++i) {
        // The objects are created without a parent, so the position set by the job can be read
        // back as the local one.
        const Vector3 p = objects[size_t(i)]->transform()->localPosition;
        if (i % 2) {
            EXPECT_EQ(p, Vector3(float(i), float(-i) + 0.5f, 1)) << i;
        } else {
            EXPECT_EQ(p, Vector3(float(i), float(-i), 0)) << i;
        }
    }
    h.Complete();  // twice is fine
}

TEST_P(JobsTest, EmptyListSchedulesNothingAndCompletes) {
    // Room for 16 entries but none added: the job must go by the length and not by the capacity.
    TransformAccessArray list(16);
    std::vector<Vector2> positions(1);
    std::vector<float> heights(1);
    JobHandle h = Jobs::ScheduleParallelForTransform(PlaceJob{positions.data(), heights.data()}, list);
    EXPECT_TRUE(h.IsCompleted());
    h.Complete();
    h.Complete();
    // A handle that never had a job behind it counts as completed, and completing it does nothing
    // harmful.
    JobHandle never;
    never.Complete();
    EXPECT_TRUE(never.IsCompleted());
}

TEST_P(JobsTest, SingleJobWorksOnCallerBuffersUntilCompleted) {
    NativeArray<float> keys(64);
    NativeArray<int> order(64);
    for (int i = 0; i < 64; ++i) {
        // The keys fall from 64 to 1, the worst case for the sort. The smallest key is at index
        // 63, so the sorted order is 63, 62 and so on down to 0.
        keys[i] = float(64 - i);
        order[i] = i;
    }
    JobHandle h = Jobs::Schedule(SortJob{keys.data(), order.data(), 64});
    // With workers nothing is claimed at this point, because the job may or may not have finished
    // already.
    if (GetParam() == Mode::Synchronous) {
        EXPECT_TRUE(h.IsCompleted());  // ran inside Schedule
    }
    if (GetParam() == Mode::NoWorkers) {
        EXPECT_FALSE(h.IsCompleted());  // waits for the completing thread
        EXPECT_EQ(order[0], 0);
    }
    h.Complete();
    for (int i = 0; i < 64; ++i) EXPECT_EQ(order[i], 63 - i);
}

TEST_P(JobsTest, ChangingAListCompletesItsJobFirst) {
    std::vector<Object*> objects;
    TransformAccessArray list(8);
    for (int i = 0; i < 8; ++i) {
        objects.push_back(Object::Create("o"));
        list.Add(objects.back()->transform());
    }
    std::vector<Vector2> positions(8, Vector2(3, 4));
    std::vector<float> heights(8, 0.0f);
    JobHandle h = Jobs::ScheduleParallelForTransform(PlaceJob{positions.data(), heights.data()}, list, 1);
    list.Clear();  // waits for the job
    EXPECT_TRUE(h.IsCompleted());
    // The positions are there although the list is empty now: the job wrote them before the
    // entries went.
    for (Object* o : objects) EXPECT_EQ(o->transform()->localPosition, Vector3(3, 4, 0));
}

TEST_P(JobsTest, DestroyingAListedObjectWaitsForItsJob) {
    std::vector<Object*> objects;
    TransformAccessArray list(256);
    for (int i = 0; i < 256; ++i) {
        objects.push_back(Object::Create("o"));
        list.Add(objects.back()->transform());
    }
    std::vector<Vector2> positions(256, Vector2(1, 1));
    std::vector<float> heights(256, 0.0f);
    JobHandle h = Jobs::ScheduleParallelForTransform(PlaceJob{positions.data(), heights.data()}, list, 1);
    // The last object is gone after this call, so the check below reads the first one.
    engine::DestroyImmediate(objects.back());  // its transform is not freed under the job
    EXPECT_TRUE(h.IsCompleted());
    EXPECT_EQ(objects.front()->transform()->localPosition, Vector3(1, 1, 0));
    list.Clear();
}

TEST_P(JobsTest, ADestroyedTransformLeavesAnEmptyEntryInEveryList) {
    // Both lists hold the same transforms, so destroying one has to empty its entries in both.
    TransformAccessArray lists[2] = {TransformAccessArray(4), TransformAccessArray(4)};
    Object* kept = Object::Create("kept");
    Object* gone = Object::Create("gone");
    // Destroyed together with its parent, which is why entries 0 and 2 both end up null.
    Object* child = Object::Create("child", gone->transform());
    for (TransformAccessArray& list : lists) {
        list.Add(gone->transform());
        list.Add(kept->transform());
        list.Add(child->transform());
    }
    engine::DestroyImmediate(gone);
    for (TransformAccessArray& list : lists) {
        ASSERT_EQ(list.length(), 3);  // entry i still means index i of the job
        EXPECT_EQ(list[0], nullptr);
        EXPECT_EQ(list[1], kept->transform());
        EXPECT_EQ(list[2], nullptr);
    }
    // One position per entry, empty ones included. The kept object is entry 1 and must get (2, 2);
    // had the list closed its gaps, it would get (1, 1).
    std::vector<Vector2> positions = {{1, 1}, {2, 2}, {3, 3}};
    std::vector<float> heights(3, 0.0f);
    Object* newcomer = Object::Create("newcomer");  // may take the freed memory
    Jobs::ScheduleParallelForTransform(PlaceJob{positions.data(), heights.data()}, lists[0], 1).Complete();
    EXPECT_EQ(kept->transform()->localPosition, Vector3(2, 2, 0));
    // A stale pointer in entry 0 or 2 could have moved this object to (1, 1) or (3, 3).
    EXPECT_EQ(newcomer->transform()->localPosition, Vector3(0, 0, 0));
}

TEST_P(JobsTest, ManyJobsInFlightAllComplete) {
    // Sized once and never grown, since atomics cannot be moved and the jobs keep pointers to the
    // cells.
    std::vector<std::atomic<int>> hits(600);
    struct Count {
        std::atomic<int>* cell;
        void Execute() const { cell->fetch_add(1); }
    };
    std::vector<JobHandle> handles;
    for (auto& c : hits) handles.push_back(Jobs::Schedule(Count{&c}));
    Jobs::CompleteAll();
    for (auto& h : handles) {
        EXPECT_TRUE(h.IsCompleted());
        // The job is already done, so this must not run it again; the counts below stay at exactly
        // one.
        h.Complete();
    }
    for (auto& c : hits) EXPECT_EQ(c.load(), 1);

    struct Sum {
        std::atomic<long>* total;
        void Execute(int i) const { total->fetch_add(i); }
    };
    std::atomic<long> total{0};
    Jobs::ScheduleParallelFor(Sum{&total}, 10000, 100).Complete();
    // The sum of 0 to 9999 is 49,995,000. A skipped or repeated index other than 0 would change
    // it.
    EXPECT_EQ(total.load(), 10000L * 9999 / 2);
}

TEST_P(JobsTest, AThrowingJobIsLoggedAndTheRestGoesOn) {
    LogCapture log;
    struct Boom {
        void Execute() const { throw std::runtime_error("bad data"); }
    };
    JobHandle h = Jobs::Schedule(Boom{});
    h.Complete();
    // One failed job gives one error. The exception comes out of neither Schedule, where the job
    // runs in synchronous mode, nor Complete, where it runs without workers; either would end the
    // case early.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("A job failed"), std::string::npos);
}

TEST_P(JobsTest, EntriesOfOneHierarchyRunOnOneWorkerInListOrder) {
    // Per hierarchy: the child placed, its parent moved, the child placed again.
    constexpr int kHierarchies = 64;
    std::vector<Object*> parents, children;
    TransformAccessArray list(3 * kHierarchies);
    std::vector<Vector3> targets;
    // Hierarchy h takes entries 3h to 3h + 2. For h = 2 these are 6, 7 and 8, and entry 7 sends
    // the parent to (12, 0, 0).
    for (int h = 0; h < kHierarchies; ++h) {
        parents.push_back(Object::Create("p"));
        children.push_back(Object::Create("c", parents.back()->transform()));
        list.Add(children.back()->transform());
        targets.emplace_back(1, 1, 0);
        list.Add(parents.back()->transform());
        targets.emplace_back(float(10 + h), 0, 0);
        list.Add(children.back()->transform());
        targets.emplace_back(5, 5, 0);
    }
    struct Place {
        const Vector3* targets;
        std::thread::id* threads;
        int* stamps;
        std::atomic<int>* clock;
        void Execute(int i, TransformAccess t) const {
            t.SetPosition(targets[i]);
            // Each entry writes only its own slot, so these arrays need no lock. The clock is
            // shared by all entries and therefore atomic.
            threads[i] = std::this_thread::get_id();
            stamps[i] = clock->fetch_add(1);
        }
    };
    std::vector<std::thread::id> threads(targets.size());
    std::vector<int> stamps(targets.size());
    std::atomic<int> clock{0};
    Jobs::ScheduleParallelForTransform(Place{targets.data(), threads.data(), stamps.data(), &clock}, list, 1).Complete();
    for (int h = 0; h < kHierarchies; ++h) {
        const size_t i = size_t(3 * h);
        EXPECT_EQ(threads[i], threads[i + 1]) << h;
        EXPECT_EQ(threads[i + 1], threads[i + 2]) << h;
        // Stamps are handed out in the order the entries ran, so rising stamps show that list
        // order was kept within the hierarchy.
        EXPECT_LT(stamps[i], stamps[i + 1]) << h;
        EXPECT_LT(stamps[i + 1], stamps[i + 2]) << h;
        // The last write wins and is made against the parent's new place.
        EXPECT_EQ(parents[size_t(h)]->transform()->position(), Vector3(float(10 + h), 0, 0));
        // The first write puts the child at (1, 1), the parent's move carries it along, and the
        // last write has to undo that shift to land on (5, 5).
        EXPECT_EQ(children[size_t(h)]->transform()->position(), Vector3(5, 5, 0)) << h;
    }
}

TEST_P(JobsTest, EmptyEntriesAreSkippedAndTheRestWritten) {
    // Empty entries between single transforms, a transform listed twice and a parent with its child.
    Object* parent = Object::Create("p");
    Object* child = Object::Create("c", parent->transform());
    Object* twice = Object::Create("t");
    Object* single = Object::Create("s");
    // The index in this array is also the index in the list: entry 1 and entry 6 are the same
    // transform, and child at 2 comes before its parent at 5.
    engine::Transform* entries[] = {nullptr, twice->transform(), child->transform(), nullptr, single->transform(),
                            parent->transform(), twice->transform(), nullptr};
    std::vector<Vector2> positions;
    TransformAccessArray list(4);  // grows past its first size
    for (engine::Transform* t : entries) {
        // The size is read before the element is added, so entry i is sent to (i, 1). The
        // transform listed twice gets (1, 1) first and ends at (6, 1).
        positions.emplace_back(float(positions.size()), 1.0f);
        list.Add(t);
    }
    std::vector<float> heights(positions.size(), 0.0f);
    Jobs::ScheduleParallelForTransform(PlaceJob{positions.data(), heights.data()}, list, 1).Complete();
    EXPECT_EQ(twice->transform()->position(), Vector3(6, 1, 0));
    EXPECT_EQ(single->transform()->position(), Vector3(4, 1, 0));
    EXPECT_EQ(parent->transform()->position(), Vector3(5, 1, 0));
    // Placed at (2, 1) in world space before its parent moved, so it moved with it.
    EXPECT_EQ(child->transform()->position(), Vector3(7, 2, 0));
}

// The ways a job may change a listed transform.
enum class Write { Position, Rotation, LocalPosition, LocalRotation, LocalScale };

// Every change alters how a world position maps to a child's local one. For the world point (2, 3)
// the local point becomes (-3, 3) after the position change and (1, 1.5) after the scale change.
void Change(Write write, TransformAccess t) {
    switch (write) {
        case Write::Position: t.SetPosition(Vector3(5, 0, 0)); break;
        case Write::Rotation: t.SetRotation(engine::Quaternion::Euler(0, 0, 30)); break;
        case Write::LocalPosition: t.SetLocalPosition(Vector3(1, 0, 0)); break;
        case Write::LocalRotation: t.SetLocalRotation(engine::Quaternion::Euler(0, 0, 90)); break;
        case Write::LocalScale: t.SetLocalScale(Vector3(2, 2, 1)); break;
    }
}

// Whichever way a job changes a parent, the children it places later in the same run see the
// parent's new values: they end where a plain SetPosition puts them.
TEST_P(JobsTest, ChildrenPlacedAfterTheirParentChangedInTheSameRunSeeItsNewValues) {
    struct ChangeParent {
        Write write;
        void Execute(int i, TransformAccess t) const {
            // Entry 1 is the parent. Entry 0 is placed before it changes and entry 2 after, both
            // at the same world position.
            if (i == 1) Change(write, t);
            else t.SetPosition(Vector3(2, 3, 0));
        }
    };
    for (Write write : {Write::Position, Write::Rotation, Write::LocalPosition, Write::LocalRotation, Write::LocalScale}) {
        Object* parent = Object::Create("p");
        Object* before = Object::Create("b", parent->transform());
        Object* after = Object::Create("a", parent->transform());
        TransformAccessArray list(3);
        list.Add(before->transform());
        list.Add(parent->transform());
        list.Add(after->transform());
        Jobs::ScheduleParallelForTransform(ChangeParent{write}, list, 1).Complete();

        // The reference uses a parent and child of its own, outside any list, so nothing the job
        // did can reach it.
        Object* plainParent = Object::Create("p");
        Object* plain = Object::Create("a", plainParent->transform());
        engine::Transform::PositionWrites writes;
        // The same change is made directly on this thread, without a scheduled job.
        Change(write, TransformAccess(plainParent->transform(), writes));
        plain->transform()->SetPosition(Vector3(2, 3, 0));
        // This child was placed while its parent still stood at the origin, unturned and unscaled,
        // so local and world position agreed. The parent's later change leaves the local value
        // alone.
        EXPECT_EQ(before->transform()->localPosition, Vector3(2, 3, 0)) << int(write);
        EXPECT_EQ(after->transform()->localPosition, plain->transform()->localPosition) << int(write);
        // Guards the check above: if the change had no effect on the mapping, a child placed with
        // the parent's old values would pass too.
        EXPECT_NE(after->transform()->localPosition, Vector3(2, 3, 0)) << int(write);
    }
}

// The grouping, against a plain search: an entry's key is its highest listed ancestor (itself
// when none is listed), groups are numbered as their first entries come, an empty entry is a
// group of its own, and each group keeps list order.
std::vector<std::vector<int>> PlainGroups(const std::vector<engine::Transform*>& items) {
    auto listed = [&](const engine::Transform* t) { return std::find(items.begin(), items.end(), t) != items.end(); };
    std::vector<const engine::Transform*> keys;
    std::vector<std::vector<int>> groups;
    for (size_t i = 0; i < items.size(); ++i) {
        const engine::Transform* key = items[i];
        // The walk does not stop at the first listed ancestor, so the last match, the one nearest
        // the root, stays as the key. Changing key does not disturb the walk, which follows p.
        if (key)
            for (const engine::Transform* p = key->parent(); p; p = p->parent())
                if (listed(p)) key = p;
        // An empty entry skips the search, or it would match the null key of an earlier one and
        // share its group. With c under p, the items c, null, p, null give the groups {0, 2}, {1}
        // and {3}.
        auto at = key ? std::find(keys.begin(), keys.end(), key) : keys.end();
        if (at == keys.end()) {
            keys.push_back(key);
            groups.emplace_back();
            // push_back may move the elements and leave the old iterator invalid, so it is taken
            // again.
            at = keys.end() - 1;
        }
        groups[size_t(at - keys.begin())].push_back(static_cast<int>(i));
    }
    return groups;
}

// Reads the built groups into vectors. Each group is a chain: First gives the first entry of group
// g, Next the entry after i, and a negative index ends it.
std::vector<std::vector<int>> BuiltGroups(TransformAccessArray& list) {
    using engine::detail::TransformGroups;
    const int count = TransformGroups::Build(list);
    // Keeps a negative count from turning into a huge size; the loop below does not run for one
    // either.
    std::vector<std::vector<int>> groups(size_t(std::max(count, 0)));
    for (int g = 0; g < count; ++g)
        for (int i = TransformGroups::First(list)[g]; i >= 0; i = TransformGroups::Next(list)[i])
            groups[size_t(g)].push_back(i);
    return groups;
}

// Takes no Mode, because its case calls Build directly and schedules no job.
class TransformGroupsTest : public EngineFixture {};

TEST_F(TransformGroupsTest, GroupsAsAPlainSearchDoesOverListsBuiltInTurn) {
    // A forest three deep; two lists drawn from it are grouped one after the other, so each
    // build meets transforms the other one listed.
    std::mt19937 rng(7);
    std::vector<Object*> objects;
    for (int i = 0; i < 60; ++i) {
        // A parent is picked only among objects made earlier, so the forest has no cycles. The
        // first object is a root, as is about one in three of the others.
        engine::Transform* under = objects.empty() || rng() % 3 == 0 ? nullptr : objects[rng() % objects.size()]->transform();
        objects.push_back(Object::Create("o", under));
    }
    TransformAccessArray lists[2] = {TransformAccessArray(8), TransformAccessArray(8)};
    for (int round = 0; round < 40; ++round) {
        for (TransformAccessArray& list : lists) {
            list.Clear();
            std::vector<engine::Transform*> items;
            // From 0 to 39 entries, so empty lists come up as well.
            const size_t n = rng() % 40;
            for (size_t i = 0; i < n; ++i) {
                // About one entry in ten is null. The others are drawn with repetition, so a
                // transform can be listed more than once.
                engine::Transform* t = rng() % 10 == 0 ? nullptr : objects[rng() % objects.size()]->transform();
                items.push_back(t);
                list.Add(t);
            }
            EXPECT_EQ(BuiltGroups(list), PlainGroups(items)) << "round " << round;
        }
        // Now and then a transform moves to another parent between rounds.
        Object* moved = objects[rng() % objects.size()];
        Object* to = objects[rng() % objects.size()];
        // Moving an object below its own descendant would make a cycle, so such a draw is skipped.
        if (!to->transform()->IsChildOf(moved->transform())) moved->SetParent(to);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, JobsTest, ::testing::Values(Mode::Workers, Mode::Synchronous, Mode::NoWorkers),
                         [](const auto& info) {
                             // The returned text becomes the last part of the test's name, so it
                             // must be unique and made of letters, digits or underscores.
                             switch (info.param) {
                             case Mode::Workers: return "Workers";
                             case Mode::Synchronous: return "Synchronous";
                             case Mode::NoWorkers: return "NoWorkers";
                             }
                             // No listed mode gets here; it gives the function a value on every
                             // path.
                             return "";
                         });

// With workers running, a single job and a parallel job no larger than the inline limit are done
// inside their Schedule on the scheduling thread; a job of one entry more is still done whole.
class JobInlineLimit : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Workers are available, so a job that is done on return was run in place because of the
        // limit.
        Jobs::SetWorkerCount(2);
        Jobs::SetInlineLimit(64);
    }
    void TearDown() override {
        Jobs::CompleteAll();
        Jobs::SetInlineLimit(Jobs::DefaultInlineLimit);
        Jobs::SetWorkerCount(-1);
        EngineFixture::TearDown();
    }
};

TEST_F(JobInlineLimit, SmallParallelJobsRunAtOnceOnTheSchedulingThread) {    struct Note {
        std::thread::id* threads;
        void Execute(int i) const { threads[i] = std::this_thread::get_id(); }
    };
    std::vector<std::thread::id> threads(64);
    // 64 entries equal the limit, which shows that the limit itself still counts as small.
    JobHandle h = Jobs::ScheduleParallelFor(Note{threads.data()}, 64, 8);
    EXPECT_TRUE(h.IsCompleted());
    for (const std::thread::id& id : threads) EXPECT_EQ(id, std::this_thread::get_id());

    std::vector<Object*> objects;
    TransformAccessArray list(64);
    for (int i = 0; i < 64; ++i) {
        objects.push_back(Object::Create("o"));
        list.Add(objects.back()->transform());
    }
    std::vector<Vector2> positions(64, Vector2(2, 3));
    std::vector<float> heights(64, 0.0f);
    h = Jobs::ScheduleParallelForTransform(PlaceJob{positions.data(), heights.data()}, list, 1);
    EXPECT_TRUE(h.IsCompleted());
    // A job run in place leaves nothing in flight that a later change to a transform would have to
    // wait for.
    EXPECT_FALSE(Jobs::TransformJobsInFlight());
    for (Object* o : objects) EXPECT_EQ(o->transform()->localPosition, Vector3(2, 3, 0));

    std::vector<float> keys{3, 1, 2};
    std::vector<int> order{0, 1, 2};
    EXPECT_TRUE(Jobs::Schedule(SortJob{keys.data(), order.data(), 3}).IsCompleted());
    // The smallest key, 1, is at index 1, then 2 at index 2 and 3 at index 0.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0}));

    std::vector<std::thread::id> more(65);
    Jobs::ScheduleParallelFor(Note{more.data()}, 65, 1).Complete();
    // A default id stands for no thread, so a different value proves that the entry ran. Which
    // thread ran it is left open.
    for (const std::thread::id& id : more) EXPECT_NE(id, std::thread::id());
}

// A process held to one core keeps it for the main thread rather than share it with a worker.
TEST(JobWorkers, OneUsableCoreMeansNoWorkers) {
    // The mask held before the test. It is put back at the end, as the setting would otherwise
    // stay with this thread and pass to threads it starts.
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof(saved), &saved), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    // Takes the first core that the process may use, since core 0 need not be among them.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &saved)) {
            CPU_SET(cpu, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    Jobs::SetWorkerCount(-1);
    EXPECT_EQ(Jobs::WorkerCount(), 0);
    std::atomic<int> runs{0};
    struct Count {
        std::atomic<int>* runs;
        void Execute(int) const { runs->fetch_add(1); }
    };
    // With no workers the completing thread has to run all 100 entries itself.
    Jobs::ScheduleParallelFor(Count{&runs}, 100, 10).Complete();
    EXPECT_EQ(runs.load(), 100);
    ASSERT_EQ(sched_setaffinity(0, sizeof(saved), &saved), 0);
    // The count is not set again here, so it has to follow the restored mask. One core is kept
    // back and four workers are the most: 2 cores give 1, 8 cores give 4.
    EXPECT_EQ(Jobs::WorkerCount(), std::clamp(CPU_COUNT(&saved) - 1, 0, 4));
}

}  // namespace
