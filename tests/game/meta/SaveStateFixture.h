#pragma once

#include "game/combat/SquadsManager.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "tests/support/EngineFixture.h"

// The engine fixture with the game, mission, squads and save state reset before and after each
// test. A fixture that builds more resets it in ResetMore, which runs just before the save state.
class SaveStateFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetAll();
    }
    void TearDown() override {
        ResetAll();
        EngineFixture::TearDown();
    }
    virtual void ResetMore() {}

private:
    void ResetAll() {
        GameManager::ResetForTests();
        MissionManager::ResetForTests();
        SquadsManager::ResetForTests();
        ResetMore();
        LoadSaveProgress::ResetForTests();
    }
};
