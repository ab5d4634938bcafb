/*
 * Checks the inbox modal, its rows and the two mail modals against a manager fed with hand-made
 * messages, a fixed clock and a recording server. Open loads the messages into the inbox manager
 * first and then spawns the modal, which builds its rows from them. Tests open a row, read or
 * claim the mail, and compare the row order, the labels, the wallet and the read requests that
 * were sent. Countdown texts are refreshed by engine ticks, so a test that moves the clock has to
 * tick before it reads them.
 */
#include "game/ui/InboxModal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/InboxManager.h"
#include "game/meta/RedBadgeManager.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/InboxConfig.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/DKButton.h"
#include "game/ui/InboxMessageComparer.h"
#include "game/ui/MailItemView.h"
#include "game/ui/MailMessageModal.h"
#include "game/ui/MailRewardModal.h"
#include "game/ui/RewardScrollView.h"
#include "game/ui/WaitFramesHelper.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/LocalizedLabel.h"
#include "tests/support/ModalOverlay.h"

namespace {

using engine::Object;

constexpr int64_t kNow = 1709294400;  // 2024-03-01T12:00:00Z, second 0 of its minute
constexpr int64_t kHour = 3600;

// The remaining time is relative to kNow, so 90 gives an expiry of kNow + 90, while 0 is stored as
// 0 and means no expiry. A positive gem amount also picks the "gift" key, so the message finds the
// template for mails with rewards; all others use "note".
protos::ProtoInboxMessage Message(const std::string& id, bool read, int64_t expiresIn, int64_t gems = 0) {
    protos::ProtoInboxMessage message;
    message.set_message_id(id);
    message.set_message_key(gems > 0 ? "gift" : "note");
    message.set_read(read);
    message.set_expiry(expiresIn == 0 ? 0 : kNow + expiresIn);
    if (gems > 0) {
        auto* reward = message.add_rewards();
        reward->set_reward_type(0);
        reward->set_reward_sub_type(protos::GEM_CURRENCY);
        reward->set_quantity(gems);
    }
    return message;
}

engine::SpritePtr Sprite(const char* name) { return engine::Sprite::Create(name, engine::Rect(0, 0, 8, 8)); }

// The inbox holder with two templates ("note" plain, "gift" with rewards), and a modal manager
// with the inbox and both mail modals as the main menu's designer objects wire them.
class InboxModalTest : public MetaFixture {
protected:
    // Builds the world in the order it is needed: statics and clock, the frame helper, the manager
    // with its templates, then the config and the inbox manager.
    void SetUp() override {
        MetaFixture::SetUp();
        RedBadgeManager::ResetForTests();
        // The clock takes milliseconds, while kNow and the expiry times are in seconds.
        engine::Clock::SetNowForTests(kNow * 1000);
        ModalManager::ResetForTests();
        WaitFramesHelper::ResetForTests();
        Object::Create("Waits")->AddComponent<WaitFramesHelper>();
        Object* holder = Object::Create("Modals");
        // Inactive until the parent, overlay and all three templates are assigned, so that
        // activation finds a complete manager.
        holder->SetActive(false);
        modals = holder->AddComponent<ModalManager>();
        modals->ModalParent = Object::Create("Modal parent")->transform();
        modals->ModalOverlayBackground = MakeModalOverlay();
        modals->InboxModalTemplate = InboxTemplate();
        modals->MailMessageModalTemplate = MailTemplate<MailMessageModal>("Mail");
        // MailTemplate covers what both mail modals share; the countdown, the claim button and the
        // reward list exist only here and are added by hand.
        auto* reward = MailTemplate<MailRewardModal>("Reward mail");
        reward->ExpiresInText = MakeLocalizedLabel("Expires in", reward->transform());
        reward->ButtonText = MakeLocalizedLabel("Claim label", reward->transform());
        Object* claim = Object::Create("Claim", reward->transform());
        claim->AddComponent<engine::Image>();
        reward->ClaimButton = claim->AddComponent<DKButton>();
        Object* list = Object::Create("Rewards", reward->transform());
        reward->RewardContainer = list->AddComponent<RewardScrollView>();
        reward->RewardContainer->RewardContainer =
            Object::Create("Items", list->transform())->AddComponent<engine::RectTransform>();
        modals->MailRewardModalTemplate = reward;
        holder->SetActive(true);

        App::InboxConfig = std::make_shared<InboxConfig>();
        // The keys must match those that Message() writes, because the title and body shown in a
        // mail come from these entries and not from the message.
        App::InboxConfig->Data = {Template("note", "A note"), Template("gift", "A gift")};
        App::Menu.InboxManager = std::make_shared<InboxManager>();
        // A plain pointer into the object that App::Menu owns; it is valid until TearDown resets
        // that owner.
        inbox = App::Menu.InboxManager.get();
    }
    void TearDown() override {
        App::Menu.InboxManager.reset();
        App::InboxConfig.reset();
        ModalManager::ResetForTests();
        WaitFramesHelper::ResetForTests();
        RedBadgeManager::ResetForTests();
        MetaFixture::TearDown();
    }

    // The body is derived from the header, so "A note" has the body "A note body" and a test can
    // tell the two texts apart.
    static std::shared_ptr<InboxMessageData> Template(const std::string& key, const std::string& header) {
        auto data = std::make_shared<InboxMessageData>();
        data->MessageKey = key;
        data->Header = header;
        data->Body = header + " body";
        return data;
    }
    // Besides the modal, this makes the row template from which one view per message is built.
    InboxModal* InboxTemplate() {
        Object* root = Object::CreateTemplate("Inbox");
        auto* modal = root->AddComponent<InboxModal>();
        modal->MailContainer = Object::Create("Mail", root->transform())->transform();
        Object* row = Object::CreateTemplate("Mail row");
        auto* view = row->AddComponent<MailItemView>();
        // The values are, in order, the inner background, the title colour, the expiry colour, the
        // icon for plain mail and the icon for mail with rewards. Each differs from its
        // counterpart in OpenedSpecs, so any one of them shows which set a row is using.
        view->UnopenedSpecs = {engine::Color::white, engine::Color::black, engine::Color::red, Sprite("new mail"),
                               Sprite("new box")};
        view->OpenedSpecs = {engine::Color::black, engine::Color::white, engine::Color::green, Sprite("old mail"),
                             Sprite("old box")};
        view->IconImage = Object::Create("Icon", row->transform())->AddComponent<engine::Image>();
        view->InnerBackgroundImage = Object::Create("Inner", row->transform())->AddComponent<engine::Image>();
        view->TitleText = Object::Create("Title", row->transform())->AddComponent<engine::Text>();
        view->ExpiresText = MakeLocalizedLabel("Expires", row->transform());
        row->AddComponent<engine::Image>();
        view->Button = row->AddComponent<DKButton>();
        modal->MailItemTemplate = view;
        return modal;
    }
    // Works for any modal class with a title and a description text; parts that belong to one
    // class are left to the caller.
    template <class Modal>
    static Modal* MailTemplate(const char* name) {
        Object* root = Object::CreateTemplate(name);
        auto* modal = root->AddComponent<Modal>();
        modal->TitleText = Object::Create("Title", root->transform())->AddComponent<engine::Text>();
        modal->DescriptionText = Object::Create("Body", root->transform())->AddComponent<engine::Text>();
        return modal;
    }

    // Returns null when the inbox is not the topmost modal. The messages are copied, so a test can
    // reuse its own afterwards, as the refresh test does.
    InboxModal* Open(std::initializer_list<protos::ProtoInboxMessage> messages) {
        InboxManager::Messages_t list;
        for (const auto& m : messages) *list.Add() = m;
        inbox->UpdateWithMessages(list);
        modals->SpawnInboxModal();
        // The pointer's type tells the manager which modal class is meant, and the call fills it
        // in; Top works the same way.
        InboxModal* modal = nullptr;
        return modals->IsModalOpenedAndHighest(modal) ? modal : nullptr;
    }
    // The rows' message ids in their on-screen order.
    std::vector<std::string> RowOrder(const InboxModal& modal) const {
        // Reads the container's children, since their order is what the player sees; the modal's
        // own list of views is not consulted.
        std::vector<std::string> ids;
        const engine::Transform* container = modal.MailContainer.Get();
        for (int i = 0; i < container->childCount(); ++i)
            ids.push_back(container->GetChild(i)->gameObject()->GetComponent<MailItemView>()->Message()->message_id());
        return ids;
    }
    // Finds a row by its message id, whatever its position, and passes over references that are
    // empty. The result is null for an unknown id.
    static MailItemView* Row(const InboxModal& modal, const std::string& id) {
        for (const auto& row : modal.mailItemViews)
            if (row && row->Message()->message_id() == id) return row.Get();
        return nullptr;
    }
    template <class Modal>
    Modal* Top() const {
        Modal* modal = nullptr;
        return modals->IsModalOpenedAndHighest(modal) ? modal : nullptr;
    }
    // Flattens the ids of all read requests in the order they were sent and ignores other routes.
    // The size therefore counts messages, not requests: one request with two ids yields two
    // entries.
    std::vector<std::string> ReadRequests() const {
        std::vector<std::string> ids;
        for (const auto& sent : server->sent) {
            if (sent.route != "metagame.inbox.readMessages") continue;
            const auto request = sent.As<protos::ProtoReadMessagesRequestProto>();
            for (const auto& id : request.message_ids()) ids.push_back(id);
        }
        return ids;
    }
    // Moves the clock first and ticks after, because the tick is what makes the labels and buttons
    // pick up the new time.
    static void Advance(int64_t seconds) {
        engine::Clock::SetNowForTests((engine::Clock::UtcNowSeconds() + seconds) * 1000);
        engine::Engine::Tick(0.02f);
    }

    ModalManager* modals = nullptr;
    InboxManager* inbox = nullptr;
};

// The messages are passed in the reverse of the expected order, so an unsorted list fails. The
// read one comes last even though its 2 hours end before the 5 hours of an unread one: the read
// flag outweighs the expiry.
TEST_F(InboxModalTest, UnreadMessagesComeFirstBySoonestExpiryThenTheReadOnes) {
    InboxModal* modal = Open({Message("read-2h", true, 2 * kHour), Message("unread-5h", false, 5 * kHour),
                              Message("unread-1h", false, kHour, 50)});
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(InboxModal::Instance.Get(), modal);
    EXPECT_EQ(RowOrder(*modal), (std::vector<std::string>{"unread-1h", "unread-5h", "read-2h"}));

    const MailItemView* gift = Row(*modal, "unread-1h");
    EXPECT_EQ(gift->TitleText->text, "A gift");
    // This message carries gems and is unread, hence the box icon of the unopened set; the read
    // one below is plain and shows the old mail icon.
    EXPECT_EQ(gift->IconImage->sprite->name, "new box");
    EXPECT_EQ(gift->InnerBackgroundImage->color, engine::Color::white);
    EXPECT_EQ(gift->ExpiresText->GetComponent<engine::Text>()->color, engine::Color::red);
    const MailItemView* read = Row(*modal, "read-2h");
    EXPECT_EQ(read->IconImage->sprite->name, "old mail");
    EXPECT_EQ(read->TitleText->color, engine::Color::white);

    // The countdown is written during a tick, so it is not checked before this one.
    engine::Engine::Tick(0.02f);
    EXPECT_EQ(gift->ExpiresText->Key(), "Expires in: " + StaticUtils::SecondsToTwoHighest(kHour));
    EXPECT_EQ(read->ExpiresText->Key(), "") << "read rows show no countdown";

    // Closing takes every row away.
    const engine::ObjRef<engine::Transform> container = modal->MailContainer;
    modal->OnClose();
    engine::Engine::Tick(0.02f);
    // The modal is still closing after one tick, so its container must exist while its rows are
    // already gone. The assertion also protects the childCount call from an empty reference.
    ASSERT_TRUE(container);
    EXPECT_EQ(container->childCount(), 0);
}

// A negative result puts the first message ahead. Unread with expiry 900 beats read with 100, but
// loses to unread with 100. Equal keys must give 0, or a sort could swap such rows for no reason.
TEST_F(InboxModalTest, TheComparerOrdersByReadThenExpiryAndKeepsEqualKeysEqual) {
    auto pair = [](bool read, int64_t expiry) {
        auto message = std::make_shared<protos::ProtoInboxMessage>();
        message->set_read(read);
        message->set_expiry(expiry);
        // The second member is left null, as the order depends on the message alone.
        return InboxMessage{message, nullptr};
    };
    EXPECT_LT(InboxMessageComparer::Compare(pair(false, 900), pair(true, 100)), 0);
    EXPECT_GT(InboxMessageComparer::Compare(pair(false, 900), pair(false, 100)), 0);
    EXPECT_EQ(InboxMessageComparer::Compare(pair(true, 100), pair(true, 100)), 0);
}

TEST_F(InboxModalTest, ARowCountsDownAndCannotBeOpenedOnceExpired) {
    InboxModal* modal = Open({Message("soon", false, 90), Message("forever", false, 0)});
    MailItemView* row = Row(*modal, "soon");
    engine::Engine::Tick(0.02f);
    EXPECT_EQ(row->ExpiresText->Key(), "Expires in: " + StaticUtils::SecondsToTwoHighest(90));
    // A message without an expiry time never expires.
    EXPECT_EQ(Row(*modal, "forever")->ExpiresText->Key(), "");

    // 89 of 90 seconds leave one, and the next step lands exactly on the expiry time, which
    // already counts as expired.
    Advance(89);
    EXPECT_EQ(row->ExpiresText->Key(), "Expires in: " + StaticUtils::SecondsToTwoHighest(1));
    Advance(1);
    EXPECT_EQ(row->ExpiresText->Key(), "EXPIRED");
    EXPECT_FALSE(row->Button->Interactable);
    // Called directly, past the disabled button, to show that the row itself refuses to open.
    row->OpenMail();
    EXPECT_EQ(Top<InboxModal>(), modal) << "no mail modal opens";
    EXPECT_TRUE(Row(*modal, "forever")->Button->Interactable);
}

TEST_F(InboxModalTest, OpeningAPlainMessageMarksItReadAtOnceAndClosingMovesItDown) {
    InboxModal* modal = Open({Message("a", false, kHour), Message("b", false, 2 * kHour), Message("c", true, kHour)});
    MailItemView* row = Row(*modal, "a");
    // Goes through the button's touch event and not through OpenMail, so the wiring between the
    // two is covered as well.
    row->Button->InternalOnTouchUp.Invoke();

    auto* mail = Top<MailMessageModal>();
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->TitleText->text, "A note");
    EXPECT_EQ(mail->DescriptionText->text, "A note body");
    EXPECT_TRUE(row->Message()->read());
    EXPECT_EQ(ReadRequests(), std::vector<std::string>{"a"});
    EXPECT_EQ(row->IconImage->sprite->name, "old mail");
    EXPECT_EQ(row->ExpiresText->Key(), "");
    EXPECT_EQ(RowOrder(*modal), (std::vector<std::string>{"a", "b", "c"})) << "the row moves when the mail closes";

    mail->OnClose();
    // Once read, "a" ties with "c": both are read and expire in an hour. Only "b" is left unread
    // and moves to the top, while "a" stays ahead of "c", so the new sort must not disturb rows
    // with equal keys.
    EXPECT_EQ(RowOrder(*modal), (std::vector<std::string>{"b", "a", "c"}));
}

// Unlike a plain message, this one stays unread and sends nothing when opened. The claim does it
// all in one go: it marks the message read, sends the request, grants the gems, queues the reward
// modal and closes the mail.
TEST_F(InboxModalTest, ARewardMailIsReadOnlyByItsClaimWhichGrantsOnce) {
    InboxModal* modal = Open({Message("gift", false, kHour, 50), Message("note", false, 2 * kHour)});
    MailItemView* row = Row(*modal, "gift");
    row->OpenMail();
    auto* mail = Top<MailRewardModal>();
    ASSERT_NE(mail, nullptr);
    EXPECT_FALSE(row->Message()->read()) << "opening does not claim";
    EXPECT_TRUE(ReadRequests().empty());
    EXPECT_TRUE(mail->RewardContainer->IsPreview());
    ASSERT_EQ(mail->RewardContainer->Groups().size(), 1u);
    EXPECT_TRUE(mail->ClaimButton->gameObject()->activeSelf());

    mail->ClaimButton->InternalOnTouchUp.Invoke();
    EXPECT_TRUE(row->Message()->read());
    EXPECT_EQ(ReadRequests(), std::vector<std::string>{"gift"});
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 50);
    ASSERT_EQ(modals->RewardModals().size(), 1u);
    EXPECT_EQ(modals->RewardModals()[0].title, "Reward");
    EXPECT_TRUE(modals->RewardModals()[0].claimPresentation);
    EXPECT_TRUE(mail->bClosing);
    // The note is now the only unread message, so it goes first although it expires an hour later
    // than the gift.
    EXPECT_EQ(RowOrder(*modal), (std::vector<std::string>{"note", "gift"}));
    EXPECT_EQ(row->IconImage->sprite->name, "old box");
    EXPECT_EQ(row->ExpiresText->Key(), "");

    // A second tap while it closes grants nothing.
    mail->ClaimRewards();
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 50);
    EXPECT_EQ(ReadRequests().size(), 1u);

    // Reopened, the claimed mail shows its rewards without a claim button.
    row->OpenMail();
    // Three seconds of frames (60 x 0.05) let the first mail finish closing, so the topmost one is
    // the reopened mail, which has to be a new instance.
    engine::Engine::PumpFrames(60, 0.05f);
    auto* again = Top<MailRewardModal>();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, mail);
    EXPECT_FALSE(again->ClaimButton->gameObject()->activeSelf());
    EXPECT_EQ(again->RewardContainer->Groups().size(), 1u);
}

TEST_F(InboxModalTest, AnExpiredRewardMailCannotBeClaimed) {
    InboxModal* modal = Open({Message("gift", false, 30, 50)});
    Row(*modal, "gift")->OpenMail();
    auto* mail = Top<MailRewardModal>();
    ASSERT_NE(mail, nullptr);
    // The label needs one tick to get its first countdown.
    engine::Engine::Tick(0.02f);
    EXPECT_EQ(mail->ExpiresInText->Key(), "Expires in: " + StaticUtils::SecondsToTwoHighest(30));
    Advance(30);
    EXPECT_EQ(mail->ExpiresInText->Key(), "EXPIRED");
    EXPECT_EQ(mail->ButtonText->Key(), "EXPIRED");
    EXPECT_FALSE(mail->ClaimButton->Interactable);
    // The button is already disabled; calling the method directly shows that the claim checks the
    // expiry itself, so neither the wallet nor the server sees anything.
    mail->ClaimRewards();
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 0);
    EXPECT_TRUE(ReadRequests().empty());
}

TEST_F(InboxModalTest, AClaimAfterTheInboxWasRefreshedActsOnTheHoldersCurrentRecord) {
    const auto gift = Message("gift", false, kHour, 50);
    InboxModal* modal = Open({gift, Message("note", false, 2 * kHour)});
    MailItemView* row = Row(*modal, "gift");
    // The 60 s poll replaces the holder's records while the inbox is open.
    InboxManager::Messages_t list;
    *list.Add() = gift;
    // The new list holds only the gift, yet the open inbox keeps both rows, as the order at the
    // end shows. The gift row was built from the earlier record, so the claim has to find the
    // current one by itself and still update this row.
    inbox->UpdateWithMessages(list);

    row->OpenMail();
    Top<MailRewardModal>()->ClaimRewards();
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 50);
    EXPECT_EQ(row->IconImage->sprite->name, "old box") << "the row shows the claim";
    EXPECT_EQ(RowOrder(*modal), (std::vector<std::string>{"note", "gift"}));

    // Opened from the same old row: the missing claim button shows that the claimed state reached
    // the record this mail is built from, so the gems cannot be granted twice.
    row->OpenMail();
    engine::Engine::PumpFrames(60, 0.05f);
    auto* again = Top<MailRewardModal>();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->ClaimButton->gameObject()->activeSelf()) << "a claimed mail cannot be claimed again";
}

}  // namespace
