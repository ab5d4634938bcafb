/*
 * Drives the player profile screen, and the name and avatar modals reached from it, against an
 * in-memory player record and a server whose requests each test answers by hand. The fixture
 * builds the objects in code; a test then opens a screen or modal, acts on it, and reads back the
 * labels, the record and server->sent. The player record, the lock bits and the roster are shared
 * state, so a test sets them before the Init or spawn that reads them. A rename reaches the record
 * only with the server's reply, while an avatar choice reaches it at once.
 */
#include "game/ui/PlayerProfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/random/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/mission/CharData.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/BattlefieldManager.h"
#include "game/ui/CollectionMenu.h"
#include "game/ui/DKButton.h"
#include "game/ui/MenuManager.h"
#include "game/ui/PlayerAvatarModal.h"
#include "game/ui/PlayerNameModal.h"
#include "game/ui/ProfileAvatar.h"
#include "protobuf/common.pb.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/HomeScreen.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StandInApp.h"

namespace {

using engine::Object;
using Locks = PlayerLocks::Locks;

// Expected straight after a '<' in a displayed name, which breaks up any tag the player typed
// while the visible characters stay the same.
constexpr const char* kZeroWidthSpace = "\xE2\x80\x8B";

// A roster character: locked or not, with its display power (all attack) and star level.
struct Hero {
    // Also names the hero's icon sprite, and is what the squad check compares.
    const char* name;
    bool locked;
    float power;
    // Seven is the level the statistics test counts as max rank; the default of 0 does not count
    // there.
    int32_t stars = 0;
};

// Each text sits on a child object of its own, so the screen can hide one label by switching its
// object off and leave the others showing.
engine::Text* Label(const char* name, Object* parent) {
    return Object::Create(name, parent->transform())->AddComponent<engine::Text>();
}

// Wires an avatar onto root, which may be a template or a scene object: the avatar modal passes a
// template, the profile screen a live child. The level text hangs under the badge, so switching
// the badge off hides the number with it.
ProfileAvatar* MakeAvatar(Object* root) {
    auto* avatar = root->AddComponent<ProfileAvatar>();
    avatar->ProfilePictureImage = Object::Create("Picture", root->transform())->AddComponent<engine::Image>();
    avatar->LevelObject = Object::Create("Level badge", root->transform());
    avatar->LevelText = Label("Level", avatar->LevelObject.Get());
    Object* button = Object::Create("Button", root->transform());
    button->AddComponent<engine::Image>();
    avatar->button = button->AddComponent<DKButton>();
    return avatar;
}

// The main menu with its home screen and player record (id "0123456789abcdef", level 1234, 56
// days, avatar 1), the profile screen with every label, its avatar and backdrop, the collection
// screen, and a modal manager holding the name and avatar templates.
class PlayerProfileTest : public MetaFixture {
protected:
    // The base SetUp comes first, and the managers are reset before new ones are made. The home
    // screen must exist before MakeProfile, which stores the profile screen in home->menu.
    void SetUp() override {
        MetaFixture::SetUp();
        ModalManager::ResetForTests();
        BattlefieldManager::ResetForTests();
        home.emplace();
        app = CreateDormantApp();
        // The name modal switches this component on and off; the tutorial test reads its enabled
        // flag.
        app->UIEventSystem = Object::Create("Input")->AddComponent<engine::EventSystem>();
        auto& player = *SessionData::ServerPlayerData;
        // Longer than the eight characters the profile shows, so the shortening to "01234567" can
        // be seen.
        player.set_id("0123456789abcdef");
        player.set_name("Ana");
        // Four digits, so a thousands separator shows: the profile writes "1,234" where the home
        // screen writes "1234".
        player.set_level(1234);
        player.set_daily_login_count(56);
        player.set_avatar(1);

        // Starts empty; tests that need characters fill it with SetRoster.
        roster = Object::Create("Roster")->AddComponent<PlayerManager>();
        MakeModals();
        MakeProfile();
        Object* collection = Object::Create("Collection");
        // Starts hidden; GoToRoster is expected to bring it to the top of the menu.
        collection->SetActive(false);
        home->menu->CollectionMenu = collection->AddComponent<CollectionMenu>();
    }
    // Takes down this fixture's own parts before the base fixture clears up, the reverse of SetUp.
    // App::Instance is set to null by hand so that no later test finds this test's app through it.
    void TearDown() override {
        home.reset();
        ModalManager::ResetForTests();
        BattlefieldManager::ResetForTests();
        App::Instance = nullptr;
        MetaFixture::TearDown();
    }

    // The holder stays inactive until both templates are assigned and is switched on last, so the
    // manager becomes active with its templates already in place.
    void MakeModals() {
        Object* holder = Object::Create("Modals");
        holder->SetActive(false);
        modals = holder->AddComponent<ModalManager>();
        modals->ModalParent = Object::Create("Modal parent")->transform();

        Object* name = Object::CreateTemplate("Name modal");
        auto* nameModal = name->AddComponent<PlayerNameModal>();
        nameModal->nameInputField = Object::Create("Field", name->transform())->AddComponent<engine::InputField>();
        // Text that must not survive a spawn: the modal is expected to replace it with the
        // player's name.
        nameModal->nameInputField->SetText("Enter your name");
        modals->PlayerNameModalTemplate = nameModal;

        Object* avatars = Object::CreateTemplate("Avatar modal");
        auto* avatarModal = avatars->AddComponent<PlayerAvatarModal>();
        avatarModal->ModalAppearsInstantly = true;  // full size on its first frame, so its list can scroll
        Object* view = Object::Create("Scroll", avatars->transform());
        // The view is 500 high and its content 2000, which leaves 1500 to scroll. Without that
        // surplus the scroll position could not be moved away from the top and the scroll test
        // would prove nothing.
        view->AddComponent<engine::RectTransform>()->SetSizeDelta({300.0f, 500.0f});
        avatarModal->ScrollRect = view->AddComponent<engine::ScrollRect>();
        auto* content = Object::Create("Pictures", view->transform())->AddComponent<engine::RectTransform>();
        content->SetSizeDelta({300.0f, 2000.0f});
        avatarModal->ScrollRect->content = content;
        avatarModal->ProfilePictureCanvas = content->transform();
        // A template within the modal's template: the list is filled with one avatar for each
        // roster character, under ProfilePictureCanvas.
        avatarModal->AvatarTemplate = MakeAvatar(Object::CreateTemplate("Avatar"));
        modals->PlayerAvatarModalTemplate = avatarModal;
        holder->SetActive(true);
    }

    // Leaves the root inactive. A test either opens the screen through the menu or calls Init on
    // it while it is still closed, so checks must not depend on the root being active.
    void MakeProfile() {
        Object* root = Object::Create("Profile");
        root->SetActive(false);
        profile = root->AddComponent<PlayerProfile>();
        // Pairs a pointer to a member with an object name, so one assignment wires all these
        // labels. Another label of the same type needs only one more row; a field left out would
        // be null when Init writes to it.
        for (auto [field, name] : std::vector<std::pair<engine::ObjRef<engine::Text> PlayerProfile::*, const char*>>{
                 {&PlayerProfile::PlayerName, "Name"},
                 {&PlayerProfile::PlayerID, "Id"},
                 {&PlayerProfile::PlayerLevel, "Level"},
                 {&PlayerProfile::DaysPlayed, "Days"},
                 {&PlayerProfile::TotalCollectionPower, "Total power"},
                 {&PlayerProfile::StrongestTeamPower, "Squad power"},
                 {&PlayerProfile::StrongestTeamPowerDisplay, "Squad power display"},
                 {&PlayerProfile::CharactersUnlocked, "Unlocked"},
                 {&PlayerProfile::CharactersAtMaxRank, "At max rank"},
                 {&PlayerProfile::ClanName, "Clan"}})
            profile->*field = Label(name, root);
        // Each arena rank sits in its own block.
        profile->BestArenaRank = Label("Best rank", Object::Create("Best rank block", root->transform()));
        // The arena test reads the active flag of the label's parent. Put straight under root,
        // both labels would share the screen's own flag, and hiding one rank would mean hiding the
        // profile.
        profile->CurrentArenaRank = Label("Rank", Object::Create("Rank block", root->transform()));
        profile->ClanAvatar = Object::Create("Clan avatar", root->transform())->AddComponent<engine::Image>();
        // One object per button, since their visibility is checked separately and Leave follows a
        // different rule from Invite and Join.
        for (auto field : {&PlayerProfile::InviteButton, &PlayerProfile::JoinButton, &PlayerProfile::LeaveButton}) {
            Object* button = Object::Create("Button", root->transform());
            button->AddComponent<engine::Image>();
            profile->*field = button->AddComponent<DKButton>();
        }
        profile->ProfileAvatar = MakeAvatar(Object::Create("Avatar", root->transform()));
        battlefield = Object::Create("Backdrop")->AddComponent<BattlefieldManager>();
        battlefield->PatrolContainer = Object::Create("Squad");
        // Starts hidden, so that the statistics test can see Init switch it on.
        battlefield->PatrolContainer->SetActive(false);
        profile->Battlefield = battlefield;
        home->menu->PlayerProfile = profile;
    }

    // Replaces the whole roster. A hero's place in the list is also its avatar id: with A, B, C in
    // the roster, CharId 2 means C and Icon(2) is C's sprite. Reordering the heroes of a test
    // therefore changes the ids it must expect.
    void SetRoster(const std::vector<Hero>& heroes) {
        roster->chars.clear();
        for (const Hero& h : heroes) {
            auto base = std::make_shared<CharBaseData>();
            base->DisplayName = h.name;
            // The one stat that is set, so the power on screen equals this number and the expected
            // sums can be added up by hand.
            base->BaseAttack = h.power;
            // A new sprite for each hero, so comparing pointers tells whose picture is shown.
            base->ShardIcon = engine::Sprite::Create(h.name, {0, 0, 10, 10});
            protos::ProtoCharacter server;
            server.set_locked(h.locked);
            server.set_star_level(h.stars);
            roster->chars.push_back(std::make_shared<CharData>(base, server));
        }
    }
    // The position is not checked and must be below the roster's size.
    engine::SpritePtr Icon(size_t position) const { return roster->chars[position]->BaseData->ShardIcon; }

    // Looks at the last opened modal only. The result is null both when none is open and when the
    // top one is of another type, so callers assert on it before use.
    template <class T>
    T* Top() const {
        return modals->OpenModals().empty() ? nullptr : dynamic_cast<T*>(modals->OpenModals().back().Modal.Get());
    }
    // Reads the object's own flag, not whether its ancestors are active, so it gives the right
    // answer even while the profile root is closed.
    static bool Shown(const engine::Component* part) { return part->gameObject()->activeSelf(); }

    // Optional so that it can be built after the base SetUp and destroyed before the base
    // TearDown, which a plain member could not do.
    std::optional<HomeScreen> home;
    App* app = nullptr;
    PlayerManager* roster = nullptr;
    ModalManager* modals = nullptr;
    PlayerProfile* profile = nullptr;
    BattlefieldManager* battlefield = nullptr;
};

// ---- The screen

TEST_F(PlayerProfileTest, OpeningShowsTheLocalPlayersNameShortIdLevelAndDays) {
    // A name with markup in it, to show that the label breaks up the tag while the rest of the
    // name is kept.
    SessionData::ServerPlayerData->set_name("<i>Ana");
    home->menu->OpenPlayerProfile(4);
    ASSERT_EQ(home->menu->TopMenu(), profile);
    EXPECT_TRUE(profile->bLocalPlayer);
    EXPECT_EQ(profile->Player, SessionData::ServerPlayerData);
    EXPECT_EQ(profile->PlayerName->text, std::string("<") + kZeroWidthSpace + "i>Ana");
    EXPECT_EQ(profile->PlayerID->text, "PID: 01234567");
    EXPECT_EQ(profile->PlayerLevel->text, "1,234");
    EXPECT_EQ(profile->DaysPlayed->text, "56");
    EXPECT_EQ(profile->ProfileAvatar->CharId, 1);

    // A short id shows whole; the record's own pointer is the local player too.
    SessionData::ServerPlayerData->set_id("abc");
    profile->Init(SessionData::ServerPlayerData);
    EXPECT_TRUE(profile->bLocalPlayer);
    EXPECT_EQ(profile->PlayerID->text, "PID: abc");
}

// The same screen goes through all four cases, so Init has to hide parts as well as show them:
// Invite and Join go off, on, off, on, while Leave goes on, on, off, off. A part that Init only
// ever switched on would fail the third case.
TEST_F(PlayerProfileTest, ClanPartsAndTheInviteAndJoinButtonsFollowTheGuildBitLeaveOnlyOwnership) {
    auto other = std::make_shared<protos::ProtoPlayer>();
    other->set_name("Bo");
    other->set_avatar(0);
    struct Case {
        const char* name;
        bool own;
        bool guild;
        bool leave;
    };
    const Case cases[] = {
        {"own, no guild", true, false, true},
        {"own, guild", true, true, true},
        {"another's, no guild", false, false, false},
        {"another's, guild", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The argument is the whole set of bits, not an addition to it: passing 0 takes away the
        // Guild bit of the case before.
        PlayerLocks::SetLocksFromServer(c.guild ? static_cast<int32_t>(Locks::Guild) : 0);
        // Null stands for the local player, so the "own" cases expect "Ana" from the session's
        // record and the others "Bo".
        profile->Init(c.own ? nullptr : other);
        EXPECT_EQ(profile->bLocalPlayer, c.own);
        EXPECT_EQ(Shown(profile->InviteButton.Get()), c.guild);
        EXPECT_EQ(Shown(profile->JoinButton.Get()), c.guild);
        EXPECT_EQ(Shown(profile->ClanName.Get()), c.guild);
        EXPECT_EQ(Shown(profile->ClanAvatar.Get()), c.guild);
        EXPECT_EQ(Shown(profile->LeaveButton.Get()), c.leave);
        EXPECT_EQ(profile->PlayerName->text, c.own ? "Ana" : "Bo");
    }
}

TEST_F(PlayerProfileTest, ArenaRanksShowThePlaceholderOnceTheArenaIsUnlockedAndAreHiddenBefore) {
    profile->Init(nullptr);
    EXPECT_FALSE(profile->BestArenaRank->transform()->parent()->gameObject()->activeSelf());
    EXPECT_FALSE(profile->CurrentArenaRank->transform()->parent()->gameObject()->activeSelf());

    PlayerLocks::SetLocksFromServer(static_cast<int32_t>(Locks::Arena));
    // The locks are read during Init, so the screen is set up again after the bit changes.
    profile->Init(nullptr);
    EXPECT_TRUE(profile->BestArenaRank->transform()->parent()->gameObject()->activeSelf());
    EXPECT_TRUE(profile->CurrentArenaRank->transform()->parent()->gameObject()->activeSelf());
    EXPECT_EQ(profile->BestArenaRank->text, "999");
    EXPECT_EQ(profile->CurrentArenaRank->text, "999");
}

// Init works out the statistics from the roster, then hands the strongest unlocked characters to
// the backdrop. Locked ones count towards none of the figures, however strong they are.
TEST_F(PlayerProfileTest, CollectionStatisticsCountUnlockedCharactersAndTheStrongestFiveWalkTheBackdrop) {
    struct Case {
        const char* name;
        std::vector<Hero> heroes;
        // Null marks an empty place. The check below indexes this list by the backdrop's size, so
        // each row must fill all five places.
        std::vector<const char*> squad;  // the backdrop's places, in order
        std::string total, squadPower, unlocked, atMax;
    };
    // In the first case the unlocked powers 100 + 300 + 300 + 50 + 1200 + 20 + 300 make 2,270, and
    // the best five, 1200 + 300 + 300 + 300 + 100, make 2,200. The locked 5000 appears in neither
    // sum. B, C and G tie at 300 and keep their roster order, so an unstable sort could break this
    // case. C and E have seven stars, hence two at max rank.
    const std::vector<Case> cases = {
        {"seven unlocked, one locked; equal powers keep roster order",
         {{"A", false, 100}, {"B", false, 300}, {"Locked", true, 5000}, {"C", false, 300, 7}, {"D", false, 50},
          {"E", false, 1200, 7}, {"F", false, 20}, {"G", false, 300}},
         {"E", "B", "C", "G", "A"},
         "2,270", "2,200", "7", "2"},
        {"fewer than five: empty places last", {{"A", false, 10}, {"Locked", true, 900}, {"B", false, 30}},
         {"B", "A", nullptr, nullptr, nullptr}, "40", "40", "2", "0"},
        {"nobody unlocked", {{"Locked", true, 900}}, {nullptr, nullptr, nullptr, nullptr, nullptr}, "0", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRoster(c.heroes);
        // Hidden again before each case, so that the last check proves this Init showed it and not
        // an earlier one.
        battlefield->PatrolContainer->SetActive(false);
        profile->Init(nullptr);
        EXPECT_EQ(profile->TotalCollectionPower->text, c.total);
        EXPECT_EQ(profile->StrongestTeamPower->text, c.squadPower);
        EXPECT_EQ(profile->StrongestTeamPowerDisplay->text, c.squadPower);
        EXPECT_EQ(profile->CharactersUnlocked->text, c.unlocked);
        EXPECT_EQ(profile->CharactersAtMaxRank->text, c.atMax);
        const auto& squad = battlefield->ProfileSquad();
        for (size_t i = 0; i < squad.size(); ++i) {
            // A place that is empty against expectation is compared as an empty name below, so the
            // test reports a mismatch instead of following a null pointer.
            if (c.squad[i] == nullptr)
                EXPECT_EQ(squad[i], nullptr) << i;
            else
                EXPECT_EQ(squad[i] ? squad[i]->BaseData->DisplayName : "", c.squad[i]) << i;
        }
        EXPECT_TRUE(battlefield->PatrolContainer->activeSelf());
    }
}

TEST_F(PlayerProfileTest, TheProfilesButtonsOpenTheModalsAndTheCollectionAndClanButtonsReportNotImplemented) {
    SetRoster({{"A", false, 1}, {"B", false, 2}});
    home->menu->OpenPlayerProfile(0);
    profile->ProfileAvatar->ButtonRelease();
    EXPECT_EQ(modals->Spawned().back(), "SpawnPlayerAvatarModal");
    ASSERT_NE(Top<PlayerAvatarModal>(), nullptr);
    // Closes the avatar modal before the next step, so the two modals are not stacked.
    modals->CloseAllModals({});

    profile->EditPlayerName();
    EXPECT_EQ(modals->Spawned().back(), "SpawnPlayerNameModal");

    profile->GoToRoster();
    EXPECT_EQ(home->menu->TopMenu(), home->menu->CollectionMenu.Get());

    // Capturing starts here, so the list holds one error for each of the three clan buttons and
    // nothing from the steps above.
    LogCapture log;
    profile->InviteButtonCallback();
    profile->JoinButtonCallback();
    profile->LeaveButtonCallback();
    EXPECT_EQ(log.Errors(), std::vector<std::string>(3, "Not Implemented"));
}

// ---- The name modal

TEST_F(PlayerProfileTest, TheNameModalShowsTheNameOrGivesABlankOneASurvivorName) {
    modals->SpawnPlayerNameModal();
    auto* modal = Top<PlayerNameModal>();
    ASSERT_NE(modal, nullptr);
    EXPECT_NE(modal, modals->PlayerNameModalTemplate.Get());
    EXPECT_EQ(modal->GetInputFieldUsername(), "Ana");
    EXPECT_FALSE(modal->bProfileChanged);
    modals->CloseAllModals({});

    // A name made only of spaces is treated as blank too.
    for (const char* blank : {"", "   "}) {
        SCOPED_TRACE(std::string("\"") + blank + "\"");
        SessionData::ServerPlayerData->set_name(blank);
        // Seeding twice with the same number lets the test predict the modal's draw: the first
        // seed yields the expected value, the second rewinds the generator for the spawn. This
        // holds only while the name is the first thing drawn after the seed and uses the same
        // range.
        engine::Random::InitState(7);
        const int32_t expected = engine::Random::Range(10000, 99999);
        engine::Random::InitState(7);
        modals->SpawnPlayerNameModal();
        modal = Top<PlayerNameModal>();
        ASSERT_NE(modal, nullptr);
        const std::string name = "Survivor " + std::to_string(expected);
        // The invented name goes into the record as soon as the modal opens, unlike a typed name,
        // which waits for the server.
        EXPECT_EQ(SessionData::ServerPlayerData->name(), name);
        EXPECT_EQ(modal->GetInputFieldUsername(), name);
        EXPECT_TRUE(modal->bProfileChanged);
        // Closed without saving: the server is not told.
        modals->CloseAllModals({});
        EXPECT_TRUE(server->sent.empty());
    }
}

// The name is not blank and nothing was typed, so the modal has no change marked. Save then only
// logs and closes, without a request.
TEST_F(PlayerProfileTest, SavingAnUnchangedNameSendsNothing) {
    modals->SpawnPlayerNameModal();
    auto* modal = Top<PlayerNameModal>();
    ASSERT_NE(modal, nullptr);
    LogCapture log;
    modal->Save();
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"No profile changes, no need to push to the server."});
    EXPECT_TRUE(server->sent.empty());
    EXPECT_TRUE(modal->bClosing);
}

TEST_F(PlayerProfileTest, ARenameReachesTheRecordAndTheProfileOnlyOnceTheServerHasIt) {
    // The profile is open behind the modal, so its name label can be seen to change, or not, with
    // the reply.
    home->menu->OpenPlayerProfile(0);
    // The failure has to come first: it leaves the record at "Ana", which the next pass expects
    // before its own reply. After an accepted rename the record would already read "Zed".
    for (bool accepted : {false, true}) {
        SCOPED_TRACE(accepted ? "accepted" : "failed");
        server->sent.clear();
        modals->SpawnPlayerNameModal();
        auto* modal = Top<PlayerNameModal>();
        ASSERT_NE(modal, nullptr);
        modal->nameInputField->SetText("Zed");
        LogCapture log;
        modal->Save();
        EXPECT_EQ(log.Infos(), std::vector<std::string>{"Pushing profile name to server :: Zed"});
        ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.player.updateName"});
        EXPECT_EQ(server->sent[0].As<protos::ProtoGeneric>().string_val(), "Zed");
        // The mark is cleared when the request goes out, not when the answer comes.
        EXPECT_FALSE(modal->bProfileChanged);
        EXPECT_EQ(SessionData::ServerPlayerData->name(), "Ana") << "not before the reply";
        engine::Engine::Tick(0.0f);  // the modal is gone by the time the reply comes
        if (accepted)
            server->ReplyEmpty(0);
        else
            server->Fail(0, "name taken");
        // A failed request needs no undoing here, because the record was never touched before the
        // reply.
        EXPECT_EQ(SessionData::ServerPlayerData->name(), accepted ? "Zed" : "Ana");
        EXPECT_EQ(profile->PlayerName->text, accepted ? "Zed" : "Ana");
        modals->CloseAllModals({});
    }
}

// The invented name is already in both the record and the field, so comparing the two would show
// no change. The mark set when the modal opened is what gets the name sent.
TEST_F(PlayerProfileTest, AFreshSurvivorNameIsPushedOnAPlainSave) {
    SessionData::ServerPlayerData->set_name("");
    modals->SpawnPlayerNameModal();
    auto* modal = Top<PlayerNameModal>();
    ASSERT_NE(modal, nullptr);
    // Read after the spawn, since the record is still blank before it.
    const std::string name = SessionData::ServerPlayerData->name();
    modal->Save();
    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.player.updateName"});
    EXPECT_EQ(server->sent[0].As<protos::ProtoGeneric>().string_val(), name);
}

TEST_F(PlayerProfileTest, TheKeyboardFillsTheFieldAndClosesWithTheModal) {
    modals->SpawnPlayerNameModal();
    auto* modal = Top<PlayerNameModal>();
    ASSERT_NE(modal, nullptr);
    modal->EditName();
    ASSERT_TRUE(engine::TouchScreenKeyboard::visible());
    EXPECT_TRUE(modal->bKeyboardOpened);
    // The keyboard starts empty although the field shows "Ana", so what is typed replaces the old
    // name: the result is "Kit", not "AnaKit".
    EXPECT_EQ(modal->keyboard->text, "");
    engine::TouchScreenKeyboard::Type("Kit");
    // The field takes over the keyboard's text during a frame, not at the moment of typing.
    engine::Engine::Tick(0.0f);
    EXPECT_EQ(modal->GetInputFieldUsername(), "Kit");
    EXPECT_TRUE(modal->bProfileChanged);
    // The keys of the last frame still count when the player presses Done.
    engine::TouchScreenKeyboard::Type("e");
    // Submitted in the same frame as the last key. The modal must read the text once more before
    // it lets the keyboard go, or the name would stay "Kit".
    engine::TouchScreenKeyboard::Submit();
    engine::Engine::Tick(0.0f);
    EXPECT_EQ(modal->GetInputFieldUsername(), "Kite");
    EXPECT_FALSE(modal->bKeyboardOpened);

    // Opened a second time and left open, to show that closing the modal also hides the keyboard
    // and drops the pointer to it.
    modal->EditName();
    modal->OnClose();
    EXPECT_FALSE(engine::TouchScreenKeyboard::visible());
    EXPECT_EQ(modal->keyboard, nullptr);
}

TEST_F(PlayerProfileTest, BeforeTheTutorialIsDoneTheMenusInputIsOnOnlyWhileTheNameModalShows) {
    struct Case {
        const char* name;
        int32_t locks;
        bool inputAfterClose;
    };
    const Case cases[] = {
        {"new player", 0, false},
        {"tutorial done", static_cast<int32_t>(Locks::TutorialCompleted), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerLocks::SetLocksFromServer(c.locks);
        // Switched off before each spawn, so finding it on afterwards is the modal's doing.
        app->UIEventSystem->SetEnabled(false);
        modals->SpawnPlayerNameModal();
        auto* modal = Top<PlayerNameModal>();
        ASSERT_NE(modal, nullptr);
        // Called directly, so the test need not wait for the modal to finish appearing.
        modal->OnAppearFinished();
        EXPECT_TRUE(app->UIEventSystem->enabled());
        modal->OnClose();
        // With no lock bits the input goes off again on closing; with TutorialCompleted it stays
        // on.
        EXPECT_EQ(app->UIEventSystem->enabled(), c.inputAfterClose);
        modals->CloseAllModals({});
    }
}

// ---- The avatar modal

TEST_F(PlayerProfileTest, TheAvatarModalListsUnlockedAvatarsFirstAndDimsTheLockedOnes) {
    SetRoster({{"A", false, 1}, {"B", true, 1}, {"C", false, 1}, {"D", true, 1}});
    modals->SpawnPlayerAvatarModal(3);
    auto* modal = Top<PlayerAvatarModal>();
    ASSERT_NE(modal, nullptr);
    // Roster places, unlocked ones first: A and C are 0 and 2, the locked B and D are 1 and 3.
    // Within each group the roster order is kept, and the ids stay roster places, not places in
    // the list.
    const std::vector<int32_t> order = {0, 2, 1, 3};
    ASSERT_EQ(modal->Avatars().size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        const ProfileAvatar& avatar = *modal->Avatars()[i];
        // Two of the four heroes are unlocked, so the locked ones start at the third place.
        const bool locked = i >= 2;
        EXPECT_EQ(avatar.CharId, order[i]);
        EXPECT_EQ(avatar.transform()->parent(), modal->ProfilePictureCanvas.Get());
        EXPECT_EQ(avatar.ProfilePictureImage->sprite, Icon(static_cast<size_t>(order[i])));
        EXPECT_EQ(avatar.ProfilePictureImage->color,
                  locked ? engine::Color(0.25f, 0.25f, 0.25f, 1.0f) : engine::Color::white);
        EXPECT_FALSE(avatar.LevelObject->activeSelf());
    }
    // A locked avatar's tap does nothing.
    modal->Avatars()[3]->ButtonRelease();
    EXPECT_TRUE(server->sent.empty());

    // The list starts at the top.
    modal->ScrollRect->SetVerticalNormalizedPosition(0.0f);
    engine::Engine::Tick(0.0f);
    EXPECT_FLOAT_EQ(modal->ScrollRect->verticalNormalizedPosition(), 1.0f);
    EXPECT_FALSE(modal->ScrollToTop);
}

TEST_F(PlayerProfileTest, AChosenAvatarAppliesAtOnceAndARefusalRestartsTheGame) {
    SetRoster({{"A", false, 1}, {"B", false, 1}, {"C", false, 1}});
    home->menu->OpenPlayerProfile(0);
    for (bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        server->sent.clear();
        modals->SpawnPlayerAvatarModal(0);
        auto* modal = Top<PlayerAvatarModal>();
        ASSERT_NE(modal, nullptr);
        // The record starts at avatar 1, then becomes 2 in the first pass and 0 in the second, so
        // each pass makes a real change. The ignored second tap is on avatar 1, which differs from
        // both choices and would show up if it counted.
        const int32_t chosen = accepted ? 2 : 0;
        modal->Avatars()[static_cast<size_t>(chosen)]->ButtonRelease();
        modal->Avatars()[1]->ButtonRelease();  // a second tap while it closes is ignored
        ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.player.updateAvatar"});
        EXPECT_EQ(server->sent[0].As<protos::ProtoGeneric>().int32_val(), chosen);
        // Without waiting for the reply: the record, the home avatar and the profile's.
        EXPECT_EQ(SessionData::ServerPlayerData->avatar(), chosen);
        EXPECT_TRUE(modal->bClosing);
        EXPECT_EQ(home->avatar->CharId, chosen);
        EXPECT_EQ(home->levelText->text, "1234");
        EXPECT_EQ(profile->ProfileAvatar->CharId, chosen);
        EXPECT_EQ(profile->ProfileAvatar->ProfilePictureImage->sprite, Icon(static_cast<size_t>(chosen)));

        engine::Engine::Tick(0.0f);
        protos::ProtoGeneric reply;
        // A refusal is an ordinary reply carrying false, not a failed request.
        reply.set_bool_val(accepted);
        LogCapture log;
        server->Reply(0, reply);
        // The choice was already applied locally, so acceptance needs no further step, while a
        // refusal is answered by resetting the game.
        EXPECT_EQ(log.Contains("**** RESET GAME ****"), !accepted);
        modals->CloseAllModals({});
    }
}

}  // namespace
