#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase : uint8_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen as seen in the current frame; positions in screen pixels.
struct Touch {
    int32_t fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int32_t tapCount = 1;
};

// What the player does this frame: touches, keys and the mouse. The state belongs to a frame
// (Time::frameCount): "down this frame" holds for the whole frame in which the press arrived
// and is gone in the next. The feed (InputFeed) is scripted by tests and the app.
//
// Touches: a touch is Began in its first frame, Moved in a frame its finger moved, Stationary
// otherwise, and Ended (or Canceled) in the frame it lifted; it is gone from the next frame.
class Input {
public:
    static int32_t touchCount();
    // The touch at index (in the order the fingers went down); a default touch when out of range.
    static Touch GetTouch(int32_t index);
    static const std::vector<Touch>& touches();

    static bool GetKey(KeyCode key);      // held
    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKeyUp(KeyCode key);    // went up this frame
    static bool anyKey();
    static bool anyKeyDown();

    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
};

// The scripted source of input. Every call takes effect at the next frame: called between ticks
// it shows in the next tick; called during a tick, in the one after (as a real device delivers
// input at the start of a frame). Calls for the same frame apply in call order and collapse into
// that frame's state: a finger put down and lifted for the same frame shows only as Ended, so a
// tap that gameplay must see is scripted over two frames. Main thread only.
class InputFeed {
public:
    static void TouchDown(int32_t fingerId, Vector2 position);
    static void TouchMove(int32_t fingerId, Vector2 position);
    static void TouchUp(int32_t fingerId);
    static void TouchCancel(int32_t fingerId);

    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // Down in the next frame, up in the one after.
    static void KeyPress(KeyCode key);

    static void MouseMove(Vector2 position);
    static void MouseDown(int32_t button);
    static void MouseUp(int32_t button);
    static void MouseScroll(Vector2 delta);

    // Forgets every pending event and all state: no touches, no keys held, mouse at (0, 0).
    static void ResetForTests();
};

}  // namespace engine
