#pragma once

#include <cstdint>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/jobs/TransformAccess.h"

// Batches the transform writes of a mission's pooled objects: managers queue position and visual
// writes during a pass, the two queues go to parallel worker jobs at the end of the pass, and the
// next pass begins by waiting for them. Main thread only, apart from the jobs themselves.
// A transform destroyed while its writes wait is dropped from the queues with them.
// The two jobs run at the same time, so a transform in the position queue must not sit under one
// in the visual queue (shadows are siblings of the visual child, not children of it).
class TransUpdate {
public:
    static constexpr int32_t MaxJobs = 2048;

    // Position write: placed at (x, y + height, 1) when raised, else (x, y, 0).
    // Both Execute here, so the job's loop over its transforms inlines them.
    struct UpdateTransformsJob {
        const engine::Vector2* PosArray = nullptr;
        const float* HeightArray = nullptr;
        void Execute(int index, engine::TransformAccess transform) const {
            const float h = HeightArray[index];
            const engine::Vector2 p = PosArray[index];
            engine::Vector3 v(p.x, p.y, 0.0f);
            if (h > 0.0f) v = engine::Vector3(p.x, p.y + h, 1.0f);
            transform.SetPosition(v);
        }
    };
    // Visual write: local scale (x, y, 0) and local rotation.
    struct UpdateVisualTransformsJob {
        const engine::Vector2* ScaleArray = nullptr;
        const engine::Quaternion* QuatArray = nullptr;
        void Execute(int index, engine::TransformAccess transform) const {
            transform.SetLocalScale(engine::Vector3(ScaleArray[index].x, ScaleArray[index].y, 0.0f));
            transform.SetLocalRotation(QuatArray[index]);
        }
    };

    // A write past MaxJobs in one pass is dropped and counted; StartUpdates logs the count.
    static void AddJob(engine::Vector2 position, float height, engine::Transform* transform);
    static void AddVisualJob(engine::Vector3 scale, engine::Quaternion rotation, engine::Transform* transform);
    // Hands both queues to the worker jobs (end of each pass).
    static void StartUpdates();
    // Waits for both jobs (start of each pass).
    static void CompleteJobs();
    // Waits for both jobs and forgets the writes queued and not started (a mission scene's end).
    static void Shutdown();

    static int32_t iTransformsCount;
    static int32_t iVisualTransformsCount;
};
