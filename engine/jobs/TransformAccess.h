#pragma once

#include <span>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/jobs/JobHandle.h"

namespace engine {

namespace detail { class JobSystem; struct TransformGroups; }

// What a parallel transform job may do to one listed transform.
class TransformAccess {
public:
    // `writes` serves the position writes of the job's run on this thread.
    TransformAccess(Transform* t, Transform::PositionWrites& writes) : t(t), writes(&writes) {}

    Vector3 position() const { return t->position(); }
    void SetPosition(const Vector3& world) { writes->Set(*t, world); }
    Quaternion rotation() const { return t->rotation(); }
    void SetRotation(const Quaternion& world) {
        t->SetRotation(world);
        writes->Changed(*t);
    }
    Vector3 localPosition() const { return t->localPosition; }
    void SetLocalPosition(const Vector3& v) {
        t->localPosition = v;
        writes->Changed(*t);
    }
    Quaternion localRotation() const { return t->localRotation; }
    void SetLocalRotation(const Quaternion& q) {
        t->localRotation = q;
        writes->Changed(*t);
    }
    Vector3 localScale() const { return t->localScale; }
    void SetLocalScale(const Vector3& v) {
        t->localScale = v;
        writes->Changed(*t);
    }

private:
    Transform* t;
    Transform::PositionWrites* writes;
};

// The transforms a parallel transform job works on; entry i of the list is index i of the job.
// Entries of one hierarchy (a transform listed twice, or a listed transform and a listed
// ancestor of it) run on one worker, in list order, so a later write wins and a child placed in
// world space sees its parent's new pose; separate hierarchies run in parallel.
// While a job scheduled over the list runs, changing or releasing the list first completes that
// job. Destroying a listed object waits for any job over a list, then empties its entries in
// every list (the entries stay, so indices keep their meaning, and a job skips them): a list
// never holds a destroyed transform. Main thread only.
class TransformAccessArray {
public:
    TransformAccessArray() { Register(); }
    explicit TransformAccessArray(int capacity) : created(true) {
        Register();
        Reserve(capacity > 0 ? size_t(capacity) : 0);
    }
    ~TransformAccessArray() {
        Dispose();
        Unregister();
    }
    TransformAccessArray(const TransformAccessArray&) = delete;
    TransformAccessArray& operator=(const TransformAccessArray&) = delete;

    bool isCreated() const { return created; }
    int length() const { return static_cast<int>(items.size()); }
    Transform* operator[](int index) const { return items[static_cast<size_t>(index)]; }
    Transform* const* data() const { return items.data(); }
    void Add(Transform* t) {
        inUse.Complete();
        created = true;
        MarkListed(t);
        items.push_back(t);
    }
    // Replaces the entries with a copy of `entries`, keeping the storage.
    void Assign(std::span<Transform* const> entries) {
        inUse.Complete();
        created = true;
        for (Transform* t : entries) MarkListed(t);
        items.assign(entries.begin(), entries.end());
    }
    // Empties the list and keeps its storage.
    void Clear() {
        inUse.Complete();
        items.clear();
    }
    // Completes any job on the list and releases it.
    void Dispose() {
        inUse.Complete();
        std::vector<Transform*>().swap(items);
        std::vector<int>().swap(next);
        std::vector<int>().swap(first);
        std::vector<int>().swap(last);
        created = false;
    }

private:
    friend class Transform;
    friend class detail::JobSystem;
    friend struct detail::TransformGroups;
    void Reserve(size_t capacity);
    void Register();
    void Unregister();
    // Empties every entry of `t` in every list (the transform's destructor).
    static void Forget(const Transform* t);
    // Read before it is written: the mark stays, so a transform listed every pass is written once.
    static void MarkListed(Transform* t) {
        if (t && !t->listed) t->listed = true;
    }

    std::vector<Transform*> items;
    // Scratch of the hierarchy grouping, sized with the capacity so a schedule allocates nothing.
    std::vector<int> next;            // per entry: the next entry of its group, -1 after the last
    std::vector<int> first;           // per group: its first entry
    std::vector<int> last;            // per group: its last entry so far
    JobHandle inUse;
    bool created = false;
    // Every live list, so a destroyed transform can be taken out of them.
    TransformAccessArray* prevList = nullptr;
    TransformAccessArray* nextList = nullptr;
};

}  // namespace engine
