/*
 * Drives the vault screen from the tap on a store view, through a pull and its reward
 * presentation, to the reward modal or the finder. A typical test sets a wallet balance, taps the
 * view, presses a pull button, answers the recorded purchase request by hand and steps frames
 * until the state it checks is reached. The gap between request and reply is therefore as long as
 * the test makes it, which is how the waiting phase can be examined. The presentation flag, the
 * currency config and the game state are static, so the fixture resets them around each test.
 */
#include "game/ui/GachaMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/Consts.h"
#include "game/mission/CurrencyConfig.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/ShaderProps.h"
#include "game/ui/DKButton.h"
#include "game/ui/FinderMenu.h"
#include "game/ui/GachaSlotUI.h"
#include "game/ui/RewardDataView.h"
#include "game/ui/RewardModal.h"
#include "game/ui/RewardScrollView.h"
#include "game/ui/StoreMenu.h"
#include "protobuf/store.pb.h"
#include "protobuf/wallet.pb.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/HomeScreen.h"
#include "tests/support/LocalizedLabel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ModalOverlay.h"

namespace {

using engine::Object;

// Seconds per stepped frame: 20 frames make one second. Frame counts in the tests and helpers
// depend on it, so changing it changes the time each of them covers.
constexpr float kFrame = 0.05f;
// Serves both as the vault's cost and as the configured unlock amount, so the two agree. A balance
// of 95 is nine whole keys with 5 fragments over.
constexpr int32_t kFragmentsPerKey = 10;
// The intensity the glow material is given at the start, and the value the glow must be back at
// once a reward has been presented.
constexpr float kMaxGlow = 2.0f;

// The meaning of subType depends on type: with type 0 it is a currency, as in Gold. The
// presentation test passes type 1 to get a reward whose kind the vault has no name for.
protos::ProtoReward Reward(int32_t type, int32_t subType, int64_t quantity, protos::ProtoRewardRarity rarity) {
    protos::ProtoReward reward;
    reward.set_reward_type(type);
    reward.set_reward_sub_type(subType);
    reward.set_quantity(quantity);
    reward.set_rarity(rarity);
    return reward;
}
protos::ProtoReward Gold(int64_t quantity, protos::ProtoRewardRarity rarity = protos::Common) {
    return Reward(0, protos::GOLD_CURRENCY, quantity, rarity);
}

// The place is relative to the parent and defaults to its origin. The expected positions in the
// tests are these same local coordinates.
Object* Child(const char* name, Object* parent, engine::Vector3 place = {}) {
    Object* o = Object::Create(name, parent->transform());
    o->transform()->localPosition = place;
    return o;
}
DKButton* Button(const char* name, Object* parent) {
    Object* o = Child(name, parent);
    o->AddComponent<engine::Image>();
    return o->AddComponent<DKButton>();
}
// A label's key sits on the localized component and its colour on the text component of the same
// object, so colour and fade checks go through here.
engine::Text* Text(const engine::ObjRef<Orvane::Localization::LocalizedText>& label) {
    return label->GetComponent<engine::Text>();
}

// The vault screen as the designer lays it out: the buttons slide down, the doors apart, the
// reward rises from half size; the glow's material starts at intensity 2.
GachaMenu* MakeVault() {
    Object* screen = Object::Create("Vault");
    // The screen stays inactive while it is being wired and is activated at the end, so it does
    // not become active with references still unset.
    screen->SetActive(false);
    auto* vault = screen->AddComponent<GachaMenu>();
    vault->TitleText = MakeLocalizedLabel("Title", screen->transform());
    vault->ButtonsContainer = Child("Buttons", screen, {0, -500, 0})->transform();
    vault->ButtonsTarget = Child("Buttons target", screen, {0, -900, 0})->transform();
    vault->TopDoor = Child("Top door", screen, {0, 200, 0})->AddComponent<engine::Image>();
    vault->TopDoorTarget = Child("Top target", screen, {0, 800, 0})->transform();
    vault->BottomDoor = Child("Bottom door", screen, {0, -200, 0})->AddComponent<engine::Image>();
    vault->BottomDoorTarget = Child("Bottom target", screen, {0, -800, 0})->transform();
    vault->DoorFrame = Child("Frame", screen)->AddComponent<engine::Image>();
    // The door images themselves start without a sprite. Finding "basic top" on the top door after
    // a tap therefore shows that opening the vault applied this set.
    vault->BasicDoors = {engine::Sprite::Create("basic frame", {}), engine::Sprite::Create("basic top", {}),
                         engine::Sprite::Create("basic bottom", {})};
    // The glow starts out visible and with its own material. The set-up test relies on both: the
    // vault has to hide the object yet keep a material on it.
    vault->Glow = Child("Glow", screen)->AddComponent<engine::Image>();
    vault->Glow->material = std::make_shared<engine::Material>("Glow");
    vault->Glow->material->SetFloat(ShaderProps::Intensity, kMaxGlow);
    Object* item = Child("Reward", screen);
    auto* view = item->AddComponent<RewardDataView>();
    view->Quantity = Child("Qty", item)->AddComponent<engine::Text>();
    view->Button = Button("Item button", item);
    vault->RewardView = view;
    vault->RewardTrans = item->transform();
    vault->RewardFadeGroup = item->AddComponent<engine::CanvasGroup>();
    Object* start = Child("Reward start", screen, {0, -100, 0});
    start->transform()->localScale = {0.5f, 0.5f, 0.5f};
    vault->RewardStartTrans = start->transform();
    vault->RewardEndTrans = Child("Reward end", screen, {0, 100, 0})->transform();
    vault->RarityText = MakeLocalizedLabel("Rarity", screen->transform());
    vault->DescriptionText = MakeLocalizedLabel("Description", screen->transform());
    // The resting place of the description. Once a reward is presented the label must be back at
    // exactly this height.
    vault->DescriptionText->transform()->localPosition = {0, -300, 0};
    vault->TapText = MakeLocalizedLabel("Tap", screen->transform());
    vault->OneButton = Button("One", vault->ButtonsContainer->gameObject());
    vault->XButton = Button("X", vault->ButtonsContainer->gameObject());
    vault->OneButtonTopText = MakeLocalizedLabel("One top", vault->OneButton->transform());
    vault->OneButtonBottomText = MakeLocalizedLabel("One bottom", vault->OneButton->transform());
    vault->XButtonTopText = MakeLocalizedLabel("X top", vault->XButton->transform());
    vault->XButtonBottomText = MakeLocalizedLabel("X bottom", vault->XButton->transform());
    vault->FullScreenButton = Button("Tap area", screen);
    vault->SkipButton = Button("Skip", screen);
    vault->SkipButtonRestTrans = Child("Skip rest", screen, {300, 900, 0})->transform();
    vault->LeftShadow = Child("Left shadow", screen)->AddComponent<engine::Image>();
    vault->RightShadow = Child("Right shadow", screen)->AddComponent<engine::Image>();
    // Just the right shadow gets a material. The left one is left empty on purpose, so the set-up
    // test can tell that the vault made both use the same material, and that one alpha value then
    // covers both sides.
    vault->RightShadow->material = std::make_shared<engine::Material>("Shadow");
    screen->SetActive(true);
    return vault;
}

// A reward modal template: a reward list with a designer item and a title.
RewardModal* RewardModalTemplate() {
    Object* o = Object::CreateTemplate("Reward modal");
    auto* modal = o->AddComponent<RewardModal>();
    modal->TitleText = MakeLocalizedLabel("Title", o->transform());
    Object* list = Child("List", o);
    modal->Rewards = list->AddComponent<RewardScrollView>();
    modal->Rewards->RewardContainer = Child("Container", list)->AddComponent<engine::RectTransform>();
    Object* item = Object::CreateTemplate("Item");
    auto* view = item->AddComponent<RewardDataView>();
    view->Quantity = Child("Qty", item)->AddComponent<engine::Text>();
    modal->Rewards->RewardItemTemplate = view;
    return modal;
}

// The main menu with its store screen (only its purchase flow is used), the finder, a modal
// manager with the reward modal, the vault screen, and the basic vault key of ten fragments. The
// store's vault view costs one key, or 50 gems as its fallback when the case has one.
class GachaMenuTest : public MetaFixture {
protected:
    // Statics are reset before anything is built, so state left by an earlier test cannot leak in.
    // The modal holder, like the vault screen, is activated after its references are set. The
    // vault must be assigned to the menu before the frame is pumped, because that frame is what
    // prepares it; tests would otherwise start with bAwakeInitDone false.
    void SetUp() override {
        MetaFixture::SetUp();
        ModalManager::ResetForTests();
        GachaMenu::ResetForTests();
        Object* holder = Object::Create("Modals");
        holder->SetActive(false);
        modals = holder->AddComponent<ModalManager>();
        modals->ModalParent = Object::Create("Modal parent")->transform();
        modals->ModalOverlayBackground = MakeModalOverlay();
        modals->RewardModalTemplate = RewardModalTemplate();
        holder->SetActive(true);
        home.emplace();
        App::SetGameState(App::GameState::MainMenu);
        // Hidden, so it fetches no store of its own.
        Object* store = Object::Create("Store");
        store->SetActive(false);
        home->menu->StoreMenu = store->AddComponent<StoreMenu>();
        home->menu->FinderMenu = Object::Create("Finder")->AddComponent<FinderMenu>();
        vault = MakeVault();
        home->menu->GachaMenu = vault;
        engine::Engine::PumpFrames(1, kFrame);  // the home screen's first frame prepares the vault

        auto config = std::make_shared<CurrencyConfig>();
        auto key = std::make_shared<GachaCurrency>();
        key->Identifier = protos::BASIC_GACHA_CURRENCY;
        key->AmountNeededForUnlock = kFragmentsPerKey;
        config->Currencies.push_back(key);
        App::CurrencyConfig = config;
    }
    // Static state is cleared first, then the home screen goes, and the base fixture is torn down
    // last because the rest was built on top of it.
    void TearDown() override {
        App::CurrencyConfig.reset();
        App::SetGameState(App::GameState::TermsOfService);
        GachaMenu::ResetForTests();
        ModalManager::ResetForTests();
        home.reset();
        MetaFixture::TearDown();
    }

    // The store's view of the vault with that balance, tapped.
    GachaSlotUI* TapVaultView(int64_t fragments, std::optional<int64_t> fallbackGems = {}, int64_t gems = 0) {
        // Balances are set before the view is initialized and tapped, since they decide where the
        // tap leads. With 10 fragments or more the vault opens; with 7 and a fallback of 50 gems
        // out of 150 it opens too; with 7 and no fallback an out-of-keys prompt appears instead. A
        // caller that needs the vault open should check TopMenu, as the tap reports nothing.
        Wallet::UpdateValueFromServer(protos::BASIC_GACHA_CURRENCY, fragments);
        Wallet::UpdateValueFromServer(protos::GEM_CURRENCY, gems);
        auto slot = std::make_shared<protos::ProtoSlotData>();
        slot->set_slot_type(protos::GachaSlot);
        slot->mutable_cost()->set_reward_sub_type(protos::BASIC_GACHA_CURRENCY);
        slot->mutable_cost()->set_quantity(kFragmentsPerKey);
        if (fallbackGems) {
            slot->mutable_fallback_cost()->set_reward_sub_type(protos::GEM_CURRENCY);
            slot->mutable_fallback_cost()->set_quantity(*fallbackGems);
        }
        auto* view = Object::Create("Vault view")->AddComponent<GachaSlotUI>();
        view->BasicInfo.GachaType = protos::BASIC_GACHA_CURRENCY;
        view->BasicInfo.VaultName = "Basic Vault";
        view->BasicInfo.OutOfKeysTitle = "Out of keys";
        view->Initialize({2, 0, slot});
        view->OnPurchaseClicked();
        return view;
    }
    // Opens the vault screen with that many whole keys and pulls with the one or the multi button.
    void Pull(int32_t keys, bool multi) {
        // Whole keys become fragments here: 12 keys give a balance of 120. The ASSERT below leaves
        // this helper but not the calling test, so after a failed opening the test still runs on
        // and may report further failures.
        TapVaultView(int64_t{keys} * kFragmentsPerKey);
        ASSERT_EQ(home->menu->TopMenu(), vault);
        if (multi)
            vault->OnXButtonPressed();
        else
            vault->OnOneButtonPressed();
    }
    // Gives the pull count carried by the latest purchase request, not the number of requests or a
    // sum over them; -1 means none was sent. Requests on other routes are passed over. A test that
    // pulls twice can clear the sent list first so an old request cannot be taken for the new one.
    int32_t PurchasesSent() const {
        int32_t count = -1;
        for (const auto& sent : server->sent)
            if (sent.route == "metagame.store.purchaseSlot")
                count = sent.As<protos::ProtoPurchaseSlotRequest>().num_purchases();
        return count;
    }
    // Replies to the most recent request, so a purchase must have been sent and nothing else after
    // it. With an empty list the index would wrap around. Success is set even when no rewards are
    // given, which is how the empty reply is produced.
    void Answer(const std::vector<protos::ProtoReward>& rewards) {
        protos::ProtoPurchaseSlotResponse reply;
        reply.set_success(true);
        for (const auto& reward : rewards) *reply.add_rewards() = reward;
        server->Reply(server->sent.size() - 1, reply);
    }
    // Frames until the current reward's labels have appeared; false when they do not within 10 s.
    static bool PumpUntilPresented() {
        // The limit is 200 frames of 0.05 s. If the flag is already down this returns true without
        // stepping a frame, so the result means something only while a pull or a following reward
        // is under way.
        for (int i = 0; i < 200 && GachaMenu::PresentationAnimActive; ++i) engine::Engine::Tick(kFrame);
        return !GachaMenu::PresentationAnimActive;
    }
    // Taps the tap area and lets the doors close.
    void TapAndClose() {
        // Waits at most 40 frames, two seconds, and reports nothing. If the tap is ignored no
        // return transition starts and the loop ends at once, so callers check the reward index or
        // the modal list afterwards.
        vault->OnFullScreenButtonTapped();
        for (int i = 0; i < 40 && vault->ReturnTransitionActive(); ++i) engine::Engine::Tick(kFrame);
    }
    bool Shown(const engine::ObjRef<DKButton>& button) const { return button->gameObject()->activeSelf(); }
    // Null unless a reward modal is open and on top. This is the live modal, while RewardModals()
    // is used to read the title and rewards that were requested.
    RewardModal* OpenRewardModal() const {
        RewardModal* modal = nullptr;
        return modals->IsModalOpenedAndHighest(modal) ? modal : nullptr;
    }

    // Plain pointers filled in by SetUp and valid for the one test. The vault is the same object
    // the home menu holds as its GachaMenu.
    ModalManager* modals = nullptr;
    std::optional<HomeScreen> home;
    GachaMenu* vault = nullptr;
};

TEST_F(GachaMenuTest, TheSetUpHidesTheGlowAndSkipAndSharesOneShadowMaterial) {
    EXPECT_TRUE(vault->bAwakeInitDone);
    EXPECT_FALSE(vault->Glow->gameObject()->activeSelf());
    EXPECT_NE(vault->Glow->material, nullptr);
    EXPECT_FALSE(Shown(vault->SkipButton));
    EXPECT_FALSE(vault->RewardView->Button->enabled());
    ASSERT_NE(vault->LeftShadow->material, nullptr);
    EXPECT_EQ(vault->LeftShadow->material, vault->RightShadow->material);
    EXPECT_EQ(vault->LeftShadow->material->GetFloat(ShaderProps::Alpha), 0.25f);
}

// ---- Opening for a vault ----

struct OpenCase {
    const char* name;
    int64_t fragments;
    std::optional<int64_t> fallbackGems;
    int64_t gems;
    int32_t maxPurchasable;
    bool multiButton;
    std::string oneTop, oneBottom, xTop, xBottom;  // empty bottom: hidden
};

class GachaMenuOpening : public GachaMenuTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(GachaMenuOpening, TheButtonsOfferOneAndUpToTenPullsWithTheirCosts) {
    const OpenCase c = GetParam();
    const std::string key = Consts::GetInlineIcon(protos::BASIC_GACHA_CURRENCY);
    const std::string gem = Consts::GetInlineIcon(protos::GEM_CURRENCY);
    // Replaces the first occurrence of each tag with its icon and leaves other text as it is:
    // "{gem} 50" becomes the gem icon followed by " 50", and "x3" stays "x3".
    auto expand = [&](std::string text) {
        for (auto [tag, icon] : {std::pair<std::string, std::string>{"{key}", key}, {"{gem}", gem}})
            if (auto at = text.find(tag); at != std::string::npos) text.replace(at, tag.size(), icon);
        return text;
    };
    TapVaultView(c.fragments, c.fallbackGems, c.gems);
    ASSERT_EQ(home->menu->TopMenu(), vault);
    EXPECT_EQ(vault->TitleText->Key(), "Basic Vault");
    EXPECT_EQ(vault->MaxPurchasable(), c.maxPurchasable);
    EXPECT_EQ(vault->XButton->Interactable, c.multiButton);
    EXPECT_EQ(vault->OneButtonTopText->Key(), expand(c.oneTop));
    EXPECT_EQ(vault->XButtonTopText->Key(), expand(c.xTop));
    EXPECT_EQ(vault->OneButtonBottomText->gameObject()->activeSelf(), !c.oneBottom.empty());
    EXPECT_EQ(vault->XButtonBottomText->gameObject()->activeSelf(), !c.xBottom.empty());
    if (!c.oneBottom.empty()) {
        EXPECT_EQ(vault->OneButtonBottomText->Key(), expand(c.oneBottom));
    }
    if (!c.xBottom.empty()) {
        EXPECT_EQ(vault->XButtonBottomText->Key(), expand(c.xBottom));
    }
    EXPECT_EQ(vault->TopDoor->spriteName(), "basic top");
    EXPECT_FALSE(vault->FullScreenButton->gameObject()->activeSelf());
}

// The limit is whole keys, capped at ten: 95 / 10 gives 9, and 250 / 10 gives 25, cut to 10. A
// single key is the special case: the multi button still advertises 10 but is disabled. With 7
// fragments no key can be paid, so gems count instead: 150 / 50 gives 3 pulls, with the number on
// the top label and the price, 3 x 50 = 150, on the bottom one.
INSTANTIATE_TEST_SUITE_P(Table, GachaMenuOpening, ::testing::Values(
    OpenCase{"OneKeyOnlyPullsOnce", 10, {}, 0, 10, false, "{key} 1", "", "{key} 10", ""},
    OpenCase{"FiveKeysPullFive", 50, {}, 0, 5, true, "{key} 1", "", "{key} 5", ""},
    OpenCase{"NineKeysPullNine", 95, {}, 0, 9, true, "{key} 1", "", "{key} 9", ""},
    OpenCase{"TenOrMoreKeysPullTen", 250, {}, 0, 10, true, "{key} 1", "", "{key} 10", ""},
    OpenCase{"ShortOfAKeyPaysGems", 7, 50, 150, 3, true, "x1", "{gem} 50", "x3", "{gem} 150"}),
    [](const auto& info) { return std::string(info.param.name); });

// The balances are checked without any reply having been given, so the cost must leave the wallet
// when the request is sent: 5 x 10 fragments in the first half, 3 x 50 gems in the second.
TEST_F(GachaMenuTest, TheMultiButtonBuysItsCountAndTheFallbackPaysForEachPull) {
    Pull(5, true);
    EXPECT_EQ(PurchasesSent(), 5);
    EXPECT_EQ(Wallet::Currency(protos::BASIC_GACHA_CURRENCY), 0);

    // The first pull is still unanswered, and a running pull blocks further presses. The reset
    // clears that state, and emptying the sent list leaves the second request as the only one to
    // inspect.
    GachaMenu::ResetForTests();
    server->sent.clear();
    TapVaultView(7, 50, 150);
    vault->OnXButtonPressed();
    EXPECT_EQ(PurchasesSent(), 3);
    EXPECT_TRUE(server->sent.back().As<protos::ProtoPurchaseSlotRequest>().use_fallback_cost());
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 0);
}

// The handlers are called directly, past the button's own Interactable check, so the vault itself
// has to refuse both the disabled multi button and the repeated press.
TEST_F(GachaMenuTest, ASinglePullIgnoresTheMultiButtonAndASecondPressDuringThePull) {
    TapVaultView(10);
    vault->OnXButtonPressed();  // off for one key
    EXPECT_TRUE(server->sent.empty());
    EXPECT_FALSE(GachaMenu::PresentationAnimActive);

    vault->OnOneButtonPressed();
    EXPECT_EQ(PurchasesSent(), 1);
    EXPECT_TRUE(GachaMenu::PresentationAnimActive);
    EXPECT_TRUE(vault->FullScreenButton->gameObject()->activeSelf());
    vault->OnOneButtonPressed();
    EXPECT_EQ(server->sent.size(), 1u);
}

// ---- The presentation ----

TEST_F(GachaMenuTest, TheDoorsRumbleUntilTheReplyThenEachRewardOpensOnItsRarityAndName) {
    Pull(3, true);
    // The timeline must stop near 1.5 s although 3 s have passed, since the doors may not open
    // before the rewards are known. The buttons have already slid to -900, while the top door is
    // still at its starting 200.
    engine::Engine::PumpFrames(60, kFrame);  // three seconds without a reply
    EXPECT_TRUE(vault->WaitingForServer());
    EXPECT_NEAR(vault->AnimTimeline(), 1.5f, kFrame);
    EXPECT_EQ(vault->TopDoor->transform()->localPosition.y, 200.0f) << "the doors hold shut";
    EXPECT_EQ(vault->ButtonsContainer->localPosition.y, -900.0f);
    EXPECT_TRUE(Shown(vault->SkipButton));
    EXPECT_EQ(vault->SkipButton->transform()->localPosition, (engine::Vector3{300, 900, 0}));

    // Capturing starts before the reply so that the error for the third reward is caught. The
    // three rewards cover a plain currency, a currency with its own display name, and a kind that
    // is not supported.
    LogCapture log;
    Answer({Gold(400, protos::Rare), Reward(0, protos::AMPHIBIAN_CURRENCY, 30, protos::Legendary),
            Reward(1, 0, 99, protos::Uncommon)});
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 400) << "the store grants the pull";
    ASSERT_TRUE(PumpUntilPresented());
    EXPECT_EQ(vault->TopDoor->transform()->localPosition.y, 800.0f);
    EXPECT_EQ(vault->BottomDoor->transform()->localPosition.y, -800.0f);
    EXPECT_TRUE(vault->RewardView->gameObject()->activeSelf());
    EXPECT_EQ(vault->RewardView->Quantity->text, "x400");
    EXPECT_EQ(vault->RewardTrans->localPosition, (engine::Vector3{0, 100, 0}));
    EXPECT_EQ(vault->RarityText->Key(), "RARE");
    EXPECT_EQ(Text(vault->RarityText)->color, (engine::Color{vault->RareColor.r, vault->RareColor.g, vault->RareColor.b, 1}));
    EXPECT_EQ(vault->RarityText->transform()->localScale.x, 1.0f);
    EXPECT_EQ(vault->DescriptionText->Key(), "Gold");
    EXPECT_EQ(vault->DescriptionText->transform()->localPosition.y, -300.0f);
    EXPECT_EQ(Text(vault->TapText)->color.a, 1.0f);
    // The glow is back at full strength and has the rarity's colour. The shadow alpha follows it:
    // 0.25 + 0.75 x 2 = 1.75, where 0.25 is the value found after set-up with the glow hidden.
    EXPECT_EQ(vault->Glow->material->GetFloat(ShaderProps::Intensity), kMaxGlow);
    EXPECT_EQ(vault->Glow->material->color(), vault->RareColor);
    EXPECT_EQ(vault->LeftShadow->material->GetFloat(ShaderProps::Alpha), 0.25f + 0.75f * kMaxGlow);

    TapAndClose();
    EXPECT_EQ(vault->CurrentRewardIndex(), 1u);
    ASSERT_TRUE(PumpUntilPresented());
    EXPECT_EQ(vault->RarityText->Key(), "LEGENDARY");
    EXPECT_EQ(vault->DescriptionText->Key(), "Amphibian XP");
    EXPECT_EQ(vault->RewardView->Quantity->text, "x30");

    TapAndClose();
    EXPECT_FALSE(Shown(vault->SkipButton)) << "the last reward has nothing to skip";
    ASSERT_TRUE(PumpUntilPresented());
    EXPECT_EQ(vault->RarityText->Key(), "UNCOMMON");
    EXPECT_EQ(vault->DescriptionText->Key(), "Amphibian XP") << "an unsupported kind keeps the last name";
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Gacha item contains a currently unsupported currency type - Player"});
    EXPECT_TRUE(modals->RewardModals().empty());

    // The tap on the last reward brings up the list of all three instead of another presentation,
    // including the one without a supported name.
    TapAndClose();
    ASSERT_EQ(modals->RewardModals().size(), 1u);
    EXPECT_EQ(modals->RewardModals()[0].title, "Reward");
    EXPECT_TRUE(modals->RewardModals()[0].claimPresentation);
    EXPECT_EQ(modals->RewardModals()[0].rewards.size(), 3u);
    EXPECT_FALSE(vault->FullScreenButton->gameObject()->activeSelf());

    // Closing the reward modal closes the vault screen.
    RewardModal* modal = OpenRewardModal();
    ASSERT_NE(modal, nullptr);
    engine::Engine::PumpFrames(20, kFrame);
    modal->OnClose();
    engine::Engine::PumpFrames(20, kFrame);
    EXPECT_EQ(home->menu->OpenMenuCount(), 0u);
    EXPECT_FALSE(vault->gameObject()->activeSelf());
}

// The tap must do nothing in two separate phases: while the reply is outstanding, and half a
// second after it (10 frames), when the reward is on its way but its labels are not up yet.
// Otherwise a hasty tap could pass over a reward unseen.
TEST_F(GachaMenuTest, ATapBeforeTheLabelsHaveAppearedIsIgnored) {
    Pull(1, false);
    vault->OnFullScreenButtonTapped();
    EXPECT_FALSE(vault->ReturnTransitionActive());
    Answer({Gold(5)});
    engine::Engine::PumpFrames(10, kFrame);
    vault->OnFullScreenButtonTapped();
    EXPECT_FALSE(vault->ReturnTransitionActive());
    EXPECT_EQ(vault->CurrentRewardIndex(), 0u);
}

// With one reward there is nothing to skip to, so the skip button stays hidden and the first tap
// already ends in the modal.
TEST_F(GachaMenuTest, ASingleRewardsTapLeadsStraightToTheRewardModal) {
    Pull(1, false);
    Answer({Gold(5)});
    EXPECT_FALSE(Shown(vault->SkipButton));
    ASSERT_TRUE(PumpUntilPresented());
    TapAndClose();
    ASSERT_EQ(modals->RewardModals().size(), 1u);
    EXPECT_EQ(modals->RewardModals()[0].rewards.size(), 1u);
}

// Twelve keys are held but the request is capped at ten. Skipping drops the presentation of
// rewards two to ten, not their listing: the modal still has all ten entries.
TEST_F(GachaMenuTest, SkippingAfterTheFirstRewardShowsAllTenWhenItsDoorsHaveClosed) {
    Pull(12, true);
    EXPECT_EQ(PurchasesSent(), 10);
    std::vector<protos::ProtoReward> ten;
    for (int i = 1; i <= 10; ++i) ten.push_back(Gold(i));
    Answer(ten);
    ASSERT_TRUE(PumpUntilPresented());
    EXPECT_TRUE(Shown(vault->SkipButton));
    vault->OnSkipButtonTapped();
    EXPECT_FALSE(Shown(vault->SkipButton));
    EXPECT_TRUE(modals->RewardModals().empty()) << "the current reward still ends with a tap";

    TapAndClose();
    ASSERT_EQ(modals->RewardModals().size(), 1u);
    EXPECT_EQ(modals->RewardModals()[0].rewards.size(), 10u);
    EXPECT_FALSE(GachaMenu::PresentationAnimActive);
}

// Two keys are held and one is spent, leaving 10 fragments. That is the one-key case of the
// opening table, hence a limit of 10 next to a disabled multi button.
TEST_F(GachaMenuTest, AReplyWithoutRewardsReturnsToThePullButtons) {
    Pull(2, false);
    engine::Engine::PumpFrames(40, kFrame);
    LogCapture log;
    Answer({});
    EXPECT_FALSE(GachaMenu::PresentationAnimActive);
    EXPECT_FALSE(vault->WaitingForServer());
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"The vault pull brought no rewards"});
    // No frame is stepped after the reply, so the buttons must return from -900 to -500 at once
    // rather than by an animation.
    EXPECT_EQ(vault->ButtonsContainer->localPosition.y, -500.0f);
    EXPECT_EQ(vault->MaxPurchasable(), 10) << "one key left";
    EXPECT_FALSE(vault->XButton->Interactable);
    vault->OnOneButtonPressed();
    EXPECT_EQ(server->sent.size(), 2u) << "the next pull starts";
}

// Closing has to drop the presentation flag itself, because no further frames of the pull will do
// it. The late reply must not raise it again; its rewards go straight to the modal. The two
// rewards for a single purchase also show that the list follows the reply, not the number of
// pulls.
TEST_F(GachaMenuTest, ClosingTheScreenMidPullLetsTheUnlockModalsThroughAndListsThePull) {
    Pull(1, false);
    ASSERT_TRUE(GachaMenu::PresentationAnimActive);
    home->menu->CloseMenu();
    EXPECT_FALSE(GachaMenu::PresentationAnimActive);
    Answer({Gold(5), Gold(6)});
    EXPECT_FALSE(GachaMenu::PresentationAnimActive);
    ASSERT_EQ(modals->RewardModals().size(), 1u);
    EXPECT_EQ(modals->RewardModals()[0].rewards.size(), 2u);
}

// ---- Out of keys ----

TEST_F(GachaMenuTest, AnOutOfKeysTapAsksToFindAKey) {
    // Seven fragments with no fallback cannot pay for a pull, so the vault screen stays closed and
    // a prompt quoting 7/10 takes its place. The confirm callback is run by hand in place of a
    // button press.
    TapVaultView(7);
    EXPECT_EQ(home->menu->OpenMenuCount(), 0u);
    ASSERT_EQ(modals->GenericConfirms().size(), 1u);
    const auto& prompt = modals->GenericConfirms()[0];
    EXPECT_EQ(prompt.title, "Out of keys");
    EXPECT_EQ(prompt.message, "You need a Basic Vault key to open this vault. You currently have 7/10 " +
                                  Consts::GetInlineFragmentIcon(protos::BASIC_GACHA_CURRENCY));
    EXPECT_EQ(prompt.confirmButtonString, "Find");
    EXPECT_EQ(prompt.cancelButtonString, "Back");
    EXPECT_FALSE(prompt.disableConfirmButton);
    prompt.confirmCallback();
    EXPECT_EQ(home->menu->TopMenu(), home->menu->FinderMenu.Get());
    EXPECT_EQ(home->menu->FinderMenu->Currency, protos::BASIC_GACHA_CURRENCY);
}

// Covers a balance that falls after the vault has opened. Twenty fragments get the screen open,
// then the wallet is set to 3. Without a fallback the finder looks for the vault key; with a 50
// gem fallback and 40 gems held it looks for gems, the currency that would have paid.
TEST_F(GachaMenuTest, APullWithNothingToPayWithFindsTheCurrencyInstead) {
    struct Case { const char* name; std::optional<int64_t> fallback; protos::ProtoCurrencyType finds; };
    for (const Case c : {Case{"no fallback", std::nullopt, protos::BASIC_GACHA_CURRENCY},
                         Case{"fallback short too", 50, protos::GEM_CURRENCY}}) {
        SCOPED_TRACE(c.name);
        GachaSlotUI* view = TapVaultView(20, c.fallback, 40);
        ASSERT_EQ(home->menu->TopMenu(), vault);
        Wallet::UpdateValueFromServer(protos::BASIC_GACHA_CURRENCY, 3);
        ASSERT_EQ(vault->gachaSlotUI.Get(), view);
        // The wallet change alone is not relied on: Refresh makes the vault work out again what
        // can be paid, and PopFinder then tells that the next press leads to the finder instead of
        // a purchase.
        vault->Refresh();
        EXPECT_TRUE(vault->PopFinder());
        vault->OnOneButtonPressed();
        EXPECT_TRUE(server->sent.empty());
        EXPECT_FALSE(GachaMenu::PresentationAnimActive);
        EXPECT_EQ(home->menu->TopMenu(), home->menu->FinderMenu.Get());
        EXPECT_EQ(home->menu->FinderMenu->Currency, c.finds);
        // Leaves no menu open, so the second case starts from the same state as the first.
        home->menu->CloseAll();
    }
}

}  // namespace
