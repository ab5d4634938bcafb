#include "game/mission/TransUpdate.h"

#include <array>

#include "engine/jobs/Jobs.h"
#include "engine/log/Log.h"

namespace {

// Transforms per job batch: small enough to spread a full queue over the workers.
constexpr int kBatchSize = 64;

// One queue's writes. A pass's writes have two sets of buffers that take turns, since the
// previous pass's job may still read its own set while the next pass queues: the values, and the
// transforms in an engine list, which the job then runs over as it stands. `A` and `B` are the
// two values of a write and `Job` reads them through its two pointers. Being engine lists, the
// queued transforms of a destroyed object drop out of them (their entries are skipped).
template <class A, class B, class Job>
struct WriteQueue {
    std::array<A, TransUpdate::MaxJobs> first[2]{};
    std::array<B, TransUpdate::MaxJobs> second[2]{};
    engine::TransformAccessArray lists[2] = {engine::TransformAccessArray(TransUpdate::MaxJobs),
                                             engine::TransformAccessArray(TransUpdate::MaxJobs)};
    // The set of the pass under way; the other is the running job's. The value buffers are held
    // as pointers so a write finds them in one load.
    int fill = 0;
    A* fillFirst = first[0].data();
    B* fillSecond = second[0].data();
    int32_t dropped = 0;
    engine::JobHandle job;

    // A write past the pass's room is dropped and counted.
    void Add(int32_t& count, const A& a, const B& b, engine::Transform* transform) {
        if (count >= TransUpdate::MaxJobs) {
            ++dropped;
            return;
        }
        const auto i = size_t(count);
        fillFirst[i] = a;
        fillSecond[i] = b;
        lists[fill].Add(transform);
        ++count;
    }
    // The previous pass's job ends first: both write the same transforms and the later write wins.
    void Start(int32_t& count) {
        if (count <= 0) return;
        Complete();
        job = engine::Jobs::ScheduleParallelForTransform(Job{fillFirst, fillSecond}, lists[fill], kBatchSize);
        fill = 1 - fill;
        fillFirst = first[fill].data();
        fillSecond = second[fill].data();
        count = 0;
    }
    // Waits for the running job and lets go of its list.
    void Complete() {
        job.Complete();
        lists[1 - fill].Clear();
    }
    // Forgets the writes queued and not started.
    void Discard(int32_t& count) {
        lists[fill].Clear();
        count = 0;
        dropped = 0;
    }
};

struct Queues {
    WriteQueue<engine::Vector2, float, TransUpdate::UpdateTransformsJob> positions;
    WriteQueue<engine::Vector2, engine::Quaternion, TransUpdate::UpdateVisualTransformsJob> visuals;
};

// At namespace scope so the per-write calls reach it without a guarded first-use check.
Queues queues;

}  // namespace

int32_t TransUpdate::iTransformsCount = 0;
int32_t TransUpdate::iVisualTransformsCount = 0;

void TransUpdate::AddJob(engine::Vector2 position, float height, engine::Transform* transform) {
    queues.positions.Add(iTransformsCount, position, height, transform);
}

void TransUpdate::AddVisualJob(engine::Vector3 scale, engine::Quaternion rotation, engine::Transform* transform) {
    queues.visuals.Add(iVisualTransformsCount, engine::Vector2(scale.x, scale.y), rotation, transform);
}

void TransUpdate::StartUpdates() {
    Queues& q = queues;
    if (q.positions.dropped > 0 || q.visuals.dropped > 0) {
        engine::Log::Error("TransUpdate queues are full ({0} entries): dropped {1} position and {2} visual writes",
                           MaxJobs, q.positions.dropped, q.visuals.dropped);
        q.positions.dropped = q.visuals.dropped = 0;
    }
    q.positions.Start(iTransformsCount);
    q.visuals.Start(iVisualTransformsCount);
}

void TransUpdate::CompleteJobs() {
    queues.positions.Complete();
    queues.visuals.Complete();
}

void TransUpdate::Shutdown() {
    CompleteJobs();
    queues.positions.Discard(iTransformsCount);
    queues.visuals.Discard(iVisualTransformsCount);
}
