/*
 * Prepares what the task tests share: a home screen, a modal manager, an empty catalogue
 * registered with App, and helpers that build tasks, set progress and answer requests. A test that
 * needs tasks fills the catalogue and calls SetupTasks, and only then sets progress by GUID.
 * Static state is reset around each test so that it does not leak into the next.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/loop/Engine.h"
#include "game/meta/RedBadgeManager.h"
#include "game/meta/SessionData.h"
#include "game/meta/Task.h"
#include "game/meta/Tasks.h"
#include "game/mission/App.h"
#include "game/mission/RewardData.h"
#include "game/presentation/ModalManager.h"
#include "protobuf/common.pb.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/HomeScreen.h"

// A main menu with its home screen, a modal manager without templates, and a task catalogue the
// test fills and then sets up; the fake server answers the claims.
class TaskFixture : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        RedBadgeManager::ResetForTests();
        ModalManager::ResetForTests();
        home.emplace();
        modals = engine::Object::Create("Modals")->AddComponent<ModalManager>();
        catalogue = std::make_shared<Tasks>();
        App::TaskConfig = catalogue;
        App::SetGameState(App::GameState::MainMenu);
    }
    // The claim flags are static, so without the clearing a chest claimed in one test would still
    // count as claimed in the next.
    void TearDown() override {
        home.reset();
        ModalManager::ResetForTests();
        RedBadgeManager::ResetForTests();
        SessionData::DailyChaseTasksClaimed.clear();
        SessionData::WeeklyChaseTasksClaimed.clear();
        MetaFixture::TearDown();
    }

    // With gold at zero or below the task has no reward. The description key is built from the
    // task's own GUID field, because the parameter has been moved from by then.
    static TaskPtr MakeTask(std::string guid, protos::ProtoTaskType type, protos::ProtoSpecificTask kind,
                            int32_t goal, int32_t gold = 0) {
        auto task = std::make_shared<Task>();
        task->taskGUID = std::move(guid);
        task->TaskTypeInt = type;
        task->SpecificTask = kind;
        task->SpecificTaskInt = kind;
        task->Goal = goal;
        task->DescriptionLocKey = "desc_" + task->taskGUID;
        if (gold > 0) task->Rewards.push_back(Gold(gold));
        return task;
    }
    static std::shared_ptr<RewardData> Gold(int32_t qty) {
        auto reward = std::make_shared<RewardData>();
        reward->Id = "Gold" + std::to_string(qty);
        reward->RewardType = RewardData::RewardTypes::Currency;
        reward->CurrencyReward = protos::GOLD_CURRENCY;
        reward->Qty = qty;
        return reward;
    }
    // Returns the live entry, so writes through it change what the game code reads. The task must
    // have been set up first.
    static ActiveTask& Active(const std::string& guid) { return *Tasks::AllClientTasks->at(guid); }
    static void Progress(const std::string& guid, int64_t qty, bool claimed = false) {
        Active(guid).Qty = qty;
        Active(guid).Claimed = claimed;
    }

    // The index of the only request on that route; -1 when there is none or more than one.
    int SentOn(const std::string& route) const {
        int found = -1;
        for (size_t i = 0; i < server->sent.size(); ++i) {
            if (server->sent[i].route != route) continue;
            if (found >= 0) return -1;
            found = static_cast<int>(i);
        }
        return found;
    }
    // Replies and then runs one tick, so that a handler waiting for the next tick has run on
    // return. Check an index from SentOn first: -1 would turn into a huge position in the cast.
    void Accept(int index, bool ok) {
        protos::ProtoGeneric reply;
        reply.set_bool_val(ok);
        server->Reply(static_cast<size_t>(index), reply);
        engine::Engine::Tick(0.0f);
    }

    std::optional<HomeScreen> home;
    ModalManager* modals = nullptr;
    std::shared_ptr<Tasks> catalogue;
};
