/*
 * Looks up shader property ids by name once, during static initialisation, and keeps them as
 * shared constants for code that sets material values.
 */
#pragma once

#include "engine/render/Shader.h"

// The shader property ids that the mission presentation and the interface set on materials, so
// no caller looks a name up each time. Each name must match the one its shader declares.
struct ShaderProps {
    // Being static inline, each id is one object shared by all files that include this header. The
    // values come from a call at run time, so they cannot serve as case labels or template
    // arguments, and static initialisers in other files should not count on them being set yet.
    static inline const int Alpha = engine::Shader::PropertyToID("_Alpha");
    static inline const int Brightness = engine::Shader::PropertyToID("_Brightness");
    // The shader's name is the string, not the member: this one is "_BW", so search shaders for
    // the string.
    static inline const int BlackAndWhite = engine::Shader::PropertyToID("_BW");
    static inline const int DesaturationIntensity = engine::Shader::PropertyToID("_DesatIntensity");
    static inline const int FadeIntensity = engine::Shader::PropertyToID("_FadeIntensity");
    // Fill and FillAmount are separate properties; setting one does not set the other.
    static inline const int Fill = engine::Shader::PropertyToID("_Fill");
    static inline const int FillAmount = engine::Shader::PropertyToID("_FillAmount");
    static inline const int Progress = engine::Shader::PropertyToID("_Progress");
    static inline const int Radius = engine::Shader::PropertyToID("_Radius");
    static inline const int OverExposure = engine::Shader::PropertyToID("_OverExposure");
    static inline const int Color = engine::Shader::PropertyToID("_Color");
    static inline const int FadeColor = engine::Shader::PropertyToID("_FadeColor");
    static inline const int GearTex = engine::Shader::PropertyToID("_GearTex");
    static inline const int IconTex = engine::Shader::PropertyToID("_IconTex");
    static inline const int AwayTeam = engine::Shader::PropertyToID("_AwayTeam");
    static inline const int SwapRG = engine::Shader::PropertyToID("_SwapRG");
    // Here too the names differ: the shader declares "_SegmentFills".
    static inline const int JackpotWheelFills = engine::Shader::PropertyToID("_SegmentFills");
    static inline const int LightData = engine::Shader::PropertyToID("_LightData");
    static inline const int LightColors = engine::Shader::PropertyToID("_LightColors");
    static inline const int Intensity = engine::Shader::PropertyToID("_Intensity");
    // InnerRadius is looked up apart from Radius, so a shader using both needs both set.
    static inline const int InnerRadius = engine::Shader::PropertyToID("_InnerRadius");
    static inline const int DropOff = engine::Shader::PropertyToID("_DropOff");
    static inline const int DamageIntensity = engine::Shader::PropertyToID("_DamageIntensity");
    static inline const int RepairIntensity = engine::Shader::PropertyToID("_RepairIntensity");
    static inline const int RepairHeight = engine::Shader::PropertyToID("_RepairHeight");
    static inline const int EmissionTex = engine::Shader::PropertyToID("_EmissionTex");
    static inline const int BloomTex = engine::Shader::PropertyToID("_BloomTex");
    static inline const int MaskSize = engine::Shader::PropertyToID("_MaskSize");
    static inline const int Texture = engine::Shader::PropertyToID("_Texture");
};
