/*
 * Holds one snapshot of touches, keys and mouse and brings it up to date only when someone looks.
 * Feed calls stamp an event with a coming frame and queue it in frame order. Nearly every read and
 * feed call goes through Synced, which steps the snapshot frame by frame to Time::frameCount, and
 * Advance clears the previous frame's edges before applying the events that are due. The single
 * state is shared without a lock, so all callers must be on one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <bitset>

#include "engine/loop/Time.h"

namespace engine {
namespace {

// Must stay above the largest KeyCode value, as codes index the bitsets directly.
constexpr size_t kKeySlots = 512;
constexpr int32_t kMouseButtons = 7;

enum class Kind : uint8_t { TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, MouseScroll };

struct Pending {
    // First frame in which the event shows, not the frame it was queued in.
    int32_t frame;
    Kind kind;
    int32_t code;  // finger id, key code or mouse button
    Vector2 value;
};

struct InputState {
    // Frame the snapshot describes; once Synced returns, whatever is still pending belongs to a
    // later one.
    int32_t syncedFrame = 0;
    // Kept sorted by frame, since Advance stops at the first event that is not yet due.
    std::vector<Pending> pending;
    std::vector<Touch> touches;
    std::bitset<kKeySlots> held, down, up;
    std::bitset<kMouseButtons> mouseHeld, mouseDown, mouseUp;
    Vector2 mouse;
    Vector2 scroll;
};

InputState& State() {
    // Never freed, so the state stays usable for code that runs during static destruction.
    static InputState* s = new InputState();
    return *s;
}

// Accepts codes 1 to 511. KeyCode::None is refused, and so is anything bitset indexing, which does
// no range check, could not hold.
bool ValidKey(KeyCode key) {
    const auto k = static_cast<int32_t>(key);
    return k > 0 && static_cast<size_t>(k) < kKeySlots;
}

// Skips lifted touches, so a finger lifted and put down again for the same frame gets a second
// entry beside its Ended one. The pointer holds only until the touch list changes.
Touch* FindTouch(InputState& s, int32_t fingerId) {
    for (Touch& t : s.touches)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

void Apply(InputState& s, const Pending& e) {
    switch (e.kind) {
        case Kind::TouchDown:
            // A second down for a finger that is still down is dropped, position included.
            if (!FindTouch(s, e.code)) s.touches.push_back(Touch{e.code, e.value, Vector2::zero, TouchPhase::Began, 1});
            break;
        case Kind::TouchMove:
            if (Touch* t = FindTouch(s, e.code)) {
                // Sums the moves of one frame: a finger at x 0 moved to 3 and then to 5 ends with
                // a delta of 3 + 2 = 5. A touch that began in this frame stays Began even though
                // it moved.
                t->deltaPosition += e.value - t->position;
                t->position = e.value;
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            break;
        case Kind::TouchUp:
        case Kind::TouchCancel:
            if (Touch* t = FindTouch(s, e.code)) t->phase = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            break;
        case Kind::KeyDown:
            // The edge is set only on a real change, so repeated downs of a held key give no new
            // press. Down and up in one frame leave both edges set and the key not held.
            if (!s.held[static_cast<size_t>(e.code)]) s.down.set(static_cast<size_t>(e.code));
            s.held.set(static_cast<size_t>(e.code));
            break;
        case Kind::KeyUp:
            if (s.held[static_cast<size_t>(e.code)]) s.up.set(static_cast<size_t>(e.code));
            s.held.reset(static_cast<size_t>(e.code));
            break;
        case Kind::MouseMove: s.mouse = e.value; break;
        case Kind::MouseDown:
            if (!s.mouseHeld[static_cast<size_t>(e.code)]) s.mouseDown.set(static_cast<size_t>(e.code));
            s.mouseHeld.set(static_cast<size_t>(e.code));
            break;
        case Kind::MouseUp:
            if (s.mouseHeld[static_cast<size_t>(e.code)]) s.mouseUp.set(static_cast<size_t>(e.code));
            s.mouseHeld.reset(static_cast<size_t>(e.code));
            break;
        case Kind::MouseScroll: s.scroll += e.value; break;
    }
}

// Moves the state on to frame f: this-frame flags cleared, lifted touches gone, the rest
// stationary, then the events meant for f (or an earlier frame nobody looked at) applied.
void Advance(InputState& s, int32_t f) {
    s.down.reset();
    s.up.reset();
    s.mouseDown.reset();
    s.mouseUp.reset();
    s.scroll = Vector2::zero;
    // Must come before the loop below, which would turn lifted touches Stationary and so keep them
    // forever.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero;
    }
    size_t applied = 0;
    for (const Pending& e : s.pending) {
        if (e.frame > f) break;
        Apply(s, e);
        ++applied;
    }
    s.pending.erase(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(applied));
}

void Clear(InputState& s) {
    s = InputState();
    // Starting at the current frame spares Synced from stepping through frames before the reset.
    s.syncedFrame = Time::frameCount;
}

// Within one frame the loop does not run, so repeated reads agree. Frames nobody read are still
// stepped one at a time: a KeyPress made in frame 10 and first looked at in frame 13 shows neither
// edge, as its down belonged to 11 and its up to 12.
InputState& Synced() {
    InputState& s = State();
    const int32_t now = Time::frameCount;
    if (now < s.syncedFrame) {
        // The frame counter was reset (a new run of the engine): nothing of the old run carries over.
        Clear(s);
        return s;
    }
    // Two quiet steps settle everything (lifted touches go, the rest turn stationary), so long
    // gaps between looks cost no more than that once no events are waiting.
    int quiet = 0;
    for (int32_t f = s.syncedFrame + 1; f <= now; ++f) {
        // Asked before Advance, which removes the events it applies. With the state at frame 10,
        // one event for 11 and now at 50, frame 11 is busy, 12 and 13 are quiet, and the loop
        // stops there.
        const bool hadEvents = !s.pending.empty() && s.pending.front().frame <= f;
        Advance(s, f);
        quiet = hadEvents ? 0 : quiet + 1;
        if (quiet >= 2 && s.pending.empty()) break;
    }
    s.syncedFrame = now;
    return s;
}

// Queued in frame order, after everything already queued for the same frame.
void Queue(InputState& s, Pending e) {
    // upper_bound places the event behind equal frames, which keeps call order. The search is
    // needed because KeyPress queues two frames ahead, so a later call for the next frame has to
    // go in front of its KeyUp.
    auto at = std::upper_bound(s.pending.begin(), s.pending.end(), e.frame,
                               [](int32_t frame, const Pending& p) { return frame < p.frame; });
    s.pending.insert(at, e);
}

void Push(Kind kind, int32_t code, Vector2 value = Vector2::zero) {
    // Syncing first lets a restarted frame counter wipe the old state now; otherwise the next read
    // would wipe this new event along with it.
    InputState& s = Synced();
    Queue(s, Pending{Time::frameCount + 1, kind, code, value});
}

}  // namespace

int32_t Input::touchCount() { return static_cast<int32_t>(Synced().touches.size()); }

Touch Input::GetTouch(int32_t index) {
    const auto& t = Synced().touches;
    if (index < 0 || static_cast<size_t>(index) >= t.size()) return Touch{};
    return t[static_cast<size_t>(index)];
}

// Refers to the live list, which the first synced call of a later frame rewrites, so it must not
// be held across frames.
const std::vector<Touch>& Input::touches() { return Synced().touches; }

bool Input::GetKey(KeyCode key) { return ValidKey(key) && Synced().held[static_cast<size_t>(key)]; }
bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && Synced().down[static_cast<size_t>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && Synced().up[static_cast<size_t>(key)]; }
// Looks at key slots only; mouse buttons live in their own bitsets and do not count.
bool Input::anyKey() { return Synced().held.any(); }
bool Input::anyKeyDown() { return Synced().down.any(); }

Vector3 Input::mousePosition() {
    const Vector2 m = Synced().mouse;
    return {m.x, m.y, 0.0f};
}
Vector2 Input::mouseScrollDelta() { return Synced().scroll; }

// The range test has to come first, because the bitset index is unchecked.
bool Input::GetMouseButton(int32_t b) { return b >= 0 && b < kMouseButtons && Synced().mouseHeld[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonDown(int32_t b) { return b >= 0 && b < kMouseButtons && Synced().mouseDown[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int32_t b) { return b >= 0 && b < kMouseButtons && Synced().mouseUp[static_cast<size_t>(b)]; }

// Finger ids are searched for, not used as an index, so they need no range check.
void InputFeed::TouchDown(int32_t fingerId, Vector2 position) { Push(Kind::TouchDown, fingerId, position); }
void InputFeed::TouchMove(int32_t fingerId, Vector2 position) { Push(Kind::TouchMove, fingerId, position); }
void InputFeed::TouchUp(int32_t fingerId) { Push(Kind::TouchUp, fingerId); }
void InputFeed::TouchCancel(int32_t fingerId) { Push(Kind::TouchCancel, fingerId); }

void InputFeed::KeyDown(KeyCode key) {
    // Bad codes are stopped here because Apply indexes the bitsets without testing.
    if (ValidKey(key)) Push(Kind::KeyDown, static_cast<int32_t>(key));
}
void InputFeed::KeyUp(KeyCode key) {
    if (ValidKey(key)) Push(Kind::KeyUp, static_cast<int32_t>(key));
}
void InputFeed::KeyPress(KeyCode key) {
    if (!ValidKey(key)) return;
    InputState& s = Synced();
    Queue(s, Pending{Time::frameCount + 1, Kind::KeyDown, static_cast<int32_t>(key), Vector2::zero});
    Queue(s, Pending{Time::frameCount + 2, Kind::KeyUp, static_cast<int32_t>(key), Vector2::zero});
}

void InputFeed::MouseMove(Vector2 position) { Push(Kind::MouseMove, 0, position); }
void InputFeed::MouseDown(int32_t button) {
    if (button >= 0 && button < kMouseButtons) Push(Kind::MouseDown, button);
}
void InputFeed::MouseUp(int32_t button) {
    if (button >= 0 && button < kMouseButtons) Push(Kind::MouseUp, button);
}
void InputFeed::MouseScroll(Vector2 delta) { Push(Kind::MouseScroll, 0, delta); }

// Takes the state unsynced, since replaying events about to be dropped would be wasted.
void InputFeed::ResetForTests() { Clear(State()); }

}  // namespace engine
