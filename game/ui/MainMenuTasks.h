#pragma once

#include <memory>

#include "engine/core/Object.h"

class Task;

// The main menu's task track: it leads the player through the main-menu achievements one task at
// a time, the first one not yet claimed. A first-time story win sets `WonLastMission` so the
// mission menu can fly its checkmark into the track; every mission end clears it first.
class MainMenuTasks : public engine::Cloneable<MainMenuTasks> {
public:
    static inline bool WonLastMission = false;

    // The shown task has reached its goal; false without task data.
    bool CheckRedBadging() const;
    // The first task of the catalogue's main-menu list that is not claimed yet; null when every
    // one is, or without task data.
    static std::shared_ptr<Task> ShownTask();

    static void ResetForTests() { WonLastMission = false; }
};
