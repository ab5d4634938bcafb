/*
 * Shows a short row of glyphs by picking the renderer set of matching length and giving each
 * renderer a sprite and shader values. PrepareGlyphs has to run first, as it builds the spans and
 * property blocks that the other methods index. After that a derived view fills charIndices and
 * calls ShowGlyphs, and HideSet or Deactivate switches the renderers off again. The spans point
 * into this object's own arrays, which is why a remapped copy indexes its sets anew.
 */
#include "game/presentation/SpriteDigitView.h"

#include "engine/render/SpriteRenderer.h"
#include "game/presentation/InGameInfoManager.h"
#include "game/presentation/ShaderProps.h"

namespace {

// Room for the longest abbreviation and its unit sign.
constexpr size_t kCharIndicesCapacity = 6;

}  // namespace

void SpriteDigitView::IndexSets() {
    // The order matters: entry k must hold the set of k + 1 glyphs, since callers index by count -
    // 1.
    charCountArray = {std::span<engine::SpriteRenderer* const>(OneChar), std::span<engine::SpriteRenderer* const>(TwoChars),
                      std::span<engine::SpriteRenderer* const>(ThreeChars),
                      std::span<engine::SpriteRenderer* const>(FourChars),
                      std::span<engine::SpriteRenderer* const>(FiveChars)};
    activeCharArray = {};
    activeMatPropBlockArray = {};
}

void SpriteDigitView::PrepareGlyphs() {
    IndexSets();
    for (int32_t set = 0; set < MaxGlyphs; ++set) {
        for (engine::SpriteRenderer* glyph : charCountArray[set])
            if (glyph) glyph->SetEnabled(false);
        CreateMatPropBlocks(set);
    }
    TheTransform = transform();
    // Without an info manager the sprites keep their former values, which are empty in a new view.
    if (const InGameInfoManager* info = InGameInfoManager::Instance.Get()) numberSprites = info->NumberSprites;
    charIndices.clear();
    charIndices.reserve(kCharIndicesCapacity);
}

void SpriteDigitView::CreateMatPropBlocks(int32_t setIndex) {
    if (setIndex < 0 || setIndex >= MaxGlyphs) return;
    const auto glyphs = charCountArray[setIndex];
    std::vector<engine::MaterialPropertyBlock>& blocks = matPropBlockCountArray[setIndex];
    // This may move the blocks in memory, so a set that is being shown needs another ShowGlyphs to
    // renew activeMatPropBlockArray.
    blocks.assign(glyphs.size(), engine::MaterialPropertyBlock{});
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (!glyphs[i]) continue;
        glyphs[i]->GetPropertyBlock(blocks[i]);
        glyphs[i]->SetPropertyBlock(blocks[i]);
    }
}

// charIndices must already hold at least `count` entries. With count 3 and indices 1, 10, 5,
// ThreeChars shows "1.5". Other sets stay as they are, so hide the former set when the length
// changes.
void SpriteDigitView::ShowGlyphs(int32_t count, const engine::Color* colour) {
    if (count < 1 || count > MaxGlyphs) return;
    activeCharArray = charCountArray[count - 1];
    activeMatPropBlockArray = matPropBlockCountArray[count - 1];
    // The second bound covers a set whose blocks were not made: nothing is drawn then.
    for (size_t i = 0; i < activeCharArray.size() && i < activeMatPropBlockArray.size(); ++i) {
        engine::SpriteRenderer* glyph = activeCharArray[i];
        if (!glyph) continue;
        const int32_t sprite = charIndices[i];
        glyph->sprite = sprite >= 0 && sprite < NumberSpriteCount ? numberSprites[size_t(sprite)] : nullptr;
        engine::MaterialPropertyBlock& block = activeMatPropBlockArray[i];
        // Without a colour the block keeps the one it already had, either read from the renderer
        // or set by an earlier call.
        if (colour) block.SetColor(ShaderProps::Color, *colour);
        block.SetFloat(ShaderProps::Alpha, 1.0f);
        glyph->SetPropertyBlock(block);
        glyph->SetEnabled(true);
    }
}

void SpriteDigitView::HideSet(int32_t count) {
    if (count < 1 || count > MaxGlyphs) return;
    for (engine::SpriteRenderer* glyph : charCountArray[count - 1])
        if (glyph) glyph->SetEnabled(false);
}

void SpriteDigitView::Deactivate() {
    for (int32_t set = 0; set < MaxGlyphs; ++set) {
        const auto glyphs = charCountArray[set];
        if (!glyphs.empty() && glyphs[0] && glyphs[0]->enabled()) HideSet(set + 1);
    }
}

void SpriteDigitView::RemapReferences(const engine::CloneMap& map) {
    for (auto*& glyph : FiveChars) map.Remap(glyph);
    for (auto*& glyph : FourChars) map.Remap(glyph);
    for (auto*& glyph : ThreeChars) map.Remap(glyph);
    for (auto*& glyph : TwoChars) map.Remap(glyph);
    for (auto*& glyph : OneChar) map.Remap(glyph);
    map.Remap(TheTransform);
    // The active spans are emptied as well, so a copy has no active set until its next ShowGlyphs.
    IndexSets();
}
