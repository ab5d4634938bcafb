#pragma once

#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"
#include "game/presentation/LightSetupData.h"

class GameplayCam;

// The up to eight short-lived 2D lights of the runner and defence glow layer. Each frame it ages,
// fades and grows them, converts them to viewport coordinates and hands them to the lighting
// material as "_LightData" (x, y, radius, intensity) and "_LightColors" (red, green, blue,
// falloff), packed in the order the lights were taken.
class LightingManager : public engine::Cloneable<LightingManager> {
public:
    static constexpr int NumLights = 8;

    struct LightData {
        engine::Vector2 Pos;   // world
        float Radius = 0.0f;   // viewport units
        float Intensity = 0.0f;
        float Decay = 0.0f;    // per second
        float Lifespan = 0.0f; // seconds left
        bool FadesOut = false;
        float ScalePerSec = 0.0f;
        engine::Vector4 Color; // red, green, blue, falloff
        bool TrackingTransform = false;
        engine::ObjRef<engine::Transform> TheTransform;
    };

    static engine::ObjRef<LightingManager> Instance;

    float dt = 0.0f;
    std::array<LightData, NumLights> Lights{};
    std::array<engine::Vector4, NumLights> LightDataArray{};
    std::array<engine::Vector4, NumLights> LightColorArray{};
    std::vector<int> InUseLightIdxs;
    std::vector<int> FreeLightIdx;
    std::vector<int> ReturnToPoolList;
    engine::ObjRef<GameplayCam> TheCam;
    engine::Vector2 tempVec;

    // Registers the manager and fills the slot pool; a second one warns and keeps the first.
    virtual void Init();
    // A light at a fixed world point, its radius scaled; dropped when all slots are in use.
    void AddLight(float x, float y, const LightSetupData& setup, float scale);
    // A light that follows `followed`.
    void AddLight(engine::Transform* followed, const LightSetupData& setup);
    virtual void FrameUpdate(float frameDt);

    int GetFreeLightIdx();
    void ReturnLightIdx(int slot);

    static void ResetForTests() { Instance = nullptr; }

private:
    LightData* TakeLight(const LightSetupData& setup, float scale);
};
