#pragma once

#include <functional>
#include <string>

namespace platform::java {

// Text messages that the Java side addresses by name to an object of the game: the sender
// may be on any thread; delivery always happens on the main thread, at the next drain of
// engine::MainThread. The receiving side is a registry of named receivers.
class JavaMessages {
public:
    // Returns false when the receiver has no method of that name.
    using Receiver = std::function<bool(const std::string& method, const std::string& text)>;

    // Queues the message for the main thread; callable from any thread.
    static void Send(const std::string& objectName, const std::string& method, const std::string& text);

    // One receiver per name; a later registration under the same name replaces the earlier.
    static void RegisterReceiver(const std::string& objectName, Receiver receiver);
    static void UnregisterReceiver(const std::string& objectName);
    static bool HasReceiver(const std::string& objectName);

    // Messages sent so far (for tests), and how many found nobody.
    static int SentCount();
    static int UndeliveredCount();
    static void ResetForTests();
};

// The Java side's send-message-to-named-object call.
inline void SendMessage(const std::string& objectName, const std::string& method, const std::string& text) {
    JavaMessages::Send(objectName, method, text);
}

}  // namespace platform::java
