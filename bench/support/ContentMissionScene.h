#pragma once

// The regular mode's mission scene as the game plays it from its shipped designer data: the
// zombie, round and squad templates read from content/ through the content library, the scene's
// managers and gameplay camera with their designer values, the squad of the shipped roster armed
// and on autoplay, and the standard HUD when asked for. The horde is held at its size: the
// enemies the squad kills go back to their pools and come in again from there, and rounds fired
// from the leader keep the rounds in flight at their number. The squad is given health enough
// for every bite of a run, so it stays whole. One scene at a time per process.

#include <cstdint>
#include <memory>

class ContentMissionScene {
public:
    struct Options {
        int32_t Enemies = 1024;         // live enemies, half of each shipped zombie kind
        int32_t RoundsInFlight = 300;   // at least this many; 0 leaves the squad's guns alone
        bool WithHUD = true;            // the standard HUD's kill, coin and progress widgets
    };

    explicit ContentMissionScene(const Options& options);
    ~ContentMissionScene();
    ContentMissionScene(const ContentMissionScene&) = delete;
    ContentMissionScene& operator=(const ContentMissionScene&) = delete;

    // False when the shipped content did not load (the reason is logged); then nothing plays.
    bool Loaded() const;

    // One engine frame of 1/60 s, the frame's top-up of rounds before it and of the horde after.
    void Frame();

    int32_t EnemiesAlive() const;
    int32_t RoundsLive() const;
    int32_t SquadSize() const;
    int32_t Kills() const;
    // Health the squad has lost to bites since the scene began.
    double HealthLost() const;
    // Warnings and errors logged since the scene began.
    int64_t Complaints() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};
