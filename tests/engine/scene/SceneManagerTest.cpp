/*
 * Checks how scenes are found, loaded and replaced, and when the loaded event fires. LoadScene
 * only queues a load; the next Engine::Tick carries it out, runs the builder registered for that
 * scene and tells the subscribers of sceneLoaded. The tests therefore look at the state both
 * before and after a tick. Weak ObjRef handles show which objects outlived the change of scene.
 */
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Engine;
using engine::LoadSceneMode;
using engine::Object;
using engine::ObjRef;
using engine::Scene;
using engine::SceneManager;

class SceneManagerTest : public EngineFixture {};

// Code may load scenes by number, as a later test does with 1, so the index of MainMenu is fixed
// while the others merely have to exist.
TEST_F(SceneManagerTest, BuildIndicesPutTheMainMenuAtOne) {
    EXPECT_EQ(SceneManager::GetBuildIndex("MainMenu"), 1);
    for (const char* name : {"Boot", "MainMenu", "Intro", "Game", "Runner", "Defense", "Arena"})
        EXPECT_GE(SceneManager::GetBuildIndex(name), 0) << name;
    // A fresh engine starts with Boot as the active scene, which the other tests take for granted.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
}

TEST_F(SceneManagerTest, LoadReplacesOpenScenesAndKeepsPersistentObjects) {
    SceneManager::RegisterBuilder("Game", [](Scene) { Object::Create("GameRoot"); });
    // An ObjRef tests false once its object is destroyed, so it can be asked after the load
    // without touching a dead object.
    ObjRef<Object> boot(Object::Create("BootThing"));
    ObjRef<Object> kept(Object::Create("App"));
    engine::DontDestroyOnLoad(kept.Get());

    std::vector<std::string> loads;
    // The handler has to reach its own subscription, which exists only once Subscribe has
    // returned. Capturing this optional by reference lets it be filled in afterwards, before any
    // load fires the event.
    std::optional<engine::Subscription> once;
    once = SceneManager::sceneLoaded.Subscribe([&](Scene s, LoadSceneMode mode) {
        loads.push_back(s.name() + (mode == LoadSceneMode::Single ? "/single" : "/additive"));
        once->Unsubscribe();  // a handler that removes itself runs once
    });
    int every = 0;
    // This second subscriber must be told of both loads, even though the first one removes itself
    // while the event is being delivered.
    engine::Subscription counter = SceneManager::sceneLoaded.Subscribe([&](Scene, LoadSceneMode) { ++every; });

    SceneManager::LoadScene("Game");
    EXPECT_TRUE(boot);  // the load waits for the next tick
    Engine::Tick(0.016f);
    EXPECT_FALSE(boot);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->scene().name(), "DontDestroyOnLoad");
    Scene active = SceneManager::GetActiveScene();
    EXPECT_EQ(active.name(), "Game");
    // The scene that holds persistent objects is not counted, so replacing Boot with Game leaves
    // one.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    ASSERT_EQ(active.GetRootGameObjects().size(), 1u);
    EXPECT_EQ(active.GetRootGameObjects()[0]->name, "GameRoot");

    SceneManager::LoadScene(1);
    Engine::Tick(0.016f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    // The object persists through the second load too, not just through the one after
    // DontDestroyOnLoad.
    EXPECT_TRUE(kept);
    EXPECT_EQ(loads, std::vector<std::string>{"Game/single"});
    EXPECT_EQ(every, 2);
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheOthersAndUnknownNamesAreRefused) {
    ObjRef<Object> boot(Object::Create("BootThing"));
    SceneManager::LoadScene("Intro", LoadSceneMode::Additive);
    Engine::Tick(0.016f);
    EXPECT_TRUE(boot);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // An additive load opens a further scene without making it the active one.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");

    LogCapture log;
    // An unknown name is refused in the call itself: one error is logged and nothing stays pending
    // for the next tick.
    SceneManager::LoadScene("Nowhere");
    EXPECT_FALSE(SceneManager::IsLoadPending());
    EXPECT_EQ(log.Errors().size(), 1u);
}

// The engine constructs the components, so they cannot be handed the test's list and reach it
// through this global instead. It must be set before the scene loads and reset before the list
// goes out of scope.
std::vector<std::string>* gOrder = nullptr;

// Writes down the order in which its lifecycle methods are called.
struct Starter : engine::Component {
    void Awake() override { gOrder->push_back("Awake"); }
    void Start() override { gOrder->push_back("Start"); }
    void Update() override { gOrder->push_back("Update"); }
};

TEST_F(SceneManagerTest, LoadedEventComesAfterAwakeAndBeforeStartOfTheNewScene) {
    std::vector<std::string> order;
    gOrder = &order;
    SceneManager::RegisterBuilder("Runner", [](Scene) { Object::Create("r")->AddComponent<Starter>(); });
    // The condition on the name keeps the handler from asking for another load when Defense
    // arrives, which would go on with every tick.
    engine::Subscription s = SceneManager::sceneLoaded.Subscribe([&](Scene scene, LoadSceneMode) {
        order.push_back("loaded " + scene.name());
        // A load asked for from the handler waits for the next tick.
        if (scene.name() == "Runner") SceneManager::LoadScene("Defense");
    });
    SceneManager::LoadScene("Runner");
    Engine::Tick(0.016f);
    // One tick covers the whole sequence. Runner is still active although Defense was requested
    // during it.
    EXPECT_EQ(order, (std::vector<std::string>{"Awake", "loaded Runner", "Start", "Update"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Runner");
    Engine::Tick(0.016f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Defense");
    // The list is local to this test, so the pointer is cleared before it dangles.
    gOrder = nullptr;
}

}  // namespace
