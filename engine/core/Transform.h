#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class TransformAccessArray;

namespace detail {
struct TransformGroups;
// Set on the thread that runs the frames (by its first tick). Only that thread keeps the
// transforms' world values: reads on any other thread (job workers, the pool) work them out afresh
// and leave the kept ones alone.
inline thread_local bool tFrameThread = false;

// A point that the sums of InverseTransformPoint through local values that move nothing give back
// bit for bit: they only add zeros to it and divide it by one, which changes no finite coordinate
// but -0 (to +0).
inline bool ComesThroughUnchanged(const Vector3& v) {
    // The three coordinates' bits side by side, tested at once: an infinity or NaN has every
    // exponent bit set, so without the sign nothing else is as large; -0 is the sign alone.
    using Four = int32_t __attribute__((vector_size(16)));
    struct Halves {
        uint64_t low, high;
    };
    const Four bits = {std::bit_cast<int32_t>(v.x), std::bit_cast<int32_t>(v.y), std::bit_cast<int32_t>(v.z), 0};
    const Four changes = ((bits & 0x7fffffff) > 0x7f7fffff) | (bits == INT32_MIN);
    const Halves h = std::bit_cast<Halves>(changes);
    return (h.low | h.high) == 0;
}
}  // namespace detail

// Position, rotation and scale of an object relative to its parent; every object has exactly
// one, created with it. The hierarchy itself lives on the objects; the parent and child accessors
// here are the same links seen from the transforms. World values compose the parents' positions,
// rotations and scales (a parent's scale scales its children's offsets and sizes).
//
// The transform starts a cache line. The line after the first holds the local values and what a
// read of kept world values checks first; with the next, it holds all that a read of a transform
// whose values stand looks at. The kept world values themselves fill the fourth line.
class alignas(64) Transform final : public Component {
    friend struct detail::TransformGroups;
    friend class TransformAccessArray;

    // Marks of the hierarchy grouping of a transform job's list, read and written only by
    // TransformGroups::Build on the main thread (the jobs never touch them): the number a build
    // gave this transform when it listed it or, once it keys a group, the build's second number,
    // and then the group it keys.
    uint64_t groupBuild = 0;

public:
    // A transform listed in a running worker job is not freed under it: the jobs complete first.
    ~Transform() override;

    Vector3 localPosition;
    Quaternion localRotation = Quaternion::identity;
    Vector3 localScale = Vector3::one;

private:
    int group = -1;
    // Set once the transform has been in a transform list: only then does its destructor look
    // through the lists for it. Main thread only, in the padding before the kept values.
    bool listed = false;
    // The world values as last worked out on the frame thread, with what they came from: this
    // transform's local values and its parent's kept values (by their stamp). A read compares
    // those up the hierarchy and works out again only what changed; the sums are the same ones
    // the reads would do afresh, so a kept value is bit for bit the fresh one. Everything up to
    // `stamp` lies in the two lines from the local values on; what a level above a read is asked
    // for (`checked`, `stamp`) shares one of them.
    struct WorldValues {
        const Transform* parent = nullptr;
        // Object::HierarchyVersion() when `parent` was last seen to be the parent: while no object
        // has moved to a new parent since, it still is. Starts at one no count reaches.
        uint64_t hierarchy = ~uint64_t(0);
        uint64_t checked = 0;  // the read-only pass in which these were last found current
        uint64_t parentStamp = 0;
        Vector3 localPosition;
        Quaternion localRotation;
        Vector3 localScale;
        uint64_t stamp = 0;  // 0 until first worked out; unique among all transforms after
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    mutable WorldValues kept;

public:
    Transform* parent() const;
    // Moves the object under a new parent (null: to the root of its scene). With
    // worldPositionStays the world position, rotation and scale are kept; otherwise the local ones.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    // A descendant by name or by a path of names separated by '/'; null when absent.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    void SetPositionAndRotation(const Vector3& world, const Quaternion& rotation);
    // World scale, the product of the local scales up the hierarchy.
    Vector3 lossyScale() const;
    // The world position, rotation and scale at once (the values of the three reads above).
    void GetWorldValues(Vector3& position, Quaternion& rotation, Vector3& scale) const;
    // GetWorldValues for a reader that keeps what it read: `seen` names the values it was last
    // given (0 for none) and is brought up to date. Returns false, leaving the outputs alone, when
    // they are still those.
    bool GetWorldValuesSince(uint64_t& seen, Vector3& position, Quaternion& rotation, Vector3& scale) const;
    Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { localRotation = Quaternion::Euler(degrees); }
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }

    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    Vector3 forward() const { return rotation() * Vector3::forward; }

    // Local point to world point, and back.
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    // Directions are only rotated.
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Quaternion::Inverse(rotation()) * world; }
    // Vectors are rotated and scaled, not moved.
    Vector3 TransformVector(const Vector3& local) const;

    void Translate(const Vector3& worldOffset) { SetPosition(position() + worldOffset); }

    // SetPosition for many transforms in a row on one thread, such as a transform job's batch: the
    // parent met last is looked at once, and again only after a write to it, which every other
    // write of the row reports through Changed.
    class PositionWrites {
    public:
        PositionWrites();
        // Inline, for the loop of a job over its transforms.
        void Set(Transform& t, const Vector3& world) {
            const Transform* p = frameThread && t.kept.hierarchy == hierarchy ? t.kept.parent : t.parent();
            if (p != parent) Meet(p);
            // As SetPosition works it out at a root or under a root that moves nothing.
            if (direct && detail::ComesThroughUnchanged(world)) t.localPosition = world;
            else t.SetPosition(world);
            Changed(t);
        }
        void Changed(const Transform& t) {
            if (&t == parent) Meet(nullptr);
        }

    private:
        void Meet(const Transform* p);

        const Transform* parent = nullptr;
        bool direct = true;  // `parent` is none, or a root whose local values move nothing
        // On the frame thread, the hierarchy the writes run under (no write changes it).
        bool frameThread;
        uint64_t hierarchy;
    };

    // Marks a stretch of frame-thread code that writes no transform, such as a sync that only
    // reads them: while one is open, a level of the hierarchy found current stays trusted, so a
    // parent shared by many readers is checked once. On another thread it does nothing.
    class ReadOnlyPass {
    public:
        ReadOnlyPass();
        ~ReadOnlyPass();
        ReadOnlyPass(const ReadOnlyPass&) = delete;
        ReadOnlyPass& operator=(const ReadOnlyPass&) = delete;

    private:
        uint64_t outer;
    };

private:
    // Frame thread only. Current() brings the kept values of this transform and those above up
    // to date; Refresh() does the same, working out again every level not found current in the
    // open pass. CurrentOrNull() is Current() when no level has to be worked out again, else null.
    const WorldValues& Current() const;
    const WorldValues* CurrentOrNull() const;
    const WorldValues& Refresh() const;
    // Takes back the marks CurrentOrNull set below the level `changed` it found out of date;
    // returns null for it to give.
    const WorldValues* Unmark(const Transform* changed) const;
    // The rare ends of GetWorldValuesSince and position(), out of line so their common paths keep
    // few values live: values worked out again, or read on another thread.
    bool WorldValuesSinceSlow(uint64_t& seen, Vector3& position, Quaternion& rotation, Vector3& scale) const;
    Vector3 PositionSlow() const;
    // The kept values still come from this transform's local values and the parent p's kept ones;
    // KeptFrom leaves out that the values were worked out at all and under p.
    bool KeptStands(const Transform* p) const;
    bool KeptFrom(const Transform* p) const;
    // parent(), which on the frame thread kept values seen under the current hierarchy name
    // without a look at the objects (the writes into local space ask it at every level).
    const Transform* KnownParent() const;
    Vector3 FreshPosition() const;
    Quaternion FreshRotation() const;
    Vector3 FreshScale() const;
};

}  // namespace engine
