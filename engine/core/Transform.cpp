#include "engine/core/Transform.h"

#include <algorithm>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/jobs/Jobs.h"

namespace engine {
namespace {

std::vector<Object*>* SiblingList(Object* o) {
    if (Object* p = o->parent()) return const_cast<std::vector<Object*>*>(&p->children());
    if (auto* s = detail::FindScene(detail::Lifecycle::RootScene(o))) return &s->roots;
    return nullptr;
}

float SafeDiv(float a, float b) { return Mathf::Abs(b) > 1e-12f ? a / b : 0.0f; }

// The ten coordinates of a position, rotation and scale as bits, in three vectors of four that
// lie side by side in a transform, so each is read whole (the third repeats two of the second).
struct LocalBits {
    using Four = int32_t __attribute__((vector_size(16)));
    Four low, high, last;
};

inline LocalBits BitsOf(const Vector3& p, const Quaternion& r, const Vector3& s) {
    const auto b = [](float f) { return std::bit_cast<int32_t>(f); };
    return {LocalBits::Four{b(p.x), b(p.y), b(p.z), b(r.x)}, LocalBits::Four{b(r.y), b(r.z), b(r.w), b(s.x)},
            LocalBits::Four{b(r.w), b(s.x), b(s.y), b(s.z)}};
}

// The three local values the same bit for bit, with one test at the end instead of one a field.
inline bool SameLocalValues(const LocalBits& a, const LocalBits& b) {
    const LocalBits::Four same = (a.low == b.low) & (a.high == b.high) & (a.last == b.last);
#if defined(__SSE2__)
    return _mm_movemask_epi8(reinterpret_cast<__m128i>(same)) == 0xffff;
#else
    struct Halves {
        uint64_t low, high;
    };
    const Halves h = std::bit_cast<Halves>(same);
    return (h.low & h.high) == ~uint64_t(0);
#endif
}

// The bits of local values that neither move, turn nor scale: zero, identity and one.
constexpr int32_t kOneBits = 0x3f800000;
constexpr LocalBits kMovesNothing{{0, 0, 0, 0}, {0, 0, kOneBits, kOneBits}, {kOneBits, kOneBits, kOneBits, kOneBits}};

// Local values that neither move, turn nor scale, such as a container's at the origin, in one test.
inline bool MovesNothing(const Transform& t) {
    return SameLocalValues(BitsOf(t.localPosition, t.localRotation, t.localScale), kMovesNothing);
}

// Values with no -0, infinity or NaN, which sums that add zeros and multiply by ones give back bit
// for bit (as ComesThroughUnchanged, for all ten coordinates at once).
inline bool Plain(const LocalBits& v) {
    const auto odd = [](LocalBits::Four bits) { return ((bits & 0x7fffffff) > 0x7f7fffff) | (bits == INT32_MIN); };
    const LocalBits::Four any = odd(v.low) | odd(v.high) | odd(v.last);
#if defined(__SSE2__)
    return _mm_movemask_epi8(reinterpret_cast<__m128i>(any)) == 0;
#else
    struct Halves {
        uint64_t low, high;
    };
    const Halves h = std::bit_cast<Halves>(any);
    return (h.low | h.high) == 0;
#endif
}

// The sums of InverseTransformPoint through t alone, out of line so the common case of IntoLocal
// keeps no values live across them.
[[gnu::noinline]] Vector3 IntoLocalSums(const Transform& t, const Vector3& inParent) {
    const Vector3 v = Quaternion::Inverse(t.localRotation) * (inParent - t.localPosition);
    return {SafeDiv(v.x, t.localScale.x), SafeDiv(v.y, t.localScale.y), SafeDiv(v.z, t.localScale.z)};
}

// InverseTransformPoint of a point in t's parent's space through t alone: the sums when t's
// local values move, turn or scale, else the point itself where the sums would give it back.
inline Vector3 IntoLocal(const Transform& t, const Vector3& inParent) {
    if (MovesNothing(t) && detail::ComesThroughUnchanged(inParent)) return inParent;
    return IntoLocalSums(t, inParent);
}

}  // namespace

Transform::~Transform() {
    if (Jobs::TransformJobsInFlight()) Jobs::CompleteAll();
    if (listed) TransformAccessArray::Forget(this);
}

Transform* Transform::parent() const {
    Object* o = gameObject();
    return o && o->parent() ? o->parent()->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (Object* o = gameObject()) o->SetParent(newParent ? newParent->gameObject() : nullptr, worldPositionStays);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

int Transform::childCount() const { return gameObject() ? static_cast<int>(gameObject()->children().size()) : 0; }

Transform* Transform::GetChild(int index) const {
    if (!gameObject() || index < 0 || index >= childCount()) return nullptr;
    return gameObject()->children()[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (int i = 0; i < at->childCount(); ++i) {
            Transform* c = at->GetChild(i);
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    Object* o = gameObject();
    auto* list = o ? SiblingList(o) : nullptr;
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), o);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    Object* o = gameObject();
    auto* list = o ? SiblingList(o) : nullptr;
    if (!list) return;
    std::erase(*list, o);
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, o);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

inline const Transform* Transform::KnownParent() const {
    if (detail::tFrameThread && kept.hierarchy == Object::HierarchyVersion()) return kept.parent;
    return parent();
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    const Vector3 inParent = localPosition + localRotation * Vector3::Scale(localScale, local);
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Transform* p = KnownParent();
    return IntoLocal(*this, p ? p->InverseTransformPoint(world) : world);
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    const Vector3 inParent = localRotation * Vector3::Scale(localScale, local);
    const Transform* p = parent();
    return p ? p->TransformVector(inParent) : inParent;
}

namespace {

// Stamps of kept world values, frame thread only.
uint64_t lastStamp = 0;
// The read-only pass open on the frame thread (see ReadOnlyPass), or kNoPass; and what a level
// found current is marked with: the open pass, or 0, which no pass is.
constexpr uint64_t kNoPass = ~uint64_t(0);
uint64_t openPass = kNoPass;
uint64_t passMark = 0;
uint64_t lastPass = 0;

void OpenPass(uint64_t pass) {
    openPass = pass;
    passMark = pass == kNoPass ? 0 : pass;
}

}  // namespace

Transform::ReadOnlyPass::ReadOnlyPass() : outer(openPass) {
    if (detail::tFrameThread) OpenPass(++lastPass);
}

Transform::ReadOnlyPass::~ReadOnlyPass() {
    if (detail::tFrameThread) OpenPass(outer);
}

inline bool Transform::KeptFrom(const Transform* p) const {
    const WorldValues& w = kept;
    return (!p || w.parentStamp == p->kept.stamp) &&
           SameLocalValues(BitsOf(w.localPosition, w.localRotation, w.localScale),
                           BitsOf(localPosition, localRotation, localScale));
}

inline bool Transform::KeptStands(const Transform* p) const {
    return kept.stamp != 0 && kept.parent == p && KeptFrom(p);
}

// Inlined into the reads: most calls end in the walk, without working anything out.
[[gnu::always_inline]] inline const Transform::WorldValues* Transform::CurrentOrNull() const {
    // Most reads find the hierarchy above as it was: a walk up checks each level in a loop (up to
    // one already found current in the open pass), and only a changed level works values out.
    // While no object has moved to a new parent, a level's kept parent is its parent still, so
    // the walk goes up through the kept values without looking at the objects.
    const uint64_t hierarchy = Object::HierarchyVersion();
    const Transform* t = this;
    while (t->kept.checked != openPass) {
        WorldValues& w = t->kept;
        const Transform* p = w.parent;
        if (w.hierarchy != hierarchy) {
            if (w.stamp == 0 || t->parent() != p) return Unmark(t);
            w.hierarchy = hierarchy;
        }
        // A root and a level with a parent are told apart once, each with a check of its own.
        if (!p) {
            if (!t->KeptFrom(nullptr)) return Unmark(t);
            w.checked = passMark;
            break;
        }
        if (!t->KeptFrom(p)) return Unmark(t);
        // Marked before the levels above are checked: should one of them have changed, the marks
        // below it are taken back, so a mark always names values current in the open pass.
        w.checked = passMark;
        t = p;
    }
    return &kept;
}

const Transform::WorldValues* Transform::Unmark(const Transform* changed) const {
    // Outside a pass every mark is 0 already. Each level below the changed one was marked by the
    // walk, and its kept parent is its parent.
    if (changed != this && openPass != kNoPass)
        for (const Transform* t = this; t != changed; t = t->kept.parent) t->kept.checked = 0;
    return nullptr;
}

[[gnu::always_inline]] inline const Transform::WorldValues& Transform::Current() const {
    const WorldValues* w = CurrentOrNull();
    return w ? *w : Refresh();
}

const Transform::WorldValues& Transform::Refresh() const {
    WorldValues& w = kept;
    // Found current or brought up to date in the open pass, which writes no transform: it stands.
    // A parent shared by many is so worked out once a pass.
    if (w.checked == openPass) return w;
    const Transform* p = KnownParent();
    const WorldValues* above = p ? &p->Refresh() : nullptr;
    w.checked = passMark;
    w.hierarchy = Object::HierarchyVersion();
    if (KeptStands(p)) return w;
    w.localPosition = localPosition;
    w.localRotation = localRotation;
    w.localScale = localScale;
    w.parent = p;
    w.parentStamp = above ? above->stamp : 0;
    // As position(), rotation() and lossyScale() work them out afresh. A level at a root that
    // moves nothing (such as a pool's container at the origin) only adds zeros and multiplies by
    // ones, so a point with no -0, infinity or NaN comes through it bit for bit: the sums of that
    // level are left out. The levels above p were brought up to date by p's Refresh.
    const auto point = [&]() {
        if (!p) return localPosition;
        const Transform* pp = above->parent;
        if (!pp) {
            if (MovesNothing(*p) && detail::ComesThroughUnchanged(localPosition)) return localPosition;
        } else if (!pp->kept.parent && MovesNothing(*pp)) {
            // p->TransformPoint's sums at p, then the root's level left out.
            const Vector3 inParent = p->localPosition + p->localRotation * Vector3::Scale(p->localScale, localPosition);
            if (detail::ComesThroughUnchanged(inParent)) return inParent;
        }
        return p->TransformPoint(localPosition);
    };
    // Where one of the two levels moves nothing and the other's values hold no -0, infinity or
    // NaN, every sum through the pair only adds zeros and multiplies by ones: the world values are
    // the other level's, bit for bit. Under a root that moves nothing (a pool's container), they
    // are the local values; at a child that moves nothing (a second collider on its own object),
    // the parent's world values, provided the parent's local values, which the sums also read,
    // hold none either.
    if (above) {
        const LocalBits own = BitsOf(localPosition, localRotation, localScale);
        if (!above->parent && MovesNothing(*p) && Plain(own)) {
            w.position = localPosition;
            w.rotation = localRotation;
            w.scale = localScale;
            w.stamp = ++lastStamp;
            return w;
        }
        if (SameLocalValues(own, kMovesNothing) && Plain(BitsOf(above->position, above->rotation, above->scale)) &&
            Plain(BitsOf(p->localPosition, p->localRotation, p->localScale))) {
            w.position = above->position;
            w.rotation = above->rotation;
            w.scale = above->scale;
            w.stamp = ++lastStamp;
            return w;
        }
    }
    w.position = point();
    w.rotation = above ? above->rotation * localRotation : localRotation;
    w.scale = above ? Vector3::Scale(above->scale, localScale) : localScale;
    w.stamp = ++lastStamp;
    return w;
}

Vector3 Transform::FreshPosition() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

Quaternion Transform::FreshRotation() const {
    const Transform* p = parent();
    return p ? p->FreshRotation() * localRotation : localRotation;
}

Vector3 Transform::FreshScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->FreshScale(), localScale) : localScale;
}

Vector3 Transform::position() const {
    // On the frame thread, kept values seen under the current hierarchy tell a root from a child
    // without a look at the objects.
    if (detail::tFrameThread && kept.hierarchy == Object::HierarchyVersion()) {
        if (!kept.parent) return localPosition;
        if (const WorldValues* w = CurrentOrNull()) return w->position;
        return Refresh().position;
    }
    return PositionSlow();
}

Vector3 Transform::PositionSlow() const {
    if (!gameObject() || !gameObject()->parent()) return localPosition;
    return detail::tFrameThread ? Current().position : FreshPosition();
}

void Transform::SetPosition(const Vector3& world) {
    const Transform* p = KnownParent();
    if (!p) {
        localPosition = world;
        return;
    }
    // InverseTransformPoint through p, with the level above p asked once: under a root, such as
    // a container of many objects, the one level is worked out here.
    const Transform* above = p->KnownParent();
    localPosition = IntoLocal(*p, above ? above->InverseTransformPoint(world) : world);
}

Transform::PositionWrites::PositionWrites()
    : frameThread(detail::tFrameThread), hierarchy(Object::HierarchyVersion()) {}

void Transform::PositionWrites::Meet(const Transform* p) {
    parent = p;
    direct = !p || (!p->KnownParent() && MovesNothing(*p));
}

Quaternion Transform::rotation() const {
    if (!gameObject() || !gameObject()->parent()) return localRotation;
    return detail::tFrameThread ? Current().rotation : FreshRotation();
}

void Transform::SetRotation(const Quaternion& world) {
    const Transform* p = parent();
    localRotation = p ? Quaternion::Inverse(p->rotation()) * world : world;
}

void Transform::SetPositionAndRotation(const Vector3& world, const Quaternion& worldRotation) {
    SetPosition(world);
    SetRotation(worldRotation);
}

Vector3 Transform::lossyScale() const {
    if (!gameObject() || !gameObject()->parent()) return localScale;
    return detail::tFrameThread ? Current().scale : FreshScale();
}

namespace {

// Hands a reader kept values w unless it was last given them (see GetWorldValuesSince).
template <class Kept>
bool GiveSince(const Kept& w, uint64_t& seen, Vector3& position, Quaternion& rotation, Vector3& scale) {
    if (w.stamp == seen) return false;
    seen = w.stamp;
    position = w.position;
    rotation = w.rotation;
    scale = w.scale;
    return true;
}

}  // namespace

bool Transform::GetWorldValuesSince(uint64_t& seen, Vector3& worldPosition, Quaternion& worldRotation,
                                    Vector3& worldScale) const {
    // At a root the kept values are the local ones, as GetWorldValues reads them.
    // In a pass, such as a sync where most readers have moved, Refresh goes straight to the level
    // that changed: the levels above are found current once a pass, and a walk up first would
    // mostly stop at the reader's own changed values.
    if (detail::tFrameThread && openPass != kNoPass)
        return GiveSince(Refresh(), seen, worldPosition, worldRotation, worldScale);
    const WorldValues* w = detail::tFrameThread ? CurrentOrNull() : nullptr;
    if (!w) return WorldValuesSinceSlow(seen, worldPosition, worldRotation, worldScale);
    return GiveSince(*w, seen, worldPosition, worldRotation, worldScale);
}

bool Transform::WorldValuesSinceSlow(uint64_t& seen, Vector3& worldPosition, Quaternion& worldRotation,
                                     Vector3& worldScale) const {
    if (detail::tFrameThread) return GiveSince(Refresh(), seen, worldPosition, worldRotation, worldScale);
    seen = 0;
    GetWorldValues(worldPosition, worldRotation, worldScale);
    return true;
}

void Transform::GetWorldValues(Vector3& worldPosition, Quaternion& worldRotation, Vector3& worldScale) const {
    if (!gameObject() || !gameObject()->parent()) {
        worldPosition = localPosition;
        worldRotation = localRotation;
        worldScale = localScale;
    } else if (detail::tFrameThread) {
        const WorldValues& w = Current();
        worldPosition = w.position;
        worldRotation = w.rotation;
        worldScale = w.scale;
    } else {
        worldPosition = FreshPosition();
        worldRotation = FreshRotation();
        worldScale = FreshScale();
    }
}

}  // namespace engine
