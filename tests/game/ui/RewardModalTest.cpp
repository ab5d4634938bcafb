/*
 * Drives the reward modal by asking a ModalManager to spawn it and then stepping the engine. SetUp
 * wires a manager, an overlay and a modal template; the tests spawn through the manager, fetch the
 * open instance with Shown and move time on with Pump before reading states, scales and the
 * manager's records. The game state, the ShowPlayerLevelUp flag and the manager's statics outlive
 * a single test, so the fixture puts them back around each one.
 */
#include "game/ui/RewardModal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/mission/GachaRewardData.h"
#include "game/presentation/CanvasGroupFader.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/DKButton.h"
#include "game/ui/RewardDataView.h"
#include "game/ui/RewardScrollView.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/ModalOverlay.h"
#include "tests/support/StandInApp.h"

namespace {

using engine::Object;
using ModalState = RewardModal::State;
using Rewards = std::vector<std::shared_ptr<RewardData>>;

constexpr float kFrame = 0.02f;

// The reward is given no image and no star level, so two calls differ only in quantity and land in
// one group.
std::shared_ptr<RewardData> Gems(int32_t qty) {
    auto reward = std::make_shared<RewardData>();
    reward->RewardType = RewardData::RewardTypes::Currency;
    reward->CurrencyReward = protos::GEM_CURRENCY;
    reward->Qty = qty;
    return reward;
}

// A modal manager with an overlay and a reward modal template (a reward list with a designer item,
// a title and a background effect) over a dormant application object.
class RewardModalTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        ModalManager::ResetForTests();
        SessionData::BoolDict.erase("ShowPlayerLevelUp");
        CreateDormantApp();
        CanvasGroupFader* fader = MakeModalOverlay();
        Object* holder = Object::Create("Modals");
        // The holder stays inactive while the manager's fields are filled in, so the parent,
        // overlay and template are all in place by the time it is activated.
        holder->SetActive(false);
        modals = holder->AddComponent<ModalManager>();
        modals->ModalParent = Object::Create("Modal parent")->transform();
        modals->ModalOverlayBackground = fader;
        modals->RewardModalTemplate = Template();
        holder->SetActive(true);
    }
    void TearDown() override {
        // Game state and the level-up flag are static; left as a test set them, they would decide
        // whether a later test sees a level-up modal.
        App::SetGameState(App::GameState::TermsOfService);
        SessionData::BoolDict.erase("ShowPlayerLevelUp");
        ModalManager::ResetForTests();
        App::Instance = nullptr;
        MetaFixture::TearDown();
    }

    // The list hangs under the frame, so the frame's scale carries the rewards with it, while
    // title and effect are the frame's siblings. The item gets only a quantity text and a button,
    // so item views in these tests run with their other references unset.
    static RewardModal* Template() {
        Object* o = Object::CreateTemplate("Reward modal");
        auto* modal = o->AddComponent<RewardModal>();
        modal->ModalContainer = Object::Create("Frame", o->transform())->transform();
        modal->TitleText = Object::Create("Title", o->transform())->AddComponent<Orvane::Localization::LocalizedText>();
        modal->BackgroundEffectObj = Object::Create("Effect", o->transform());
        Object* listObject = Object::Create("List", modal->ModalContainer.Get());
        modal->Rewards = listObject->AddComponent<RewardScrollView>();
        modal->Rewards->RewardContainer =
            Object::Create("Container", listObject->transform())->AddComponent<engine::RectTransform>();
        Object* item = Object::CreateTemplate("Item");
        auto* view = item->AddComponent<RewardDataView>();
        view->Quantity = Object::Create("Qty", item->transform())->AddComponent<engine::Text>();
        view->Button = Object::Create("Button", item->transform())->AddComponent<DKButton>();
        modal->Rewards->RewardItemTemplate = view;
        return modal;
    }
    // Gives null when no reward modal is open or another modal is above it, which is why tests
    // assert on the result before using it.
    RewardModal* Shown() const {
        RewardModal* modal = nullptr;
        return modals->IsModalOpenedAndHighest(modal) ? modal : nullptr;
    }
    // Ticks until the summed steps reach the given time, so 0.3 s is about 15 ticks of 0.02 s;
    // rounding in the sum can add one more.
    static void Pump(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) engine::Engine::Tick(kFrame);
    }

    ModalManager* modals = nullptr;
};

TEST_F(RewardModalTest, TheSpawnCreatesSetsUpAndQueuesAClaim) {
    modals->SpawnRewardModal({Gems(5), Gems(7)}, nullptr, "Reward", true, nullptr);
    RewardModal* modal = Shown();
    ASSERT_NE(modal, nullptr);
    EXPECT_NE(modal, modals->RewardModalTemplate.Get());
    EXPECT_EQ(modal->TitleText->Key(), "Reward");
    EXPECT_TRUE(modal->BackgroundEffectObj->activeSelf());
    EXPECT_TRUE(modal->UsingClaimPresentation());
    // Like rewards are grouped, and a claim's items are not tappable.
    ASSERT_EQ(modal->Rewards->Items().size(), 1u);
    // The 5 and 7 gems add up to 12 in one item.
    EXPECT_EQ(modal->Rewards->Items()[0]->Quantity->text, "x12");
    EXPECT_FALSE(modal->Rewards->Items()[0]->Button->Interactable);
    EXPECT_FALSE(modal->Rewards->IsPreview());

    ASSERT_EQ(modals->RewardModals().size(), 1u);
    EXPECT_EQ(modals->RewardModals()[0].title, "Reward");
    EXPECT_TRUE(modals->RewardModals()[0].claimPresentation);
    EXPECT_FALSE(modals->RewardModals()[0].preview);

    // The claim frame beats between 1 and 1 + FramePulseSize and wobbles.
    Pump(0.3f);
    const float scale = modal->ModalContainer->localScale.x;
    EXPECT_GE(scale, 1.0f - 1e-4f);
    EXPECT_LE(scale, 1.2f + 1e-4f);
}

TEST_F(RewardModalTest, APreviewHasNoEffectNoBeatAndTappableItems) {
    auto pack = std::make_shared<GachaRewardData>();
    pack->Qty = 2;
    const std::vector<std::shared_ptr<GachaRewardData>> packs = {pack};
    modals->SpawnRewardPreviewModal({}, &packs, "Preview");
    RewardModal* modal = Shown();
    ASSERT_NE(modal, nullptr);
    EXPECT_TRUE(modal->Rewards->IsPreview());
    EXPECT_FALSE(modal->BackgroundEffectObj->activeSelf());
    EXPECT_FALSE(modal->UsingClaimPresentation());
    ASSERT_EQ(modal->Rewards->Items().size(), 1u);
    EXPECT_TRUE(modal->Rewards->Items()[0]->Button->Interactable);
    EXPECT_EQ(modals->Spawned().back(), "SpawnRewardPreviewModal");
    ASSERT_EQ(modals->RewardModals().size(), 1u);
    EXPECT_TRUE(modals->RewardModals()[0].preview);
    // Shared pointers compare by address, so the record must hold the very same packs.
    EXPECT_EQ(modals->RewardModals()[0].vaultData, packs);
    Pump(0.5f);
    EXPECT_EQ(modal->ModalContainer->localScale.x, 1.0f);  // set by the appear animation only
}

TEST_F(RewardModalTest, CloseIsIgnoredUntilTheRewardsHaveAppearedThenTheCallbackRunsBeforeTheLevelUp) {
    App::SetGameState(App::GameState::MainMenu);
    SessionData::BoolDict["ShowPlayerLevelUp"] = true;
    std::vector<std::string> order;
    // The callback notes how many spawns were recorded when it ran. If that was 1, the text ends
    // in "1 spawns"; a level-up spawned first would make it 2 and fail the comparison below.
    modals->SpawnRewardModal({Gems(1), Gems(2)}, nullptr, "Reward", true, [&] {
        order.push_back("callback with " + std::to_string(modals->Spawned().size()) + " spawns");
    });
    RewardModal* modal = Shown();
    ASSERT_NE(modal, nullptr);
    const size_t spawnsBefore = modals->Spawned().size();

    // An early close is dropped, not remembered: once the items are in, the state is Nothing and
    // the modal stays up until OnClose is called again.
    modal->OnClose();  // still appearing
    EXPECT_EQ(modal->CurState(), ModalState::WaitingForReady);
    Pump(0.5f);
    EXPECT_EQ(modal->CurState(), ModalState::Nothing);
    EXPECT_EQ(Shown(), modal);

    modal->OnClose();
    EXPECT_EQ(modal->CurState(), ModalState::WaitingForFinished);
    EXPECT_TRUE(order.empty());
    Pump(0.5f);
    EXPECT_EQ(order, std::vector<std::string>{"callback with " + std::to_string(spawnsBefore) + " spawns"});
    EXPECT_EQ(modals->Spawned().back(), "SpawnPlayerLevelUpModal");
    EXPECT_FALSE(modals->IsModalOpen());
}

TEST_F(RewardModalTest, TheLevelUpIsQueuedOnlyFromTheMainMenu) {
    struct Case { App::GameState state; bool levelUp; };
    for (const Case c : {Case{App::GameState::MainMenu, true}, Case{App::GameState::Game, false}}) {
        // Set again on every pass, so the flag is up in both cases and only the game state
        // differs.
        SessionData::BoolDict["ShowPlayerLevelUp"] = true;
        App::SetGameState(c.state);
        // Both passes share one manager, so this spawn must add its own entry to Spawned;
        // otherwise back() would still name the level-up of the first pass.
        modals->SpawnRewardModal({}, nullptr, "Reward", false, nullptr);
        RewardModal* modal = Shown();
        ASSERT_NE(modal, nullptr);
        Pump(0.3f);  // an empty list is ready at once
        modal->OnClose();
        Pump(0.3f);
        EXPECT_EQ(modals->Spawned().back() == "SpawnPlayerLevelUpModal", c.levelUp) << static_cast<int>(c.state);
        Pump(1.0f);
    }
}

}  // namespace
