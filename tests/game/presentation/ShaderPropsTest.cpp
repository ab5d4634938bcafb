/*
 * Checks a table of ShaderProps ids against the engine's shader property registry in both
 * directions, id to name and name to id, and then that the ids are distinct.
 */
#include "game/presentation/ShaderProps.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(ShaderProps, EveryIdStandsForItsShaderPropertyName) {
    // Member and property name need not match: BlackAndWhite stands for "_BW" and
    // JackpotWheelFills for "_SegmentFills", so the strings are spelled out here instead of being
    // derived.
    const std::vector<std::pair<int, std::string>> table = {
        {ShaderProps::Alpha, "_Alpha"},
        {ShaderProps::Brightness, "_Brightness"},
        {ShaderProps::BlackAndWhite, "_BW"},
        {ShaderProps::DesaturationIntensity, "_DesatIntensity"},
        {ShaderProps::FadeIntensity, "_FadeIntensity"},
        {ShaderProps::Fill, "_Fill"},
        {ShaderProps::FillAmount, "_FillAmount"},
        {ShaderProps::Progress, "_Progress"},
        {ShaderProps::Radius, "_Radius"},
        {ShaderProps::OverExposure, "_OverExposure"},
        {ShaderProps::Color, "_Color"},
        {ShaderProps::FadeColor, "_FadeColor"},
        {ShaderProps::GearTex, "_GearTex"},
        {ShaderProps::IconTex, "_IconTex"},
        {ShaderProps::AwayTeam, "_AwayTeam"},
        {ShaderProps::SwapRG, "_SwapRG"},
        {ShaderProps::JackpotWheelFills, "_SegmentFills"},
        {ShaderProps::LightData, "_LightData"},
        {ShaderProps::LightColors, "_LightColors"},
        {ShaderProps::Intensity, "_Intensity"},
        {ShaderProps::InnerRadius, "_InnerRadius"},
        {ShaderProps::DropOff, "_DropOff"},
        {ShaderProps::DamageIntensity, "_DamageIntensity"},
        {ShaderProps::RepairIntensity, "_RepairIntensity"},
        {ShaderProps::RepairHeight, "_RepairHeight"},
        {ShaderProps::EmissionTex, "_EmissionTex"},
        {ShaderProps::BloomTex, "_BloomTex"},
        {ShaderProps::MaskSize, "_MaskSize"},
        {ShaderProps::Texture, "_Texture"},
    };
    // A set drops duplicates, so two rows sharing an id would leave it smaller than the table.
    std::set<int> ids;
    for (const auto& [id, name] : table) {
        EXPECT_EQ(engine::Shader::IDToName(id), name);
        // The name is streamed because a mismatch here would otherwise print two bare integers and
        // not tell which row failed.
        EXPECT_EQ(engine::Shader::PropertyToID(name), id) << name;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), table.size());  // no two properties share an id
}

}  // namespace
