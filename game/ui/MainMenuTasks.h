#pragma once

// The main menu's task track. A first-time story win sets `WonLastMission` so the mission menu can
// fly its checkmark into the track; every mission end clears it first.
class MainMenuTasks {
public:
    static inline bool WonLastMission = false;

    static void ResetForTests() { WonLastMission = false; }
};
