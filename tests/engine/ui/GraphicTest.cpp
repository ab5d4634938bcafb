/*
 * Checks how UI elements arrive at what they show: parsed text, sprite and fill, material, sorting
 * order, group alpha and colour fades, along with recorded layout requests and the screen's safe
 * area. Objects are built by hand, and time moves only through explicit engine ticks, so the
 * values in the middle of a fade can be worked out exactly. Some tests work on shared static state
 * such as the time scale, the screen and the list of layout requests, and they count on finding it
 * at its defaults.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Canvas;
using engine::CanvasGroup;
using engine::Color;
using engine::Image;
using engine::Object;
using engine::Text;

class GraphicTest : public EngineFixture {};

TEST_F(GraphicTest, TextKeepsRichTextVerbatim) {
    auto* label = Object::Create("Label")->AddComponent<Text>();
    label->SetText("<color=#FF0000>3</color> of <b>10</b> &lt;x");
    EXPECT_EQ(label->text, "<color=#FF0000>3</color> of <b>10</b> &lt;x");
    // Parsing removes the tags but does not decode entities, so "&lt;" stays as it was written.
    EXPECT_EQ(label->GetParsedText(), "3 of 10 &lt;x");
    label->SetText("a < b");  // a lone bracket is text
    EXPECT_EQ(label->GetParsedText(), "a < b");
    // The literal is split in two because a hex escape swallows all hex digits that follow it; the
    // b would otherwise become part of \x8B.
    label->SetText("< b> <3> <\xE2\x80\x8B" "b>");  // no tag name after the bracket: text
    EXPECT_EQ(label->GetParsedText(), "< b> <3> <\xE2\x80\x8B" "b>");
    label->richText = false;
    label->SetText("<b>x</b>");
    EXPECT_EQ(label->GetParsedText(), "<b>x</b>");
}

TEST_F(GraphicTest, ImageSpriteColourAndClampedFill) {
    auto* img = Object::Create("Bar")->AddComponent<Image>();
    EXPECT_EQ(img->spriteName(), "");
    img->sprite = engine::Sprite::Create("bar_fill", {0, 0, 64, 16});
    img->color = Color(1, 0, 0, 0.5f);
    EXPECT_EQ(img->spriteName(), "bar_fill");
    // The override wins over the sprite when the name is asked for, without replacing the sprite
    // itself.
    img->overrideSprite = engine::Sprite::Create("bar_pressed", {0, 0, 64, 16});
    EXPECT_EQ(img->spriteName(), "bar_pressed");

    // The first element is spelled out as a std::pair so that the type of the list can be deduced;
    // bare braces alone would give the compiler nothing to go on.
    for (auto [set, expected] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {1.5f, 1.0f}}) {
        img->SetFillAmount(set);
        EXPECT_FLOAT_EQ(img->fillAmount(), expected) << set;
    }
}

TEST_F(GraphicTest, MaterialInstanceIsPrivateToTheElement) {
    auto shared = std::make_shared<engine::Material>("UI/Fill");
    auto* a = Object::Create("A")->AddComponent<Image>();
    auto* b = Object::Create("B")->AddComponent<Image>();
    a->material = shared;
    b->material = shared;
    const int fill = engine::Shader::PropertyToID("_FillAmount");
    // Set after both images received the material. They hold the same object, so the value shows
    // through either of them.
    shared->SetFloat(fill, 0.1f);

    // From here on a renders with its own copy. Writing 0.9 to the copy must leave the 0.1 that b
    // reads from the shared material alone.
    auto inst = a->CreateMaterialInstance();
    inst->SetFloat(fill, 0.9f);
    EXPECT_EQ(a->materialForRendering(), inst);
    EXPECT_FLOAT_EQ(inst->GetFloat(fill), 0.9f);
    EXPECT_FLOAT_EQ(b->materialForRendering()->GetFloat(fill), 0.1f);
    EXPECT_EQ(inst->shader, "UI/Fill");

    // Without a material of its own an element copies the default one, which stays untouched.
    auto* c = Object::Create("C")->AddComponent<Image>();
    auto own = c->CreateMaterialInstance();
    EXPECT_NE(own, Image::defaultMaterial());
    EXPECT_EQ(own->shader, Image::defaultMaterial()->shader);
}

TEST_F(GraphicTest, CanvasSortingFollowsTheRootUnlessOverridden) {
    Object* root = Object::Create("Root");
    auto* rootCanvas = root->AddComponent<Canvas>();
    rootCanvas->sortingOrder = 5;
    Object* nestedObject = Object::Create("Nested", root->transform());
    auto* nested = nestedObject->AddComponent<Canvas>();
    nested->sortingOrder = 40;
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), rootCanvas);
    // The nested canvas has 40 of its own but reports the root's 5 until it overrides sorting.
    EXPECT_EQ(nested->EffectiveSortingOrder(), 5);
    nested->overrideSorting = true;
    EXPECT_EQ(nested->EffectiveSortingOrder(), 40);
    auto* img = Object::Create("Img", nestedObject->transform())->AddComponent<Image>();
    // An element belongs to the nearest canvas above it, not to the root canvas.
    EXPECT_EQ(img->canvas(), nested);
}

TEST_F(GraphicTest, CanvasGroupAlphasMultiplyUntilAGroupIgnoresItsParents) {
    Object* outer = Object::Create("Outer");
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    outerGroup->alpha = 0.5f;
    Object* inner = Object::Create("Inner", outer->transform());
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    auto* img = Object::Create("Img", inner->transform())->AddComponent<Image>();
    img->color = Color(1, 1, 1, 0.8f);

    // The image's own alpha is multiplied by that of both groups: 0.8 * 0.5 * 0.5 = 0.2. Once the
    // inner group ignores its parents, the outer factor drops out and 0.8 * 0.5 = 0.4 remains.
    EXPECT_FLOAT_EQ(img->EffectiveColor().a, 0.2f);
    innerGroup->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(img->EffectiveColor().a, 0.4f);
    innerGroup->ignoreParentGroups = false;
    outerGroup->alpha = 2.0f;  // alphas count as 0..1
    // The outer 2.0 counts as 1, giving 0.8 * 1 * 0.5 = 0.4; unclamped it would be 0.8.
    EXPECT_FLOAT_EQ(img->EffectiveColor().a, 0.4f);
    outerGroup->interactable = false;
    // The inner group is left interactable, so the refusal has to come from the outer group, two
    // levels above the image.
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(img->gameObject()));
}

TEST_F(GraphicTest, CrossFadesRunOverTheirDurationAndANewFadeReplacesTheOld) {
    auto* img = Object::Create("Img")->AddComponent<Image>();
    img->CrossFadeColor(Color(0, 0, 0, 0), 0.2f, false, false);  // without alpha: the alpha stays
    engine::Engine::Tick(0.1f);
    // Half of the 0.2 seconds has passed, so red is half way from 1 to 0. Alpha is excluded by the
    // last argument and stays at 1.
    EXPECT_FLOAT_EQ(img->tintColor.r, 0.5f);
    EXPECT_FLOAT_EQ(img->tintColor.a, 1.0f);
    img->CrossFadeColor(Color(1, 1, 1, 1), 0.1f, false, true);  // from the half-way colour
    engine::Engine::Tick(0.05f);
    // The new fade starts at 0.5 and is half done after 0.05 of 0.1 seconds: 0.5 + 0.5 * 0.5 =
    // 0.75.
    EXPECT_FLOAT_EQ(img->tintColor.r, 0.75f);
    engine::Engine::Tick(0.2f);
    EXPECT_EQ(img->tintColor, Color::white);
    engine::Engine::Tick(0.2f);  // the replaced fade never comes back
    EXPECT_EQ(img->tintColor, Color::white);

    engine::Time::timeScale = 0.0f;
    // The alpha fade and the colour fade write to separate fields and run side by side. With the
    // time scale at 0 the alpha fade stands still, while the colour fade ignores the scale and
    // gets half way.
    img->CrossFadeAlpha(0.0f, 0.1f, false);
    img->CrossFadeColor(Color(0, 0, 0, 1), 0.1f, true, true);
    engine::Engine::Tick(0.05f);
    EXPECT_FLOAT_EQ(img->fadeAlpha, 1.0f);  // held by the time scale
    EXPECT_FLOAT_EQ(img->tintColor.r, 0.5f);  // unscaled
    // A duration of zero applies the value at once, without a tick and although the time scale is
    // still 0.
    img->CrossFadeAlpha(0.3f, 0.0f, false);
    EXPECT_FLOAT_EQ(img->fadeAlpha, 0.3f);

    img->gameObject()->SetActive(false);  // nothing steps an inactive element: it lands at once
    img->CrossFadeColor(Color(0, 1, 0, 1), 1.0f, true, true);
    EXPECT_EQ(img->tintColor, Color(0, 1, 0, 1));
}

TEST_F(GraphicTest, LayoutRebuildsAreOnlyRecorded) {
    Object* list = Object::Create("List");
    auto* rt = list->AddComponent<engine::RectTransform>();
    list->AddComponent<engine::VerticalLayoutGroup>()->spacing = 8.0f;
    rt->SetSizeDelta({300, 50});
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    engine::LayoutRebuilder::MarkLayoutForRebuild(rt);
    // A null target is not recorded, so three calls leave two entries, in the order of the calls.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(nullptr);
    const auto& r = engine::LayoutRebuilder::requests();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].name, "List");
    EXPECT_TRUE(r[0].immediate);
    EXPECT_FALSE(r[1].immediate);
    EXPECT_EQ(rt->rect().size(), engine::Vector2(300, 50));  // nothing was laid out
}

TEST_F(GraphicTest, SafeAreaIsTheScreenUntilReported) {
    engine::Screen::SetResolution(1080, 2400);
    EXPECT_EQ(engine::Screen::safeArea(), engine::Rect(0, 0, 1080, 2400));
    // The area starts at 80 and is 2220 high, so it ends at 2300 and leaves 100 of the 2400 free
    // at the other end.
    engine::Screen::SetSafeArea({0, 80, 1080, 2220});
    EXPECT_EQ(engine::Screen::safeArea(), engine::Rect(0, 80, 1080, 2220));
    // The reset drops the reported area and the resolution together: the safe area follows the
    // default 1080 x 1920 screen again.
    engine::Screen::ResetForTests();
    EXPECT_EQ(engine::Screen::safeArea(), engine::Rect(0, 0, 1080, 1920));
}

}  // namespace
