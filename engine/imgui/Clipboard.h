#pragma once

#include <string>

namespace engine {

// The system clipboard's text. Headless, it is a process-wide value that tests read back.
// Callable from any thread.
class Clipboard {
public:
    static std::string Text();
    static void SetText(std::string text);
    // How many times the text was set since the last reset.
    static int WriteCount();
    static void ResetForTests();
};

}  // namespace engine
