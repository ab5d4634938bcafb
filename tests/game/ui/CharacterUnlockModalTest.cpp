/*
 * Exercises the character unlock modal the way the modal manager spawns it. A character waits in
 * the SessionData queue, the spawn call takes the front entry and fills a copy of the template,
 * and the tests then read the labels, the flags and the list of open modals. A static instance
 * pointer tracks the open modal, and the static calls for the button position and the tutorial
 * close give zero or do nothing when no modal is open. Because that pointer, the manager and the
 * app are static state, the fixture clears them around each test.
 */
#include "game/ui/CharacterUnlockModal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/SessionData.h"
#include "game/mission/CharData.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/CharacterMenu.h"
#include "game/ui/CollectionMenu.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/HomeScreen.h"
#include "tests/support/LocalizedLabel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ModalOverlay.h"
#include "tests/support/StandInApp.h"

namespace {

using engine::Object;

// Time step for one pumped frame; 20 of them add up to 1.0.
constexpr float kFrame = 0.05f;

// The main menu with its collection and character screens and a modal manager holding the
// unlock modal's template.
class CharacterUnlockModalTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        // Both of these are static, so a modal left by an earlier test would otherwise still count
        // as open here.
        ModalManager::ResetForTests();
        CharacterUnlockModal::instance = nullptr;
        CreateDormantApp();
        home = std::make_unique<HomeScreen>();
        for (auto [name, make] : {std::pair<const char*, int>{"Collection", 0}, {"Character", 1}}) {
            Object* screen = Object::Create(name);
            // Switched off before its component is added, so the screen does not start out active.
            screen->SetActive(false);
            if (make == 0)
                home->menu->CollectionMenu = screen->AddComponent<CollectionMenu>();
            else
                home->menu->CharacterMenu = screen->AddComponent<CharacterMenu>();
        }
        Object* holder = Object::Create("Modals");
        // The holder stays inactive until the parent, overlay and template are assigned, so code
        // that runs on activation finds them set.
        holder->SetActive(false);
        modals = holder->AddComponent<ModalManager>();
        modals->ModalParent = Object::Create("Modal parent")->transform();
        modals->ModalOverlayBackground = MakeModalOverlay();
        Object* root = Object::CreateTemplate("Character unlock");
        auto* modal = root->AddComponent<CharacterUnlockModal>();
        modal->CharacterNameText = MakeLocalizedLabel("Name", root->transform());
        modal->StartingPowerText = Object::Create("Power", root->transform())->AddComponent<engine::Text>();
        modal->CharacterImage = Object::Create("Picture", root->transform())->AddComponent<engine::Image>();
        modal->PointerLocation = Object::Create("Pointer", root->transform())->AddComponent<engine::RectTransform>();
        modals->CharacterUnlockModalTemplate = modal;
        holder->SetActive(true);
    }
    // Undoes SetUp roughly in reverse: the home screen goes while the app still exists, and the
    // base fixture, set up first, is torn down last.
    void TearDown() override {
        home.reset();
        CharacterUnlockModal::instance = nullptr;
        ModalManager::ResetForTests();
        App::Instance = nullptr;
        App::Menu = {};
        MetaFixture::TearDown();
    }

    // A locked character with all its shards, queued for its announcement.
    static std::shared_ptr<CharData> Queue(const std::string& name, float attack, float health) {
        auto base = std::make_shared<CharBaseData>();
        base->InternalIdentifier = name;
        base->DisplayName = name;
        base->BaseAttack = attack;
        base->BaseHealth = health;
        base->MainImage = engine::Sprite::Create(name + " portrait", {0, 0, 10, 10});
        protos::ProtoCharacter server;
        server.set_locked(true);
        server.set_shards(10);
        auto character = std::make_shared<CharData>(base, server);
        character->Init();
        // Appends to the back, so the order of Queue calls is the order of announcement. The
        // caller gets the same shared object that sits in the queue, which lets tests compare by
        // identity and watch its flags change.
        SessionData::UnlockedCharData.push_back(character);
        return character;
    }
    // Gives null both when nothing is open and when the topmost modal is of another type, so
    // callers assert on the result before using it.
    CharacterUnlockModal* Top() const {
        return modals->OpenModals().empty() ? nullptr
                                            : dynamic_cast<CharacterUnlockModal*>(modals->OpenModals().back().Modal.Get());
    }

    std::unique_ptr<HomeScreen> home;
    ModalManager* modals = nullptr;
};

TEST_F(CharacterUnlockModalTest, AnnouncesTheFirstQueuedCharacterOnceAndLeavesTheRest) {
    auto first = Queue("Ferret", 1.0f / 3.0f, 100.0f);
    auto second = Queue("Otter", 10.0f, 20.0f);

    modals->SpawnCharacterUnlockModal(-1.0f);

    CharacterUnlockModal* modal = Top();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(CharacterUnlockModal::instance.Get(), modal);
    EXPECT_EQ(modal->Character(), first);
    EXPECT_EQ(modal->CharacterNameText->Key(), "Ferret");
    // The float sum in its default form: seven significant digits, not rounded to a whole number.
    EXPECT_EQ(modal->StartingPowerText->text, "100.3333");
    EXPECT_EQ(modal->CharacterImage->sprite, first->BaseData->MainImage);
    // Spawning consumed one entry: the first character has left the queue and the second is still
    // waiting, compared by pointer.
    EXPECT_EQ(SessionData::UnlockedCharData, std::vector<std::shared_ptr<CharData>>{second});
    // The flag is set by the spawn itself; no frame has run and the modal has not been closed.
    EXPECT_TRUE(first->HasBeenShownUnlockModal);
    EXPECT_FALSE(second->HasBeenShownUnlockModal);

    // The announcement survives a restart through the character's bonus file.
    CharData reloaded(first->BaseData);
    // A second object built from the same base data starts without the flag and has to pick it up
    // while loading. FetchData gets a copy of the server record, so the first character's own
    // record stays untouched.
    reloaded.Init();
    protos::ProtoCharacter record = first->ServerData;
    ASSERT_TRUE(reloaded.FetchData(&record));
    EXPECT_TRUE(reloaded.HasBeenShownUnlockModal);
}

TEST_F(CharacterUnlockModalTest, WithAnEmptyQueueNothingIsShown) {
    LogCapture log;
    modals->SpawnCharacterUnlockModal(-1.0f);
    // Destroyed objects leave the hierarchy as frames run, so the child count below is read only
    // after pumping.
    engine::Engine::PumpFrames(2, kFrame);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Spawned CharUnlockModal when no characters existed"});
    EXPECT_TRUE(modals->AreAllModalsClosed());
    EXPECT_EQ(modals->ModalParent->childCount(), 0) << "the unused copy is gone";
    EXPECT_FALSE(CharacterUnlockModal::instance);
}

TEST_F(CharacterUnlockModalTest, ItsButtonOpensTheCharacterScreenOverTheCollection) {
    // With no modal open the position falls back to zero.
    EXPECT_EQ(CharacterUnlockModal::GetButtonPos(), engine::Vector3::zero);
    CharacterUnlockModal::OnTutorialClose();  // nothing open: nothing happens
    EXPECT_EQ(home->menu->TopMenu(), nullptr);

    auto ferret = Queue("Ferret", 10.0f, 20.0f);
    modals->SpawnCharacterUnlockModal(-1.0f);
    CharacterUnlockModal* modal = Top();
    ASSERT_NE(modal, nullptr);
    // Moves the modal off the origin so that its child pointer has a non-zero position; at the
    // origin a correct answer would look the same as the fallback checked above.
    modal->transform()->SetPosition({30.0f, 40.0f, 0.0f});
    const engine::Vector3 pointer = modal->PointerLocation->transform()->position();
    EXPECT_NE(pointer, engine::Vector3::zero);
    EXPECT_EQ(CharacterUnlockModal::GetButtonPos(), pointer);

    CharacterUnlockModal::OnTutorialClose();

    EXPECT_EQ(home->menu->TopMenu(), home->menu->CharacterMenu.Get());
    EXPECT_EQ(home->menu->CharacterMenu->charData, ferret);
    EXPECT_FALSE(home->menu->CharacterMenu->FromSquadSelect);
    // Closing takes effect in two stages. The closing flag is set and the instance pointer cleared
    // at once, while the modal leaves the open list only over the following frames. The raw
    // pointer is therefore read before those frames are pumped.
    EXPECT_TRUE(modal->bClosing);
    EXPECT_FALSE(CharacterUnlockModal::instance);
    engine::Engine::PumpFrames(20, kFrame);
    EXPECT_TRUE(modals->AreAllModalsClosed());
}

}  // namespace
