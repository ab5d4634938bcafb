/*
 * Checks what happens when a second App, ModalManager or DefenseSceneManager is created: in each
 * case the first stays registered in Instance. A second App logs an error and destroys its object,
 * while a second manager logs a warning and lives on unregistered.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/mission/App.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/presentation/ModalManager.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StandInApp.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Object;
using engine::ObjRef;

class SingletonGuard : public GameServerFixture {
protected:
    TempFolder folder;
};

TEST_F(SingletonGuard, SecondAppLogsAnErrorAndDestroysItsOwnObject) {
    LogCapture log;
    App* first = CreateStandInApp(server);
    // The ObjRef turns false once its object is destroyed, so it can be tested after the tick,
    // where a raw pointer would dangle.
    ObjRef<Object> second(Object::Create("App 2"));
    second->AddComponent<App>();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"There is already an instance of App loaded."});
    EXPECT_EQ(App::Instance.Get(), first);
    engine::Engine::Tick(0.016f);
    EXPECT_FALSE(second);
    EXPECT_EQ(App::Instance.Get(), first);

    // The first one is kept across scene loads.
    engine::SceneManager::LoadScene("MainMenu");
    engine::Engine::Tick(0.016f);
    EXPECT_EQ(App::Instance.Get(), first);
}

TEST_F(SingletonGuard, SecondManagersWarnAndTheFirstStays) {
    LogCapture log;
    ObjRef<Object> firstModal(Object::Create("Modals"));
    auto* modals = firstModal->AddComponent<ModalManager>();
    Object* secondModal = Object::Create("Modals 2");
    secondModal->AddComponent<ModalManager>();
    auto* defense = Object::Create("Defense")->AddComponent<DefenseSceneManager>();
    Object::Create("Defense 2")->AddComponent<DefenseSceneManager>();

    // The warnings come in order of creation. The extra parentheses keep the macro from splitting
    // its argument at the comma inside the braces.
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"ModalManager has already been initialized!",
                                                        "DefenseSceneManager already initialized"}));
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(ModalManager::Instance.Get(), modals);
    EXPECT_EQ(DefenseSceneManager::Instance.Get(), defense);
    // Gives a pending destroy a frame to happen in, so that finding the object active afterwards
    // means something.
    engine::Engine::Tick(0.016f);
    EXPECT_TRUE(secondModal->activeInHierarchy());  // a duplicate manager is not destroyed

    // Once the first has gone, the next one registers.
    engine::DestroyImmediate(firstModal.Get());
    // Modals 2 is still alive here but does not move up: a manager registers when it is created,
    // so Instance stays empty until the third one.
    EXPECT_FALSE(ModalManager::Instance);
    auto* third = Object::Create("Modals 3")->AddComponent<ModalManager>();
    EXPECT_EQ(ModalManager::Instance.Get(), third);
}

}  // namespace
