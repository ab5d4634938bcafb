/*
 * Checks three small menu parts without a full menu scene: the chat line, the store's reset clock
 * and the lookup from trait names to sprites. Each test builds its component by hand and puts its
 * input in the static App or SessionData fields, or in the mapper's own lists, before making the
 * call that reads it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "game/mission/App.h"
#include "game/ui/ChatContainer.h"
#include "game/ui/EnumToSpriteMapper.h"
#include "game/ui/StoreMenu.h"
#include "protobuf/store.pb.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Object;

class MenuWidgets : public GameServerFixture {};

TEST_F(MenuWidgets, TheChatLineShowsTheApplicationsTextAndHidesWhenBlank) {
    App::chatBoxValue = "Raid at noon";
    auto* root = Object::Create("Chat");
    // Kept inactive while the button and label are set, because activation reads App::chatBoxValue
    // and shows it in them.
    root->SetActive(false);
    auto* chat = root->AddComponent<ChatContainer>();
    auto* button = Object::Create("Button");
    auto* label = Object::Create("Label")->AddComponent<engine::Text>();
    chat->ChatButton = button;
    chat->ChatText = label;
    root->SetActive(true);
    EXPECT_EQ(App::ChatContainer.Get(), chat);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(label->text, "Raid at noon");

    for (const char* blank : {"", " \t "}) {
        chat->SetChatText(blank);
        EXPECT_FALSE(button->activeSelf()) << '"' << blank << '"';
    }
    chat->SetChatText("Back soon");
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(label->text, "Back soon");
}

TEST_F(MenuWidgets, TheStoreResetsAtLocalMidnightUnlessASectionSaysOtherwise) {
    // The wall clock stands at 2024-03-01T12:00:00Z.
    struct Case {
        const char* name;
        int32_t offsetMinutes;
        std::vector<int64_t> sectionResets;  // empty: no store reply held
        int64_t expected;
    };
    // The clock stands at 1709294400. For a UTC player the next midnight is 43200 seconds on, at
    // 1709337600. With 780 minutes added it is already 01:00 on 2 March, so the expected value is
    // the start of 3 March in UTC, 86400 later. A section time of 0 counts as not set, and the
    // first section with a time wins over both midnight and later sections.
    const Case cases[] = {
        {"UTC player, no store", 0, {}, 1709337600},
        {"13 hours ahead: past local midnight already", 780, {}, 1709424000},
        {"sections without a reset time", 0, {0, 0}, 1709337600},
        {"the first section with one", 0, {0, 1709300000, 1709999999}, 1709300000},
    };
    auto* store = Object::Create("Store")->AddComponent<StoreMenu>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SessionData::ServerPlayerData = std::make_shared<protos::ProtoPlayer>();
        SessionData::ServerPlayerData->set_timezone_offset(c.offsetMinutes);
        // The response is static and shared by the cases, so the last reply is dropped first.
        App::StoreResponse.reset();
        if (!c.sectionResets.empty()) {
            auto reply = std::make_shared<protos::ProtoGetStoreResponse>();
            for (const int64_t reset : c.sectionResets) reply->mutable_storedata()->add_sections()->set_reset_time(reset);
            App::StoreResponse = reply;
        }
        store->UpdateStoreResetTime();
        EXPECT_EQ(store->StoreResetTimeUnix, c.expected);
    }
}

TEST_F(MenuWidgets, TraitIconsAreFoundByTheTraitsName) {
    EnumToSpriteMapper mapper;
    const auto hero = engine::Sprite::Create("hero", {0, 0, 8, 8});
    const auto bird = engine::Sprite::Create("bird", {0, 0, 8, 8});
    const auto techy = engine::Sprite::Create("techy", {0, 0, 8, 8});
    mapper.TraitOnes = {{CharTraits::TypeOne::Hero, hero}};
    mapper.TraitTwos = {{CharTraits::TypeTwo::Bird, bird}};
    mapper.TraitThrees = {{CharTraits::TypeThree::Techy, techy}};
    // An entry left from before shows that Initialize empties the map: three traits give three
    // entries, not four.
    mapper.Mapping["Stale"] = hero;
    mapper.Initialize();
    EXPECT_EQ(mapper.Mapping.size(), 3u);
    EXPECT_EQ(mapper.GetSpriteFromEnum("Hero"), hero);
    EXPECT_EQ(mapper.GetSpriteFromEnum("Bird"), bird);
    EXPECT_EQ(mapper.GetSpriteFromEnum("Techy"), techy);

    LogCapture log;
    // None has no sprite and gives null without a warning; a name that is no known trait gives
    // null and one warning.
    EXPECT_EQ(mapper.GetSpriteFromEnum("None"), nullptr);
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_EQ(mapper.GetSpriteFromEnum("Villain"), nullptr);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Couldn't find sprite mapped to trait Villain"});
}

}  // namespace
