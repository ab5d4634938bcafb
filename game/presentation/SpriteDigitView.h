#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

// A short number drawn with sprite digits: five pre-built glyph sets of one to five renderers,
// each glyph with its own shader override block, so showing a new number only swaps sprites and
// shader values. Shared by the floating damage numbers and the runner hit counters.
class SpriteDigitView : public engine::Component {
public:
    // The digits 0 to 9, then the decimal point, the thousands sign and the millions sign.
    static constexpr int32_t NumberSpriteCount = 13;
    static constexpr int32_t MaxGlyphs = 5;
    using NumberSpriteArray = std::array<engine::SpritePtr, NumberSpriteCount>;

    // Designer-set glyph sets, one per length.
    std::array<engine::SpriteRenderer*, 5> FiveChars{};
    std::array<engine::SpriteRenderer*, 4> FourChars{};
    std::array<engine::SpriteRenderer*, 3> ThreeChars{};
    std::array<engine::SpriteRenderer*, 2> TwoChars{};
    std::array<engine::SpriteRenderer*, 1> OneChar{};

    // Makes the override blocks of one set (by length - 1) from its renderers' current properties
    // and applies them.
    void CreateMatPropBlocks(int32_t setIndex);
    // Switches off the glyphs of the set that is shown (the one whose first renderer is on).
    void Deactivate();

    // The set in use and its glyph indices (into the number sprites), for tests and callers.
    std::span<engine::SpriteRenderer* const> ActiveGlyphs() const { return activeCharArray; }
    const std::vector<int32_t>& CharIndices() const { return charIndices; }

protected:
    SpriteDigitView() = default;

    // The shared part of preparing a pooled view: every glyph off, the sets indexed by length,
    // their override blocks made, the transform and the info manager's number sprites kept.
    void PrepareGlyphs();
    // Makes the set for `count` glyphs the active one and shows `charIndices` on it; `colour`,
    // when given, goes to each glyph's "_Color".
    void ShowGlyphs(int32_t count, const engine::Color* colour);
    // Switches off every renderer of the set for `count` glyphs.
    void HideSet(int32_t count);
    // A copy points at its own glyphs; derived views call this from their own remap.
    void RemapReferences(const engine::CloneMap& map) override;

    engine::Transform* TheTransform = nullptr;
    std::vector<int32_t> charIndices;
    std::array<std::span<engine::SpriteRenderer* const>, MaxGlyphs> charCountArray{};
    std::array<std::vector<engine::MaterialPropertyBlock>, MaxGlyphs> matPropBlockCountArray{};
    std::span<engine::SpriteRenderer* const> activeCharArray;
    std::span<engine::MaterialPropertyBlock> activeMatPropBlockArray;
    NumberSpriteArray numberSprites{};

private:
    void IndexSets();
};
