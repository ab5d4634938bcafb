#pragma once

// The vault screen of the main menu.
class GachaMenu {
public:
    // True while a pulled reward's opening animation runs; the character unlock modal waits then.
    static inline bool PresentationAnimActive = false;

    static void ResetForTests() { PresentationAnimActive = false; }
};
