#pragma once

#include <memory>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Text.h"
#include "game/meta/RedBadgeComponent.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/ui/MenuManager.h"
#include "game/ui/ProfileAvatar.h"
#include "game/ui/UIProgressBar.h"
#include "tests/support/LocalizedLabel.h"

// The main menu's home screen as the scene wires it: a manager registered as the live one, with
// its five badges and the player block (XP bar with its label, level label, avatar), in an
// initialized application with a player record. Counts every set of the home dot.
class HomeScreen {
public:
    HomeScreen() {
        engine::Object* home = engine::Object::Create("Home");
        home->SetActive(false);
        menu = home->AddComponent<MenuManager>();
        menu->ChallengesRedBadge = challenges = Badge("ChallengesRedBadge", home);
        menu->ShopRedBadge = shop = Badge("ShopRedBadge", home);
        menu->CollectionRedBadge = collection = Badge("CollectionRedBadge", home);
        menu->TasksRedBadge = tasks = Badge("TasksRedBadge", home);
        menu->InboxButtonRedBadge = inbox = Badge("InboxButtonRedBadge", home);
        engine::Object* barObject = engine::Object::Create("PlayerXPProgressBar", home->transform());
        menu->PlayerXPProgressBar = bar = barObject->AddComponent<UIProgressBar>();
        bar->ProgressText = MakeLocalizedLabel("ProgressText", barObject->transform());
        menu->PlayerLevelText = levelText =
            engine::Object::Create("PlayerLevelText", home->transform())->AddComponent<engine::Text>();
        menu->PlayerAvatar = avatar =
            engine::Object::Create("PlayerAvatar", home->transform())->AddComponent<ProfileAvatar>();
        home->SetActive(true);
        // The manager hides its own screen while the menu loads; show it, as the campaign manager does.
        home->SetActive(true);
        App::Menu.MenuManager = menu;
        App::IsInitialized = true;
        if (!SessionData::ServerPlayerData) SessionData::ServerPlayerData = std::make_shared<protos::ProtoPlayer>();
        dotSets = MenuManager::HomeRedBadgeChangedCallback.Subscribe([this] { ++homeDotSets; });
    }
    HomeScreen(const HomeScreen&) = delete;
    HomeScreen& operator=(const HomeScreen&) = delete;

    // The bar's label as the localizer was handed it ("0 / 150", "MAX").
    const std::string& BarText() const { return bar->ProgressText->Key(); }

    MenuManager* menu = nullptr;
    RedBadgeComponent* challenges = nullptr;
    RedBadgeComponent* shop = nullptr;
    RedBadgeComponent* collection = nullptr;
    RedBadgeComponent* tasks = nullptr;
    RedBadgeComponent* inbox = nullptr;
    UIProgressBar* bar = nullptr;
    engine::Text* levelText = nullptr;
    ProfileAvatar* avatar = nullptr;
    int homeDotSets = 0;

private:
    static RedBadgeComponent* Badge(const char* name, engine::Object* home) {
        return engine::Object::Create(name, home->transform())->AddComponent<RedBadgeComponent>();
    }

    engine::Subscription dotSets;
};
