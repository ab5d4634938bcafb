/*
 * Builds UI widgets out of live engine objects, feeds them game data and checks the texts,
 * sprites, colours and active flags that come out. Several widgets read global state such as the
 * wallet, the user id and App's static members, so the shared fixture resets those after each
 * test. References are wired by hand, and a widget that shows its data on becoming active is kept
 * inactive until its wiring is done. Tests step frames themselves with Engine::Tick, which is when
 * end-of-frame work happens. The tooltip fixture at the end adds an App, an event system and a
 * tooltip template to the same base.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/loop/Engine.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/BorderColor.h"
#include "game/ui/BorderFrame.h"
#include "game/ui/ContentSizeFitterWithMax.h"
#include "game/ui/CurrencyToSpriteMapper.h"
#include "game/ui/CurrencyUI.h"
#include "game/ui/DKButton.h"
#include "game/ui/EnumToSpriteMapper.h"
#include "game/ui/InfoTooltip.h"
#include "game/ui/InfoTooltipView.h"
#include "game/ui/PlayerInfo.h"
#include "game/ui/ProfileAvatar.h"
#include "game/ui/ProgressBar2D.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Object;
using engine::SpritePtr;

// Every sprite gets the same rectangle, so tests tell sprites apart by the returned pointer or by
// name.
SpritePtr MakeSprite(const char* name) { return engine::Sprite::Create(name, {0, 0, 8, 8}); }

// Without a parent the label is created at the root. The caller gets the text component and
// reaches its object through gameObject().
engine::Text* Label(const char* name, Object* parent = nullptr) {
    return Object::Create(name, parent ? parent->transform() : nullptr)->AddComponent<engine::Text>();
}

class InfoWidgets : public GameServerFixture {
protected:
    // These statics outlive the objects of a test, so anything left in them would show up in the
    // next one. The server fixture is taken down last, after the game state has been reset.
    void TearDown() override {
        PlayerInfo::ResetForTests();
        InfoTooltip::ResetForTests();
        App::InfoTooltip.Reset();
        // An ASSERT that stops a test while a tooltip is open leaves this flag and the callback
        // below set, so they are cleared here and not by the test.
        App::InfoTooltipVisible = false;
        App::RemoveTooltip = nullptr;
        App::Instance.Reset();
        Wallet::ResetForTests();
        GameServerFixture::TearDown();
    }
};

TEST_F(InfoWidgets, CurrencySpritesComeFromTheFirstMatchingEntryOrWarn) {
    CurrencyToSpriteMapper mapper;
    const SpritePtr gold = MakeSprite("gold");
    const SpritePtr key = MakeSprite("key");
    // Gold is listed twice on purpose: a lookup that let the later entry win would return the
    // other sprite.
    mapper.Mappings = {{protos::GOLD_CURRENCY, gold}, {protos::GOLD_CURRENCY, MakeSprite("later gold")}};
    mapper.KeyMappings = {{protos::BASIC_GACHA_CURRENCY, key}};
    // Capturing starts before the successful lookups, so the empty list below proves that a hit
    // logs nothing.
    LogCapture log;
    EXPECT_EQ(mapper.GetSpriteFromCurrency(protos::GOLD_CURRENCY), gold);
    EXPECT_EQ(mapper.GetKeySpriteFromCurrency(protos::BASIC_GACHA_CURRENCY), key);
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_EQ(mapper.GetSpriteFromCurrency(protos::ENERGY_CURRENCY), nullptr);
    // Gold has an entry in Mappings but none in KeyMappings, so this miss shows that the two
    // tables are searched separately.
    EXPECT_EQ(mapper.GetKeySpriteFromCurrency(protos::GOLD_CURRENCY), nullptr);
    // The whole list is compared: one warning for each miss, in call order, and nothing else.
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"Couldn't find sprite mapped to currency EnergyCurrency",
                                                        "Couldn't find key sprite mapped to currency GoldCurrency"}));
}

TEST_F(InfoWidgets, TraitSpritesByValueAndByFlagsInAscendingOrder) {
    EnumToSpriteMapper mapper;
    const SpritePtr none = MakeSprite("none"), bird = MakeSprite("bird"), mammal = MakeSprite("mammal");
    // The entries are out of numeric order, so the ascending result below cannot simply be the
    // order of this list.
    mapper.TraitTwos = {{CharTraits::TypeTwo::Mammal, mammal}, {CharTraits::TypeTwo::None, none},
                        {CharTraits::TypeTwo::Bird, bird}};
    // TypeOne has no entry for None, so the None lookup at the end can only be answered by the
    // sprite mapped under TypeTwo.
    mapper.TraitOnes = {{CharTraits::TypeOne::Hero, MakeSprite("hero")}};
    mapper.Initialize();
    EXPECT_EQ(mapper.GetSpriteFromEnum(CharTraits::TypeTwo::Bird), bird);
    const auto flags = static_cast<CharTraits::TypeTwo>(16 | 4 | 1);  // mammal, bird, amphibian (unmapped)
    // The value is 21. The result starts with the None sprite although no bit stands for it, then
    // come 4 (bird) and 16 (mammal). The bit 1 has no sprite and is left out, with no null in its
    // place.
    EXPECT_EQ(mapper.GetSpritesFromFlaggedEnum(flags), (std::vector<SpritePtr>{none, bird, mammal}));
    // Names are the keys: the zero value "None" of any kind finds the one mapped sprite.
    EXPECT_EQ(mapper.GetSpritesFromFlaggedEnum(CharTraits::TypeOne::None), std::vector<SpritePtr>{none});
}

TEST_F(InfoWidgets, TheCurrencyCounterShowsEnergyAgainstItsCapAndFollowsTheWallet) {
    App::EnergyConfig.CampaignEnergyCap = 30;
    Wallet::UpdateValueFromServer(protos::ENERGY_CURRENCY, 12);
    Wallet::UpdateValueFromServer(protos::GOLD_CURRENCY, 1500);
    // Type and Currency must be set before the object becomes active, because the counter fills
    // its label at that moment.
    const auto counter = [](protos::ProtoCurrencyType type) {
        Object* o = Object::Create("Counter");
        o->SetActive(false);
        auto* ui = o->AddComponent<CurrencyUI>();
        ui->Type = type;
        ui->Currency = Label("Amount", o);
        o->SetActive(true);  // the server is ready: it shows at once
        return ui;
    };
    CurrencyUI* energy = counter(protos::ENERGY_CURRENCY);
    CurrencyUI* gold = counter(protos::GOLD_CURRENCY);
    EXPECT_EQ(energy->Currency->text, "12/30");
    EXPECT_EQ(gold->Currency->text, "1500");

    // The wallet is changed first and the counters are told afterwards, so the label is checked
    // once both steps are done: 1500 becomes 20.
    Wallet::UpdateValueFromServer(protos::GOLD_CURRENCY, 20);
    CurrencyManager::UpdateCurrency();
    EXPECT_EQ(gold->Currency->text, "20");
    // Immediate destruction matters here: the next update runs in the same frame, with the gold
    // counter already gone and the energy counter still listening.
    engine::DestroyImmediate(gold->gameObject());
    CurrencyManager::UpdateCurrency();  // a destroyed counter is no longer called
    EXPECT_EQ(energy->Currency->text, "12/30");
}

TEST_F(InfoWidgets, TheAvatarShowsTheShardIconAtItsRosterPositionAndADefaultOutsideIt) {
    auto* roster = Object::Create("Roster")->AddComponent<PlayerManager>();
    std::vector<SpritePtr> icons;
    for (const char* name : {"first", "second", "third"}) {
        auto base = std::make_shared<CharBaseData>();
        base->ShardIcon = MakeSprite(name);
        // Icons are kept in roster order, so icons[n] is the picture expected for the number n.
        icons.push_back(base->ShardIcon);
        roster->chars.push_back(std::make_shared<CharData>(base));
    }
    Object* o = Object::Create("Avatar");
    auto* avatar = o->AddComponent<ProfileAvatar>();
    avatar->ProfilePictureImage = Object::Create("Picture", o->transform())->AddComponent<engine::Image>();
    Object* b = Object::Create("Button", o->transform());
    b->AddComponent<engine::Image>();
    avatar->button = b->AddComponent<DKButton>();
    // Starts switched off so that the check after Init with a callback proves that Init turned it
    // on.
    avatar->button->Interactable = false;

    avatar->Init(2);
    EXPECT_EQ(avatar->ProfilePictureImage->sprite, icons[2]);
    // The number comes from the server: one outside the roster shows the first picture.
    for (int32_t outside : {3, -1, 1 << 30}) {
        // A new capture in each round makes the count below mean one warning per bad number, not a
        // running total.
        LogCapture log;
        avatar->Init(outside);
        EXPECT_EQ(avatar->ProfilePictureImage->sprite, icons[0]) << outside;
        EXPECT_EQ(log.Warnings().size(), 1u) << outside;
    }

    std::vector<int32_t> chosen;
    avatar->Init(1, [&](int32_t n) { chosen.push_back(n); });
    EXPECT_TRUE(avatar->button->Interactable);
    // If the first callback were still bound, the click would give 1 and 10. The expected list
    // holds only 10, which is 1 * 10 from the newer one.
    avatar->Init(1, [&](int32_t n) { chosen.push_back(n * 10); });  // bound once, the newest callback
    auto* input = Object::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::Engine::Tick(0.0f);
    input->Click(b);
    EXPECT_EQ(chosen, std::vector<int32_t>{10});

    // Locking darkens the picture through its tint and leaves the sprite alone; unlocking puts
    // back white, which is no tint.
    avatar->Lock(true);
    EXPECT_EQ(avatar->ProfilePictureImage->color, engine::Color(0.25f, 0.25f, 0.25f, 1.0f));
    avatar->Lock(false);
    EXPECT_EQ(avatar->ProfilePictureImage->color, engine::Color::white);
    // The level label is assigned only now, so the Init and Lock calls above ran without one.
    avatar->LevelText = Label("Level", o);
    avatar->ShowLevel(true, 12345);
    EXPECT_EQ(avatar->LevelText->text, "12,345");
}

TEST_F(InfoWidgets, ThePlayerLabelShowsTheUserAndTheClientVersion) {
    // The user is set before the label's object exists, so the widget has to pick up a value that
    // is already there.
    PlayerInfo::SetUser("ab12");
    Object* o = Object::Create("Info");
    o->SetActive(false);
    auto* info = o->AddComponent<PlayerInfo>();
    info->userText = Label("User", o);
    info->versionText = Label("Version", o);
    o->SetActive(true);
    engine::Engine::Tick(0.0f);
    EXPECT_EQ(info->userText->text, "ab12");
    // The test sets no version itself, so this text has to match the client version in force while
    // the tests run.
    EXPECT_EQ(info->versionText->text, "3.0");
    engine::DestroyImmediate(o);
    // Destroying the object must also clear the static Instance, or it would refer to a widget
    // that is gone.
    EXPECT_FALSE(PlayerInfo::Instance);
}

TEST_F(InfoWidgets, APlainBarFillsUpToItsMaximumWithItsLabel) {
    Object* o = Object::Create("Bar");
    auto* bar = o->AddComponent<ProgressBar2D>();
    EXPECT_FALSE(o->activeSelf());  // hidden until shown
    bar->FillImage = Object::Create("Fill", o->transform())->AddComponent<engine::Image>();
    bar->ProgressText = Label("Label", o);
    // 2.5 of 10 fills a quarter, and the label drops needless decimals: "10", not "10.0".
    bar->Init(2.5f, 10.0f, true);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_FLOAT_EQ(bar->FillImage->fillAmount(), 0.25f);
    EXPECT_EQ(bar->ProgressText->text, "2.5 / 10");
    // 40 of 10 would be a fill of 4, so the amount is held at 1. The maximum from Init still
    // applies.
    bar->SetVal(40.0f);
    EXPECT_FLOAT_EQ(bar->FillImage->fillAmount(), 1.0f);
    bar->Init(1.0f, 0.0f, false);  // no maximum: full, never a division by zero
    EXPECT_FLOAT_EQ(bar->FillImage->fillAmount(), 1.0f);
    // The last argument of Init was false, which hides the label's whole object and not just its
    // text.
    EXPECT_FALSE(bar->ProgressText->gameObject()->activeSelf());
}

TEST_F(InfoWidgets, TheBorderFrameColoursItsPartsAndSharesOneBlackAndWhiteMaterial) {
    Object* o = Object::Create("Frame");
    auto* frame = o->AddComponent<BorderFrame>();
    const auto part = [&](const char* name) { return Object::Create(name, o->transform())->AddComponent<engine::Image>(); };
    frame->IconImage = part("Icon");
    frame->LightEdge = part("Light");
    frame->DarkEdge = part("Dark");
    frame->InnerShadow = part("Shadow");
    // The frame holds the shadow's image and its transform as two references, so both need wiring;
    // the scale checks below read the transform.
    frame->InnerShadowTransform = frame->InnerShadow->transform();
    frame->Gradient = part("Gradient");
    frame->GoldBorder = Object::Create("Gold", o->transform());
    frame->GoldBorderText = Label("GoldNumber", o);
    BorderColor colours;
    colours.LightEdgeColor = engine::Color::red;
    colours.GradientSprite = MakeSprite("gradient");
    colours.ShowGoldBorder = true;
    colours.GoldBorderNumber = 3;

    // The last argument chooses the look: false gives black and white at half brightness with a
    // shrunken inner shadow, true gives full colour and full size.
    frame->Initialize(colours, MakeSprite("icon"), false);
    EXPECT_EQ(frame->LightEdge->color, engine::Color::red);
    EXPECT_EQ(frame->Gradient->sprite, colours.GradientSprite);
    EXPECT_EQ(frame->IconImage->spriteName(), "icon");
    const auto material = frame->IconImage->material;
    ASSERT_TRUE(material);
    EXPECT_FLOAT_EQ(material->GetFloat(engine::Shader::PropertyToID("_BW")), 1.0f);
    EXPECT_FLOAT_EQ(material->GetFloat(engine::Shader::PropertyToID("_Brightness")), 0.5f);
    // Compares the material pointers, so an equal copy on the dark edge would not pass.
    EXPECT_EQ(frame->DarkEdge->material, material);
    EXPECT_TRUE(frame->GoldBorder->activeSelf());
    EXPECT_EQ(frame->GoldBorderText->text, "3");
    // 0.875 is 7/8, which a float holds exactly, so plain equality is enough here.
    EXPECT_EQ(frame->InnerShadowTransform->localScale, (engine::Vector3{0.875f, 0.875f, 0.0f}));

    colours.ShowGoldBorder = false;
    // The same frame is initialized again, so each setting from the first call has to be undone:
    // the effect, the gold border and the shadow scale.
    frame->Initialize(colours, MakeSprite("icon"), true);
    EXPECT_FLOAT_EQ(frame->IconImage->material->GetFloat(engine::Shader::PropertyToID("_BW")), 0.0f);
    EXPECT_FALSE(frame->GoldBorder->activeSelf());
    EXPECT_EQ(frame->InnerShadowTransform->localScale, (engine::Vector3{1.0f, 1.0f, 1.0f}));
}

// A tooltip template, two triggers and the shell's UI input.
class TooltipTest : public InfoWidgets {
protected:
    void SetUp() override {
        InfoWidgets::SetUp();
        Object* shell = Object::Create("App");
        // The App object is never activated in this fixture; Instance and UIEventSystem are
        // assigned by hand instead.
        shell->SetActive(false);
        App::Instance = shell->AddComponent<App>();
        App::Instance->UIEventSystem = Object::Create("EventSystem")->AddComponent<engine::EventSystem>();

        // This object is only the pattern. A shown tooltip is looked up beneath the trigger that
        // opened it.
        Object* t = Object::CreateTemplate("Tooltip");
        t->AddComponent<engine::RectTransform>();
        auto* view = t->AddComponent<InfoTooltipView>();
        view->InfoText = Label("Text", t);
        view->TextContentSizeFitter = t->AddComponent<ContentSizeFitterWithMax>();
        view->AppendixText = "!";
        App::InfoTooltip = view;
        first = Trigger("First");
        second = Trigger("Second");
    }

    InfoTooltip* Trigger(const char* name) {
        Object* o = Object::Create(name);
        o->AddComponent<engine::RectTransform>();
        o->AddComponent<engine::Image>();
        auto* trigger = o->AddComponent<InfoTooltip>();
        // The bar marks a line break. With the view's appendix, "First line|second line" is shown
        // as "First line\nsecond line!".
        trigger->TextToDisplay = std::string(name) + " line|second line";
        trigger->Position = InfoTooltip::ToolTipPos::Left;
        trigger->AdditonalOffset = {4.0f, -2.0f};
        trigger->WidthSize = InfoTooltip::ToolTipWidthSize::Large;
        return trigger;
    }
    // Gives null when the trigger has no tooltip beneath it, which is how the test sees which
    // trigger opened one.
    static InfoTooltipView* ViewUnder(InfoTooltip* trigger) {
        return trigger->gameObject()->GetComponentInChildren<InfoTooltipView>();
    }

    InfoTooltip* first = nullptr;
    InfoTooltip* second = nullptr;
};

TEST_F(TooltipTest, ATapOpensOneTooltipThatBlocksInputUntilTheNextTouchEnds) {
    engine::Engine::Tick(0.0f);
    App::Instance->UIEventSystem->Click(first->gameObject());
    App::Instance->UIEventSystem->Click(second->gameObject());  // same frame: opens nothing
    InfoTooltipView* view = ViewUnder(first);
    ASSERT_TRUE(view);
    EXPECT_EQ(ViewUnder(second), nullptr);
    EXPECT_EQ(view->InfoText->text, "First line\nsecond line!");
    EXPECT_FLOAT_EQ(view->TextContentSizeFitter->MaxWidth, view->LargeWidth);
    auto* rt = view->GetComponent<engine::RectTransform>();
    // Left placement: the anchor is the middle of the trigger's left edge and the pivot the middle
    // of the tooltip's right edge, so the two edges meet. The offset then moves the tooltip 4 to
    // the right and 2 down.
    EXPECT_EQ(rt->anchorMin(), (engine::Vector2{0.0f, 0.5f}));
    EXPECT_EQ(rt->pivot(), (engine::Vector2{1.0f, 0.5f}));
    EXPECT_EQ(rt->anchoredPosition(), (engine::Vector2{4.0f, -2.0f}));
    EXPECT_EQ(InfoTooltipView::ActiveInfoTooltip.Get(), view);

    engine::Engine::Tick(0.0f);  // the end of the frame: the tooltip holds the screen
    EXPECT_TRUE(App::InfoTooltipVisible);
    EXPECT_FALSE(App::Instance->UIEventSystem->enabled());
    // Called directly because the event system is off by now: the refusal has to come from the
    // trigger itself, not from blocked input.
    second->SpawnInfoTooltip();  // a later tap while it shows opens nothing either
    EXPECT_EQ(ViewUnder(second), nullptr);

    ASSERT_TRUE(App::RemoveTooltip);
    App::RemoveTooltip();  // no scale-out animation: it goes at the end of the frame
    engine::Engine::Tick(0.0f);
    EXPECT_EQ(ViewUnder(first), nullptr);
    EXPECT_FALSE(App::InfoTooltipVisible);
    EXPECT_TRUE(App::Instance->UIEventSystem->enabled());
    // The callback is cleared along with the tooltip, so it cannot be run again for one that is
    // gone.
    EXPECT_FALSE(App::RemoveTooltip);
}

}  // namespace
