#include "game/mission/TransUpdate.h"

#include <algorithm>
#include <array>

#include "engine/jobs/Jobs.h"
#include "engine/jobs/NativeArray.h"
#include "engine/log/Log.h"

namespace {

// Transforms per job batch: small enough to spread a full queue over the workers.
constexpr int kBatchSize = 64;

struct Queues {
    // Filled during a pass.
    engine::TransformAccessArray TransformsJobData{TransUpdate::MaxJobs};
    std::array<engine::Vector2, TransUpdate::MaxJobs> stdTransformJobsPositions{};
    std::array<float, TransUpdate::MaxJobs> stdTransformJobsHeights{};
    engine::TransformAccessArray VisualTransformsJobData{TransUpdate::MaxJobs};
    std::array<engine::Vector2, TransUpdate::MaxJobs> stdVisualTransformJobsScales{};
    std::array<engine::Quaternion, TransUpdate::MaxJobs> stdVisualTransformJobsQuats{};
    int32_t droppedPositions = 0;
    int32_t droppedVisuals = 0;

    // Read by the jobs between StartUpdates and CompleteJobs.
    engine::NativeArray<engine::Vector2> TransformJobsPositions;
    engine::NativeArray<float> TransformJobsHeights;
    engine::NativeArray<engine::Vector2> VisualTransformJobsScales;
    engine::NativeArray<engine::Quaternion> VisualTransformJobsQuats;
    engine::TransformAccessArray transformsAccessArray{TransUpdate::MaxJobs};
    engine::TransformAccessArray visualTransformsAccessArray{TransUpdate::MaxJobs};
    engine::JobHandle transformsJobHandle;
    engine::JobHandle visualTransformsJobHandle;

    void EnsureBuffers() {
        if (TransformJobsPositions.IsCreated()) return;
        TransformJobsPositions = engine::NativeArray<engine::Vector2>(TransUpdate::MaxJobs);
        TransformJobsHeights = engine::NativeArray<float>(TransUpdate::MaxJobs);
        VisualTransformJobsScales = engine::NativeArray<engine::Vector2>(TransUpdate::MaxJobs);
        VisualTransformJobsQuats = engine::NativeArray<engine::Quaternion>(TransUpdate::MaxJobs);
    }
};

Queues& Q() {
    static Queues queues;
    return queues;
}

// The job's access list holds the queued transforms in queue order; the queue list is emptied.
void MoveList(engine::TransformAccessArray& from, engine::TransformAccessArray& to, int32_t count) {
    to.Clear();
    for (int32_t i = 0; i < count; ++i) to.Add(from[i]);
    from.Clear();
}

}  // namespace

int32_t TransUpdate::iTransformsCount = 0;
int32_t TransUpdate::iVisualTransformsCount = 0;

void TransUpdate::UpdateTransformsJob::Execute(int index, engine::TransformAccess transform) const {
    const float h = HeightArray[index];
    const engine::Vector2 p = PosArray[index];
    transform.SetPosition(h > 0.0f ? engine::Vector3(p.x, p.y + h, 1.0f) : engine::Vector3(p.x, p.y, 0.0f));
}

void TransUpdate::UpdateVisualTransformsJob::Execute(int index, engine::TransformAccess transform) const {
    transform.SetLocalScale(engine::Vector3(ScaleArray[index].x, ScaleArray[index].y, 0.0f));
    transform.SetLocalRotation(QuatArray[index]);
}

void TransUpdate::AddJob(engine::Vector2 position, float height, engine::Transform* transform) {
    Queues& q = Q();
    if (iTransformsCount >= MaxJobs) {
        ++q.droppedPositions;
        return;
    }
    q.stdTransformJobsPositions[size_t(iTransformsCount)] = position;
    q.stdTransformJobsHeights[size_t(iTransformsCount)] = height;
    q.TransformsJobData.Add(transform);
    ++iTransformsCount;
}

void TransUpdate::AddVisualJob(engine::Vector3 scale, engine::Quaternion rotation, engine::Transform* transform) {
    Queues& q = Q();
    if (iVisualTransformsCount >= MaxJobs) {
        ++q.droppedVisuals;
        return;
    }
    q.stdVisualTransformJobsScales[size_t(iVisualTransformsCount)] = engine::Vector2(scale.x, scale.y);
    q.stdVisualTransformJobsQuats[size_t(iVisualTransformsCount)] = rotation;
    q.VisualTransformsJobData.Add(transform);
    ++iVisualTransformsCount;
}

void TransUpdate::StartUpdates() {
    Queues& q = Q();
    q.EnsureBuffers();
    if (q.droppedPositions > 0 || q.droppedVisuals > 0) {
        engine::Log::Error("TransUpdate queues are full ({0} entries): dropped {1} position and {2} visual writes",
                           MaxJobs, q.droppedPositions, q.droppedVisuals);
        q.droppedPositions = q.droppedVisuals = 0;
    }
    if (iTransformsCount > 0) {
        q.transformsJobHandle.Complete();
        q.TransformJobsPositions.CopyFrom(q.stdTransformJobsPositions);
        q.TransformJobsHeights.CopyFrom(q.stdTransformJobsHeights);
        MoveList(q.TransformsJobData, q.transformsAccessArray, iTransformsCount);
        q.transformsJobHandle = engine::Jobs::ScheduleParallelForTransform(
            UpdateTransformsJob{q.TransformJobsPositions.data(), q.TransformJobsHeights.data()},
            q.transformsAccessArray, kBatchSize);
        iTransformsCount = 0;
        q.stdTransformJobsHeights.fill(0.0f);
    }
    if (iVisualTransformsCount > 0) {
        q.visualTransformsJobHandle.Complete();
        q.VisualTransformJobsScales.CopyFrom(q.stdVisualTransformJobsScales);
        q.VisualTransformJobsQuats.CopyFrom(q.stdVisualTransformJobsQuats);
        MoveList(q.VisualTransformsJobData, q.visualTransformsAccessArray, iVisualTransformsCount);
        q.visualTransformsJobHandle = engine::Jobs::ScheduleParallelForTransform(
            UpdateVisualTransformsJob{q.VisualTransformJobsScales.data(), q.VisualTransformJobsQuats.data()},
            q.visualTransformsAccessArray, kBatchSize);
        iVisualTransformsCount = 0;
    }
}

void TransUpdate::CompleteJobs() {
    Queues& q = Q();
    q.transformsJobHandle.Complete();
    q.transformsAccessArray.Clear();
    q.visualTransformsJobHandle.Complete();
    q.visualTransformsAccessArray.Clear();
}

void TransUpdate::Shutdown() {
    Queues& q = Q();
    CompleteJobs();
    q.TransformJobsPositions.Dispose();
    q.TransformJobsHeights.Dispose();
    q.VisualTransformJobsScales.Dispose();
    q.VisualTransformJobsQuats.Dispose();
    q.TransformsJobData.Clear();
    q.VisualTransformsJobData.Clear();
    q.stdTransformJobsHeights.fill(0.0f);
    q.droppedPositions = q.droppedVisuals = 0;
    iTransformsCount = 0;
    iVisualTransformsCount = 0;
}
