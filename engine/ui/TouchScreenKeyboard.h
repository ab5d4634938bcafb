#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class TouchScreenKeyboardType { Default = 0, ASCIICapable = 1, NumberPad = 4, EmailAddress = 7 };

// The phone's on-screen keyboard. One is open at a time; opening another replaces it. Headless,
// the player's typing is scripted: `Type` and `Backspace` edit the text, `Submit` closes with
// Done, `Cancel` with Canceled. The element that opened it hears each change at once.
class TouchScreenKeyboard {
public:
    enum class Status { Visible = 0, Done = 1, Canceled = 2, LostFocus = 3 };

    static bool isSupported;
    // Whether a keyboard is showing.
    static bool visible();
    // The keyboard that is open, or the last one when none is (null before the first).
    static std::shared_ptr<TouchScreenKeyboard> current();
    static std::shared_ptr<TouchScreenKeyboard> Open(std::string_view text,
                                                     TouchScreenKeyboardType type = TouchScreenKeyboardType::Default,
                                                     bool autocorrection = true, bool multiline = false,
                                                     bool secure = false);

    std::string text;
    TouchScreenKeyboardType type = TouchScreenKeyboardType::Default;
    bool secure = false;
    bool multiline = false;
    Status status = Status::Visible;
    bool active() const { return status == Status::Visible; }
    // Closes it from code (the field lost focus).
    void Close();

    // The player's side.
    static void Type(std::string_view characters);
    static void Backspace();
    static void Submit();
    static void Cancel();

    // Set by the element that opened it.
    std::function<void()> onChanged;
    std::function<void(Status)> onClosed;

    static void ResetForTests();
};

}  // namespace engine
