#pragma once

#include <memory>
#include <utility>

#include "Core/Runtime/GameInitializer.h"
#include "engine/core/Object.h"
#include "game/meta/Server.h"
#include "game/mission/App.h"
#include "platform/ads/AdsSdk.h"
#include "tests/support/FakeOrvanePlatform.h"

// Creates the application object with its whole boot, over a stand-in platform SDK: unless the
// test has set `Server::gameInitializer` itself, the boot builds a facade whose game-server
// connection is `connection` (null: the game has none) instead of the real SDK. The services a
// build adopts from its facade (analytics, attribution, notices, purchases) keep what the test had
// installed. The ads SDK holds its initialisation back, so the game stays in the terms of service
// (or the state the test sets) until the test completes it. `Server::ResetForTests` drops the
// set-up object again.
inline App* CreateStandInApp(std::shared_ptr<Orvane::Platform::Metagame::IMetagameConnection> connection) {
    platform::ads::AdsSdk::Get().Script([](platform::ads::AdsScript& s) { s.answerInit = false; });
    if (!Server::gameInitializer) {
        auto platform = std::make_shared<FakeOrvanePlatform>();
        platform->connection = std::move(connection);
        auto analytics = GameInitializer::Analytics;
        auto adjust = GameInitializer::Adjust;
        auto singular = GameInitializer::Singular;
        auto notifications = GameInitializer::Notifications;
        auto purchases = GameInitializer::Purchases;
        Server::gameInitializer =
            std::make_shared<GameInitializer>([platform](Orvane::Platform::OrvanePlatformBuilder&) { return platform; });
        GameInitializer::Analytics = std::move(analytics);
        GameInitializer::Adjust = std::move(adjust);
        GameInitializer::Singular = std::move(singular);
        GameInitializer::Notifications = std::move(notifications);
        GameInitializer::Purchases = std::move(purchases);
    }
    return engine::Object::Create("App")->AddComponent<App>();
}

// The application object without its boot: it exists for the scene objects that ask whether it
// does (the menu manager registers only then), but it never wakes.
inline App* CreateDormantApp() {
    engine::Object* object = engine::Object::Create("App");
    object->SetActive(false);
    App* app = object->AddComponent<App>();
    App::Instance = app;
    return app;
}
