#pragma once

// A per-character snapshot of one conditional passive effect, kept up to date by the passive
// abilities.
struct CurrentPassiveData {
    float Value = 0.0f;
    float Chance = 0.0f;
    float Duration = 0.0f;  // seconds
    float HealthPercent = 0.0f;
    bool IsUnlocked = false;
    bool IsActive = false;
    float TimeRemaining = 0.0f;  // seconds
};
