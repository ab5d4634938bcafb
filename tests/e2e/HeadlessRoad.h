#pragma once

#include <optional>

#include "apps/game/DevServers.h"
#include "apps/game/StoryContent.h"
#include "game/meta/EnvironmentData.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

// The headless game's whole play as `make run` starts it: the local servers seeded from the
// shipped seed (which a test may change before `Boot`), the shipped content, the game booted
// against both, and everything of it put back afterwards. Built in HeadlessRoad.cpp.
class HeadlessRoadTest : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the servers, points the game at them and boots it.
    void Boot();

    static void ResetWorld();

    TempFolder folder;
    std::optional<DevServers::Seed> seed;
    DevServers servers;
    StoryContent content;
    ::Core::Environment::EnvironmentData savedEnvironment;
    bool booted = false;
};
