/*
 * Keeps a fixed set of light slots and turns the ones in use into two packed arrays for the
 * lighting material. Init puts the slot numbers in the free list; AddLight moves one to the in-use
 * list and fills its data; FrameUpdate ages the lights, writes the arrays, returns spent slots and
 * uploads. Slot numbers index Lights, whereas positions in the in-use list index the shader
 * arrays, so the two must not be mixed.
 */
#include "game/presentation/LightingManager.h"

#include <algorithm>
#include <span>

#include "engine/log/Log.h"
#include "engine/render/Shader.h"
#include "game/mission/GameManager.h"
#include "game/presentation/GameplayCam.h"

engine::ObjRef<LightingManager> LightingManager::Instance;

namespace {

int LightDataId() {
    static const int id = engine::Shader::PropertyToID("_LightData");
    return id;
}

int LightColorsId() {
    static const int id = engine::Shader::PropertyToID("_LightColors");
    return id;
}

engine::Camera* MainCamera(const engine::ObjRef<GameplayCam>& cam) {
    return cam && cam->TheCamera ? cam->TheCamera.Get() : nullptr;
}

}  // namespace

void LightingManager::Init() {
    if (Instance) {
        engine::Log::Warning("LightingManager has already been initialized!");
        return;
    }
    Instance = this;
    InUseLightIdxs.reserve(NumLights);
    FreeLightIdx.reserve(NumLights);
    ReturnToPoolList.reserve(NumLights);
    FreeLightIdx.clear();
    InUseLightIdxs.clear();
    for (int i = 0; i < NumLights; ++i) {
        FreeLightIdx.push_back(i);
        Lights[static_cast<size_t>(i)] = LightData{};
    }
    TheCam = GameManager::Instance ? GameManager::Instance->GameCam : nullptr;
}

int LightingManager::GetFreeLightIdx() {
    // With no slot left the result is -1, which TakeLight turns into null and AddLight into a
    // dropped light.
    if (FreeLightIdx.empty()) return -1;
    const int slot = FreeLightIdx.back();
    FreeLightIdx.pop_back();
    InUseLightIdxs.push_back(slot);
    return slot;
}

void LightingManager::ReturnLightIdx(int slot) {
    FreeLightIdx.push_back(slot);
    auto it = std::find(InUseLightIdxs.begin(), InUseLightIdxs.end(), slot);
    // Erasing keeps the remaining slots in the order they were taken, which is also their order in
    // the shader arrays.
    if (it != InUseLightIdxs.end()) InUseLightIdxs.erase(it);
}

LightingManager::LightData* LightingManager::TakeLight(const LightSetupData& setup, float scale) {
    const int slot = GetFreeLightIdx();
    if (slot < 0) return nullptr;
    LightData& light = Lights[static_cast<size_t>(slot)];

    // The radius as a share of the view's width: the lights only exist in modes whose camera
    // stays at x 0.
    tempVec.x = setup.Radius * scale;
    if (engine::Camera* cam = MainCamera(TheCam)) {
        const engine::Vector3 viewport = cam->WorldToViewportPoint(engine::Vector3(tempVec.x, tempVec.y, 0.0f));
        tempVec = engine::Vector2(viewport.x, viewport.y);
    }
    // World x 0 lies at viewport x 0.5, so taking off 0.5 leaves the width alone. In a view 10
    // units wide, a radius of 1 lands at 0.6 and gives 0.1.
    light.Radius = tempVec.x - 0.5f;

    light.Intensity = setup.Intensity;
    light.Lifespan = setup.Lifetime;
    light.ScalePerSec = setup.ScalePerSec;
    light.FadesOut = setup.FadesOut;
    // Intensity lost per second: 0.5 over 0.05 s gives 10, which reaches 0 just as the lifetime
    // ends. It stays unset for a steady light, where FrameUpdate does not read it.
    if (light.FadesOut) light.Decay = light.Intensity / setup.Lifetime;
    light.Color = engine::Vector4(setup.Color.r, setup.Color.g, setup.Color.b, setup.Falloff);
    return &light;
}

void LightingManager::AddLight(float x, float y, const LightSetupData& setup, float scale) {
    LightData* light = TakeLight(setup, scale);
    if (!light) return;
    light->Pos = engine::Vector2(x, y);
    // Slots are reused, so tracking left by an earlier light has to be cleared or this one would
    // follow the old transform.
    light->TrackingTransform = false;
    light->TheTransform = nullptr;
}

void LightingManager::AddLight(engine::Transform* followed, const LightSetupData& setup) {
    LightData* light = TakeLight(setup, 1.0f);
    if (!light) return;
    light->TheTransform = followed;
    // Pos is not set here; FrameUpdate reads it from the transform before writing the light out.
    light->TrackingTransform = true;
}

void LightingManager::FrameUpdate(float frameDt) {
    dt = frameDt;
    if (InUseLightIdxs.empty()) return;

    ReturnToPoolList.clear();
    // Fewer lights may be in use than last frame, so zero intensity first blanks the entries that
    // the loop will not rewrite.
    for (auto& entry : LightDataArray) entry.w = 0.0f;

    engine::Camera* cam = MainCamera(TheCam);
    for (size_t k = 0; k < InUseLightIdxs.size(); ++k) {
        const int slot = InUseLightIdxs[k];
        LightData& light = Lights[static_cast<size_t>(slot)];
        light.Lifespan -= dt;
        if (light.Lifespan <= 0.0f) {
            ReturnToPoolList.push_back(slot);
            // The spent light is still written out below with intensity 0. That matters for the
            // last one: the next call finds no lights and returns early, leaving this upload on
            // the material.
            light.Intensity = 0.0f;
        } else if (light.FadesOut) {
            light.Intensity -= dt * light.Decay;
            if (light.Intensity <= 0.0f) {
                light.Intensity = 0.0f;
                ReturnToPoolList.push_back(slot);
            }
        }

        // A followed transform that has gone leaves the light where it was last seen.
        if (light.TrackingTransform && light.TheTransform) {
            const engine::Vector3 p = light.TheTransform->position();
            light.Pos = engine::Vector2(p.x, p.y);
        }
        engine::Vector3 viewport(light.Pos.x, light.Pos.y, 0.0f);
        if (cam) viewport = cam->WorldToViewportPoint(viewport);
        light.Radius += light.ScalePerSec * dt;

        LightDataArray[k] = engine::Vector4(viewport.x, viewport.y, light.Radius, light.Intensity);
        LightColorArray[k] = light.Color;
    }

    // Returned only after the loop, because ReturnLightIdx erases from the list being walked.
    for (int slot : ReturnToPoolList) ReturnLightIdx(slot);

    const auto& gm = GameManager::Instance;
    if (!gm || !gm->PostProcessLightingMatInst) return;
    gm->PostProcessLightingMatInst->SetVectorArray(LightDataId(), std::span<const engine::Vector4>(LightDataArray));
    gm->PostProcessLightingMatInst->SetVectorArray(LightColorsId(), std::span<const engine::Vector4>(LightColorArray));
}
