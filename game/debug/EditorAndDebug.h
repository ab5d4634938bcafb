#pragma once

// Developer tools that wipe the game's local data on the device. Only the debug menu offers them.
class EditorAndDebug {
public:
    // Wipes everything local, then quits.
    static void ResetGameData();
    // Wipes the preferences, the files directly in the persistent data folder (except the SDK's
    // device record), the files directly in the SDK environment's data folder, the progression
    // files and the mid-mission save. A folder or file that cannot be read or deleted is logged and
    // skipped: the rest of the wipe still runs.
    static void ResetOnly();
    // Drops the stored login: the legacy login record when there is one, else the SDK environment's
    // data files.
    static void NewPlayer();
    static void StopPlay();
};
