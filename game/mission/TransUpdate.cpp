#include "game/mission/TransUpdate.h"

#include <array>

#include "engine/jobs/Jobs.h"
#include "engine/log/Log.h"

namespace {

// Transforms per job batch: small enough to spread a full queue over the workers.
constexpr int kBatchSize = 64;

// One queue's writes. The values of a pass have two buffers that take turns, since the previous
// pass's job may still read its own while the next pass queues; the transforms go to the job's
// list in one copy at the hand-off. `A` and `B` are the two values of a write and `Job` reads them
// through its two pointers.
template <class A, class B, class Job>
struct WriteQueue {
    // Filled during a pass.
    std::array<engine::Transform*, TransUpdate::MaxJobs> transforms{};
    std::array<A, TransUpdate::MaxJobs> first[2]{};
    std::array<B, TransUpdate::MaxJobs> second[2]{};
    // The value buffers of the pass under way, held as pointers so a write finds them in one load.
    A* fillFirst = first[0].data();
    B* fillSecond = second[0].data();
    int32_t dropped = 0;
    // The running job and its list.
    engine::TransformAccessArray list{TransUpdate::MaxJobs};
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
        transforms[i] = transform;
        ++count;
    }
    // The previous pass's job ends first: both write the same transforms and the later write wins.
    void Start(int32_t& count) {
        if (count <= 0) return;
        job.Complete();
        list.Assign({transforms.data(), size_t(count)});
        job = engine::Jobs::ScheduleParallelForTransform(Job{fillFirst, fillSecond}, list, kBatchSize);
        const int other = fillFirst == first[0].data() ? 1 : 0;
        fillFirst = first[other].data();
        fillSecond = second[other].data();
        count = 0;
    }
    // Waits for the running job and lets go of its list.
    void Complete() {
        job.Complete();
        list.Clear();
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
    queues.positions.dropped = queues.visuals.dropped = 0;
    iTransformsCount = 0;
    iVisualTransformsCount = 0;
}
