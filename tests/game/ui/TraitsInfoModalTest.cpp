/*
 * Opens the traits modal through the manager and checks which icons and texts get the selected
 * materials and how the selected ones pulse over time. The fixture builds a template modal and a
 * hero; a test may change the hero's traits, then calls Spawn and reads the modal that results.
 * Materials and start delays are read straight after spawning, while the pulse itself is followed
 * by pumping fixed frames.
 */
#include "game/ui/TraitsInfoModal.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/PlayableChar.h"
#include "game/presentation/ModalManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ModalOverlay.h"

namespace {

using engine::Object;

// The frame counts in the pulse test rest on this step: 10 frames make the 0.5 s first delay and
// 40 frames the 2 s rest. Changing it means recounting them.
constexpr float kFrame = 0.05f;

// A modal manager holding the traits modal's template, whose scale curve rises from 1 to 2 over
// the pulse; and a hero that is a bird and a mammal, a techy, with no kind-three others.
class TraitsInfoModalTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ModalManager::ResetForTests();
        Object* holder = Object::Create("Modals");
        // The manager is added while its holder is inactive, and the holder is activated only
        // after the parent, overlay and template are set, so activation finds them in place.
        holder->SetActive(false);
        modals = holder->AddComponent<ModalManager>();
        modals->ModalParent = Object::Create("Modal parent")->transform();
        modals->ModalOverlayBackground = MakeModalOverlay();
        modals->TraitsInfoModalTemplate = Template();
        holder->SetActive(true);

        hero = Object::Create("Hero")->AddComponent<PlayableChar>();
        hero->TraitOne = CharTraits::TypeOne::Hero;
        // The second kind is a set of bits: 4 | 16 = 20 carries two traits in one value, so this
        // hero has four traits in all.
        hero->TraitTwo = static_cast<CharTraits::TypeTwo>(4 | 16);  // bird and mammal
        hero->TraitThree = static_cast<CharTraits::TypeThree>(16);  // techy
    }
    void TearDown() override {
        ModalManager::ResetForTests();
        EngineFixture::TearDown();
    }

    static TraitsInfoModal* Template() {
        Object* root = Object::CreateTemplate("Traits");
        auto* modal = root->AddComponent<TraitsInfoModal>();
        // Linear from (0, 1) to (1, 2): the scale is 1 + t, where t is the fraction of the pulse
        // that has passed.
        modal->ScaleAnimCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
        // Four separate instances let the tests tell by comparison which material an icon or text
        // was given.
        modal->SelectedFontMaterial = std::make_shared<engine::Material>("Font/Selected");
        modal->DeselectedFontMaterial = std::make_shared<engine::Material>("Font/Deselected");
        modal->SelectedIconMaterial = std::make_shared<engine::Material>("Icon/Selected");
        modal->DeselectedIconMaterial = std::make_shared<engine::Material>("Icon/Deselected");
        const auto icon = [&](const char* name) {
            Object* o = Object::Create(name, root->transform());
            o->AddComponent<engine::RectTransform>();
            return o->AddComponent<engine::Image>();
        };
        const auto text = [&](const char* name) {
            Object* o = Object::Create(name, root->transform());
            o->AddComponent<engine::RectTransform>();
            return o->AddComponent<engine::Text>();
        };
        // Each pair holds the addresses of two modal fields, so the loop body fills the fields
        // themselves. Icons and texts are created in turn under the root, so counting pairs from
        // 0, the icon of pair n is child 2n of the template: bird is pair 4, child 8.
        for (auto [i, t] : std::vector<std::pair<engine::ObjRef<engine::Image>*, engine::ObjRef<engine::Text>*>>{
                 {&modal->HeroIcon, &modal->HeroText}, {&modal->VillainIcon, &modal->VillainText},
                 {&modal->AmphibianIcon, &modal->AmphibianText}, {&modal->AquaticIcon, &modal->AquaticText},
                 {&modal->BirdIcon, &modal->BirdText}, {&modal->InsectIcon, &modal->InsectText},
                 {&modal->MammalIcon, &modal->MammalText}, {&modal->ReptileIcon, &modal->ReptileText},
                 {&modal->AthleteIcon, &modal->AthleteText}, {&modal->DrifterIcon, &modal->DrifterText},
                 {&modal->EntertainerIcon, &modal->EntertainerText}, {&modal->NewOrderIcon, &modal->NewOrderText},
                 {&modal->TechyIcon, &modal->TechyText}, {&modal->CivilianIcon, &modal->CivilianText}}) {
            *i = icon("Icon");
            *t = text("Text");
        }
        return modal;
    }
    // Gives the modal opened last, or null when none is open or it is of another type, so callers
    // assert on the result before using it.
    TraitsInfoModal* Spawn(const PlayableChar* character) {
        modals->SpawnTraitsInfoModal(character);
        return modals->OpenModals().empty() ? nullptr
                                            : dynamic_cast<TraitsInfoModal*>(modals->OpenModals().back().Modal.Get());
    }

    ModalManager* modals = nullptr;
    PlayableChar* hero = nullptr;
};

TEST_F(TraitsInfoModalTest, HighlightsTheCharactersTraitsAndLeavesTheRestDeselected) {
    TraitsInfoModal* modal = Spawn(hero);
    ASSERT_NE(modal, nullptr);
    struct Entry {
        engine::Image* icon;
        engine::Text* text;
        bool selected;
    };
    const Entry entries[] = {
        {modal->HeroIcon.Get(), modal->HeroText.Get(), true},
        {modal->VillainIcon.Get(), modal->VillainText.Get(), false},
        {modal->AquaticIcon.Get(), modal->AquaticText.Get(), false},
        {modal->BirdIcon.Get(), modal->BirdText.Get(), true},
        {modal->MammalIcon.Get(), modal->MammalText.Get(), true},
        {modal->ReptileIcon.Get(), modal->ReptileText.Get(), false},
        {modal->NewOrderIcon.Get(), modal->NewOrderText.Get(), false},
        {modal->TechyIcon.Get(), modal->TechyText.Get(), true},
        {modal->CivilianIcon.Get(), modal->CivilianText.Get(), false},
    };
    for (const Entry& e : entries) {
        // The icons share one name, so a failing entry is identified by its sibling index.
        SCOPED_TRACE(e.icon->transform()->GetSiblingIndex());
        EXPECT_EQ(e.icon->material, e.selected ? modal->SelectedIconMaterial : modal->DeselectedIconMaterial);
        EXPECT_EQ(e.text->fontMaterial, e.selected ? modal->SelectedFontMaterial : modal->DeselectedFontMaterial);
    }
    // Each selected trait pulses its icon, then its text 0.1 s later; the kinds start 0.5 s apart.
    std::vector<float> delays;
    for (const auto& anim : modal->Anims()) delays.push_back(anim.fDelay);
    // Hero comes first at 0.5 and 0.6, bird and mammal run together at 1.0 and 1.1, and techy
    // follows at 1.5 and 1.6. No frame has been pumped since the spawn, so these are the full
    // starting delays.
    const std::vector<float> expected{0.5f, 0.6f, 1.0f, 1.1f, 1.0f, 1.1f, 1.5f, 1.6f};
    ASSERT_EQ(delays.size(), expected.size());
    for (size_t i = 0; i < delays.size(); ++i) EXPECT_NEAR(delays[i], expected[i], 1e-5f) << i;
}

TEST_F(TraitsInfoModalTest, WithoutTraitsNothingPulses) {
    hero->TraitOne = CharTraits::TypeOne::None;
    hero->TraitTwo = CharTraits::TypeTwo::None;
    hero->TraitThree = static_cast<CharTraits::TypeThree>(0);
    TraitsInfoModal* modal = Spawn(hero);
    ASSERT_NE(modal, nullptr);
    EXPECT_TRUE(modal->Anims().empty());
    EXPECT_EQ(modal->HeroIcon->material, modal->DeselectedIconMaterial);
}

TEST_F(TraitsInfoModalTest, APulseRunsAlongTheCurveThenRestsAndRepeats) {
    TraitsInfoModal* modal = Spawn(hero);
    ASSERT_NE(modal, nullptr);
    engine::Transform* heroIcon = modal->HeroIcon->transform();
    const auto scale = [&] { return heroIcon->localScale.x; };

    engine::Engine::PumpFrames(10, kFrame);  // the initial delay (0.5 s)
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    engine::Engine::PumpFrames(8, kFrame);  // 0.35 s into the 0.75 s pulse
    // 0.35 / 0.75 is about 0.47 of the pulse, which the curve turns into a scale of about 1.47.
    EXPECT_GT(scale(), 1.3f);
    EXPECT_LT(scale(), 1.6f);
    EXPECT_FLOAT_EQ(heroIcon->localScale.z, 1.0f);
    engine::Engine::PumpFrames(8, kFrame);  // the pulse has ended at the curve's end
    EXPECT_FLOAT_EQ(scale(), 2.0f);
    // The field that held the first delay now counts down the rest; the bound leaves room for a
    // few frames already taken off the 2 s.
    EXPECT_GT(modal->Anims()[0].fDelay, 1.8f) << "it rests 2 s before the next pulse";
    // 36 frames are 1.8 s, short of the rest. The next 5 bring the total to 2.05 s, so the new
    // pulse is then still close to the curve's start at 1.
    engine::Engine::PumpFrames(36, kFrame);
    EXPECT_FLOAT_EQ(scale(), 2.0f) << "still resting";
    engine::Engine::PumpFrames(5, kFrame);  // after the rest the curve starts again
    EXPECT_LT(scale(), 1.2f);
}

}  // namespace
