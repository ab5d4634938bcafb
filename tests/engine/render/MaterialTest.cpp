/*
 * Checks how shader property values are named, stored and copied, from ids looked up by name,
 * through property blocks and materials, to the sprite renderer that holds both. What ties the
 * tests together is independence: a change to a copied material, to a renderer's own material or
 * to a block already handed over must not show up in its source. The plain tests work on values
 * alone, while those on RendererMaterials create scene objects and therefore run on EngineFixture.
 * The last test also counts allocations, so everything it sets up has to come before its counting
 * window opens.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MaterialPropertyBlock;
using engine::Shader;
using engine::Vector4;

// An id is nonzero, the same for every request of one name, and can be turned back into the name.
// An id that no name was given, such as -3, reads back as empty text instead of failing.
TEST(ShaderIds, SameNameSameIdFromEveryThreadAndBackToTheName) {
    const int awayTeam = Shader::PropertyToID("_AwayTeam");
    EXPECT_NE(awayTeam, 0);
    EXPECT_EQ(Shader::PropertyToID("_AwayTeam"), awayTeam);
    EXPECT_NE(Shader::PropertyToID("_Alpha"), awayTeam);
    EXPECT_EQ(Shader::IDToName(awayTeam), "_AwayTeam");
    EXPECT_EQ(Shader::IDToName(-3), "");

    // This test has not asked for the name before, so the four threads may race to register it.
    // The vector has its full size before they start and each thread writes its own element, so
    // the writes need no lock. The joins must come before the reads.
    std::vector<int> seen(4);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) threads.emplace_back([&seen, i] { seen[static_cast<size_t>(i)] = Shader::PropertyToID("_SegmentFills"); });
    for (auto& t : threads) t.join();
    for (int id : seen) EXPECT_EQ(id, Shader::PropertyToID("_SegmentFills"));
}

TEST(PropertyBlock, ValuesByNameOrIdOfEveryKind) {
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    // Values are set by name and read by id here, and the other way round for the colour below, so
    // both routes have to lead to the same entry.
    block.SetFloat("_Alpha", 0.25f);
    block.SetColor(Shader::PropertyToID("_Color"), Color(1, 0.5f, 0, 1));
    block.SetVector("_Offset", Vector4(1, 2, 3, 4));
    auto tex = std::make_shared<engine::Texture>("Atlas", 64, 64);
    block.SetTexture("_MainTex", tex);

    EXPECT_EQ(block.GetFloat(Shader::PropertyToID("_Alpha")), 0.25f);
    EXPECT_EQ(block.GetColor("_Color"), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(block.GetVector("_Offset"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(block.GetTexture("_MainTex"), tex);
    // Unset values read as zero.
    EXPECT_EQ(block.GetFloat("_Never"), 0.0f);
    // An unset colour has zero alpha too, which makes it Color::clear and not black.
    EXPECT_EQ(block.GetColor("_Never"), Color::clear);
    EXPECT_EQ(block.GetTexture("_Never"), nullptr);
    EXPECT_TRUE(block.GetFloatArray("_Never").empty());

    block.Clear();
    EXPECT_TRUE(block.isEmpty());
    // After Clear the property is absent, not merely zero. GetFloat could not tell those two
    // apart, since it returns 0 for both.
    EXPECT_FALSE(block.HasProperty("_Alpha"));
}

// The first SetFloatArray for a name fixes the length of its array, and later calls write into
// that length.
TEST(PropertyBlock, ArraysKeepTheirFirstLength) {
    MaterialPropertyBlock block;
    std::array<float, 16> fills{};
    // The last element is the one marked, so a copy that stopped short would be noticed.
    fills[15] = 1.0f;
    block.SetFloatArray("_SegmentFills", fills);
    ASSERT_EQ(block.GetFloatArray("_SegmentFills").size(), 16u);
    EXPECT_EQ(block.GetFloatArray("_SegmentFills")[15], 1.0f);

    // Longer: cut to 16. Shorter: only its own entries change.
    std::vector<float> longer(20, 0.5f);
    block.SetFloatArray("_SegmentFills", longer);
    EXPECT_EQ(block.GetFloatArray("_SegmentFills").size(), 16u);
    const std::array<float, 2> two{0.75f, 0.75f};
    block.SetFloatArray("_SegmentFills", two);
    // Index 1 comes from the two-element write, while index 2 still holds 0.5 from the longer one
    // before it.
    EXPECT_EQ(block.GetFloatArray("_SegmentFills")[1], 0.75f);
    EXPECT_EQ(block.GetFloatArray("_SegmentFills")[2], 0.5f);

    std::array<Vector4, 8> lights{};
    lights[7] = Vector4(0.5f, 0.5f, 0.1f, 0.5f);
    block.SetVectorArray("_LightData", lights);
    ASSERT_EQ(block.GetVectorArray("_LightData").size(), 8u);
    EXPECT_EQ(block.GetVectorArray("_LightData")[7], Vector4(0.5f, 0.5f, 0.1f, 0.5f));
}

// A copy takes over name, shader, values and keywords. Afterwards each side is changed alone: an
// existing value, a new value and a keyword are altered on the copy, and the source must keep its
// black colour, its lack of _FadeIntensity and its NIGHT keyword.
TEST(MaterialCopy, IsIndependentOfItsSource) {
    Material fade("Custom/Fade", "FadeMat");
    fade.SetColor("_FadeColor", Color::black);
    fade.EnableKeyword("NIGHT");
    auto copy = Material::Copy(fade);
    copy->SetColor("_FadeColor", Color::white);
    copy->SetFloat("_FadeIntensity", 1.0f);
    copy->DisableKeyword("NIGHT");

    EXPECT_EQ(fade.GetColor("_FadeColor"), Color::black);
    EXPECT_FALSE(fade.HasProperty("_FadeIntensity"));
    EXPECT_TRUE(fade.IsKeywordEnabled("NIGHT"));
    EXPECT_EQ(copy->name, "FadeMat");
    EXPECT_EQ(copy->shader, "Custom/Fade");
    EXPECT_EQ(copy->GetColor("_FadeColor"), Color::white);
}

class RendererMaterials : public EngineFixture {};

// The first call of material() copies the shared material and later calls return that same copy,
// until another shared material is assigned.
TEST_F(RendererMaterials, OwnMaterialIsACopyMadeOnce) {
    auto shared = std::make_shared<Material>("Sprites/Default", "SpriteMat");
    auto* a = engine::Object::Create("a")->AddComponent<engine::SpriteRenderer>();
    auto* b = engine::Object::Create("b")->AddComponent<engine::SpriteRenderer>();
    // Both renderers point to one material, so b serves as the witness for anything that a writes
    // through by mistake.
    a->sharedMaterial = b->sharedMaterial = shared;

    auto own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own);
    EXPECT_EQ(own->name, "SpriteMat (Instance)");
    own->SetColor(Color::red);
    // Clear is what a material without a set colour reads as, so the red went into a's own copy
    // alone.
    EXPECT_EQ(b->sharedMaterial->color(), Color::clear);

    // A copy of the renderer gets its own instance too.
    auto* c = engine::Instantiate(*a);
    // If the cloned renderer still held a's instance, this blue would replace the red checked on
    // the next line.
    c->material()->SetColor(Color::blue);
    EXPECT_EQ(a->material()->color(), Color::red);

    // Another shared material assigned later is copied afresh, never written through.
    auto night = std::make_shared<Material>("Custom/Night", "NightMat");
    a->sharedMaterial = night;
    // The own copy has to be tied to the shared material it was made from. A renderer that kept
    // the old copy would still report SpriteMat in the name below.
    a->material()->SetFloat("_Radius", 2.0f);
    EXPECT_FALSE(night->HasProperty("_Radius"));
    EXPECT_EQ(a->material()->name, "NightMat (Instance)");
}

// The renderer keeps its own copy of a block, so the caller can go on using the same block without
// affecting what is drawn.
TEST_F(RendererMaterials, PropertyBlockIsCopiedInAndOut) {
    auto* r = engine::Object::Create("r")->AddComponent<engine::SpriteRenderer>();
    EXPECT_FALSE(r->HasPropertyBlock());
    MaterialPropertyBlock block;
    // With nothing applied yet, the block is simply left usable and empty. Reading it does not
    // count as applying one.
    r->GetPropertyBlock(block);
    block.SetFloat("_AwayTeam", 1.0f);
    EXPECT_FALSE(r->HasPropertyBlock());  // not applied until set
    r->SetPropertyBlock(block);
    // Changed after the hand-over, so the renderer must still hold 1. The write count stays at 1
    // as well, because SetPropertyBlock ran once.
    block.SetFloat("_AwayTeam", 0.0f);
    EXPECT_EQ(r->propertyBlock().GetFloat("_AwayTeam"), 1.0f);
    EXPECT_EQ(r->propertyBlockWrites(), 1);

    MaterialPropertyBlock readBack;
    // Reading into a block replaces its whole content and does not merge, so this leftover value
    // has to vanish.
    readBack.SetFloat("_Stale", 3.0f);
    r->GetPropertyBlock(readBack);
    EXPECT_FALSE(readBack.HasProperty("_Stale"));
    EXPECT_EQ(readBack.GetFloat("_AwayTeam"), 1.0f);
}

// As a pooled enemy's block does: one property at pool creation, a few more at its spawn and its
// first hit, each time set on its renderer. Only the first property takes memory.
TEST_F(RendererMaterials, ABlockGrowingByAFewPropertiesAllocatesOnlyAtItsFirst) {
    auto* r = engine::Object::Create("r")->AddComponent<engine::SpriteRenderer>();
    // The ids are looked up before the window opens, so that registering a new name is not counted
    // as an allocation of the block.
    const std::array<int, 4> ids = {Shader::PropertyToID("_OverExposure"), Shader::PropertyToID("_Alpha"),
                                    Shader::PropertyToID("_Color"), Shader::PropertyToID("_Flash")};
    MaterialPropertyBlock block;
    block.SetFloat(ids[0], 0.0f);
    // The renderer's stored block gets its first property here, and with it the room for the later
    // ones.
    r->SetPropertyBlock(block);
    MaterialPropertyBlock copy = block;  // a clone's block starts with the same room
    MaterialPropertyBlock readBack;
    // Each of the four blocks involved needs its first property before counting starts, including
    // this one, which is only a target for reading.
    readBack.SetFloat(ids[0], 1.0f);

    // Counting starts where this object is constructed, so nothing that may allocate for setup can
    // move below it.
    const alloc_count::Window window;
    for (size_t i = 1; i < ids.size(); ++i) {
        // The loop starts at 1 because ids[0] is already set. The values equal the index, so
        // ids[3] ends as 3.0.
        block.SetFloat(ids[i], static_cast<float>(i));
        copy.SetFloat(ids[i], static_cast<float>(i));
        r->SetPropertyBlock(block);
    }
    r->GetPropertyBlock(readBack);
    // The count is read before the comparisons below, so their own work cannot disturb it.
    EXPECT_EQ(window.Count(), 0u);
    EXPECT_TRUE(readBack.SameValues(block));
    EXPECT_TRUE(copy.SameValues(block));
    EXPECT_EQ(r->propertyBlock().GetFloat(ids[3]), 3.0f);
}

}  // namespace
