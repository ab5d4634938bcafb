/*
 * Exercises the singleton and manager base templates through small types declared here, and
 * through KMR::Region as a real one filled from the device. A case usually places or reads an
 * instance and then compares the stored pointer (IsValid, Instance) with what the scene holds
 * (Object::Find, FindObjectsOfType). Auto-loaded types add a third party, the resource registry,
 * from which a template is copied under the type's full name. Stored pointers and registered
 * resources are static and outlive a case, so the fixture wipes them before and after.
 */
#include "Runtime/KMR/Singleton.h"

#include <gtest/gtest.h>

#include "Runtime/KMR/Region.h"
#include "engine/async/Routines.h"
#include "engine/io/Resources.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "platform/java/AndroidDevice.h"
#include "platform/java/JavaVm.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using platform::java::AndroidDevice;
using platform::java::AndroidDeviceState;

// Has no way to create itself: Instance() stays null until a component has been placed in the
// scene.
class Plain : public KMR::Singleton<Plain> {};
class Made : public KMR::AutoCreateSingleton<Made> {
public:
    static constexpr const char* FullTypeName = "KMR.Tests.Made";
};
class Placed : public KMR::Manager<Placed> {};
class AutoManager : public KMR::AutoCreateManager<AutoManager> {
public:
    static constexpr const char* FullTypeName = "KMR.Tests.AutoManager";
};

class Loaded : public engine::Cloneable<Loaded, KMR::AutoLoadSingleton<Loaded>> {
public:
    static constexpr const char* FullTypeName = "KMR.Tests.Loaded";
    // Set on the template and read back from the instance. A fresh component would hold 0, so any
    // other value proves that the template was copied.
    int designerValue = 0;
};
class LoadedManager : public engine::Cloneable<LoadedManager, KMR::AutoLoadManager<LoadedManager>> {
public:
    static constexpr const char* FullTypeName = "KMR.Tests.LoadedManager";
};
class Nameless : public engine::Cloneable<Nameless, KMR::AutoLoadSingleton<Nameless>> {
public:
    static constexpr const char* FullTypeName = "";
};

class KmrSingletonTest : public EngineFixture {
protected:
    // Forget runs here as well as in TearDown, so a case starts from nothing even when a test
    // outside this fixture left a singleton stored in the same process.
    void SetUp() override {
        EngineFixture::SetUp();
        platform::java::JavaVm::ResetForTests();
        Forget();
    }
    // Undoes SetUp in reverse: the stored singletons are dropped before the engine fixture they
    // live in goes down.
    void TearDown() override {
        Forget();
        platform::java::JavaVm::ResetForTests();
        EngineFixture::TearDown();
    }
    // Clear is called per type because each template instantiation keeps its own stored pointer. A
    // new test type needs a line here, or its pointer is carried into the next case.
    static void Forget() {
        KMR::BaseSingleton::ResetForTests();
        Plain::Clear();
        Made::Clear();
        Placed::Clear();
        AutoManager::Clear();
        Loaded::Clear();
        LoadedManager::Clear();
        Nameless::Clear();
        KMR::Region::Clear();
        engine::Resources::ResetForTests();
    }

    // The designer's template of T, registered as the engine resource `name`.
    template <class T>
    static T* Template(const std::string& name) {
        // The component is returned so that a case can set its fields before the first read of the
        // singleton, which is when they are copied.
        auto* object = engine::Object::CreateTemplate("template of " + name);
        engine::Resources::RegisterObject(name, object);
        return object->AddComponent<T>();
    }
    // The default owner names no object. Loads started this way make progress in Engine::Tick,
    // which the case has to call itself.
    static engine::RoutineId Run(engine::Routine routine) {
        return engine::Routines::Start(engine::RoutineOwner{}, std::move(routine));
    }
};

TEST_F(KmrSingletonTest, ReadingTheRegionCreatesOneObjectFilledFromTheDevice) {
    // Scripted before the first read, because that read creates the Region and takes over the
    // device's values.
    AndroidDevice::Get().Script([](AndroidDeviceState& s) {
        s.regionCode = "DE";
        s.languageCode = "de";
        s.regionTimezone = "+0100";
    });
    EXPECT_EQ(KMR::Region::Locale(), "de");
    EXPECT_EQ(KMR::Region::Id(), "DE");
    EXPECT_EQ(KMR::Region::TimeZone(), "+0100");
    EXPECT_EQ(engine::FindObjectsOfType<KMR::Region>().size(), 1u);
    ASSERT_NE(engine::Object::Find("KMR.Region"), nullptr);
    EXPECT_EQ(engine::Object::Find("KMR.Region")->GetComponent<KMR::Region>(), KMR::Region::Instance());
}

TEST_F(KmrSingletonTest, TheRegionIsReadAgainWhenTheApplicationPausesOrResumes) {
    // This read creates the Region from the unscripted device, which reports "US". With the script
    // in front of it, "FR" would already come from the creation and say nothing about the pause.
    ASSERT_EQ(KMR::Region::Id(), "US");
    AndroidDevice::Get().Script([](AndroidDeviceState& s) { s.regionCode = "FR"; });
    engine::Engine::SetPause(true);
    EXPECT_EQ(KMR::Region::Id(), "FR");
}

TEST_F(KmrSingletonTest, AFailingDeviceCallPropagatesFromUpdateInfo) {
    // Created before the throw is scripted, so the exception can only come from the explicit
    // UpdateInfo call and not from the creation.
    ASSERT_NE(KMR::Region::Instance(), nullptr);
    platform::java::JavaVm::Get().ScriptThrow("com.kmr.libs.core.DeviceInfoRetriever", "getLanguageCode",
                                              "java.lang.IllegalStateException", "no locale");
    EXPECT_ANY_THROW(KMR::Region::UpdateInfo());
}

TEST_F(KmrSingletonTest, AfterTheQuitFlagNoSingletonIsCreated) {
    ASSERT_NE(Made::Instance(), nullptr);  // the quit hook runs on a live auto-created singleton
    engine::Engine::Quit();
    // Instance() still returns the stored singleton after the quit, and this line relies on that.
    // The object has to go, because the flag blocks creation only and would otherwise not be put
    // to the test.
    engine::DestroyImmediate(Made::Instance()->gameObject());
    EXPECT_EQ(Made::Instance(), nullptr);
    EXPECT_EQ(engine::Object::Find("KMR.Tests.Made"), nullptr);
}

TEST_F(KmrSingletonTest, InstanceFindsAPlacedComponentAndForgetsOnlyTheStoredOneOnDestroy) {
    auto* first = engine::Object::Create("first")->AddComponent<Plain>();
    auto* second = engine::Object::Create("second")->AddComponent<Plain>();
    EXPECT_EQ(Plain::Instance(), first);
    EXPECT_TRUE(Plain::IsValid());

    engine::DestroyImmediate(second->gameObject());  // a duplicate: the stored one stays
    EXPECT_EQ(Plain::Instance(), first);
    engine::DestroyImmediate(first->gameObject());
    // IsValid is asked before Instance(), since Instance() would search the scene again. It shows
    // that the destruction itself emptied the stored pointer.
    EXPECT_FALSE(Plain::IsValid());
    EXPECT_EQ(Plain::Instance(), nullptr);
}

TEST_F(KmrSingletonTest, ResetDestroysTheStoredObjectAndClearForgetsIt) {
    auto* made = Made::Instance();
    ASSERT_NE(made, nullptr);
    Made::Reset();
    EXPECT_EQ(engine::Object::Find("KMR.Tests.Made"), nullptr);
    EXPECT_FALSE(Made::IsValid());

    auto* again = Made::Instance();
    Made::Clear();
    EXPECT_FALSE(Made::IsValid());
    // A read that created without searching first would return a different pointer here and leave
    // two objects of the same name.
    EXPECT_EQ(Made::Instance(), again);  // the next read finds it in the scene again
}

TEST_F(KmrSingletonTest, ASecondManagerAfterTheFirstWasFoundFailsWithDuplicatedManager) {
    LogCapture log;
    auto* first = engine::Object::Create("first")->AddComponent<Placed>();
    // This read stores the first manager. The duplicate check works against the stored one, so
    // without the read the second manager would go unnoticed, as the next case shows.
    ASSERT_EQ(Placed::Instance(), first);
    // The refusal does not leave AddComponent as an exception. It ends up in the engine log, which
    // is why the case reads it from LogCapture.
    engine::Object::Create("second")->AddComponent<Placed>();
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Duplicated manager"), std::string::npos);
    EXPECT_EQ(Placed::Instance(), first);
}

TEST_F(KmrSingletonTest, ManagersMadeBeforeAnyReadBothSurviveAndTheSearchFindsOne) {
    LogCapture log;
    auto* a = engine::Object::Create("a")->AddComponent<Placed>();
    auto* b = engine::Object::Create("b")->AddComponent<Placed>();
    EXPECT_TRUE(log.Errors().empty());
    Placed* found = Placed::Instance();
    // Either one is accepted, so the case does not pin the order of the scene search.
    EXPECT_TRUE(found == a || found == b);
}

TEST_F(KmrSingletonTest, ManagersSurviveSceneLoads) {
    auto* manager = AutoManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name, "KMR.Tests.AutoManager");
    // No scene is loaded here. Being in this scene, where the engine keeps objects that outlive a
    // load, is taken as the proof.
    EXPECT_EQ(manager->gameObject()->scene().name(), "DontDestroyOnLoad");
}

TEST_F(KmrSingletonTest, AnAutoLoadedSingletonIsACopyOfTheTemplateNamedByItsFullTypeName) {
    Template<Loaded>("KMR.Tests.Loaded")->designerValue = 7;
    Loaded* loaded = Loaded::Instance();
    ASSERT_NE(loaded, nullptr);
    // The instance must be a scene object of its own, and it is named after the resource, not
    // "template of ..." like the object it was copied from.
    EXPECT_FALSE(loaded->gameObject()->isTemplate());
    EXPECT_EQ(loaded->designerValue, 7);
    EXPECT_EQ(loaded->gameObject()->name, "KMR.Tests.Loaded");
    EXPECT_EQ(Loaded::Instance(), loaded);
    // The template carries the component too, but the search counts scene objects only, hence one
    // and not two.
    EXPECT_EQ(engine::FindObjectsOfType<Loaded>().size(), 1u);
}

TEST_F(KmrSingletonTest, NoAutoLoadedSingletonWithoutItsTemplateOrAfterTheQuitFlag) {
    EXPECT_EQ(Loaded::Instance(), nullptr);  // no resource of that name
    engine::Resources::RegisterObject("KMR.Tests.Loaded", engine::Object::CreateTemplate("bare"));
    EXPECT_EQ(Loaded::Instance(), nullptr);  // a template without the component
    Template<Loaded>("KMR.Tests.Loaded");
    ASSERT_NE(Made::Instance(), nullptr);  // a live auto-created singleton sees the quit
    engine::Engine::Quit();
    EXPECT_EQ(Loaded::Instance(), nullptr);
    EXPECT_TRUE(engine::FindObjectsOfType<Loaded>().empty());
}

TEST_F(KmrSingletonTest, CreateAsyncStoresTheCopyOnceTheTemplateHasLoadedOnALaterFrame) {
    Template<Loaded>("KMR.Tests.Loaded")->designerValue = 3;
    Run(Loaded::CreateAsync());
    // IsValid is used because Instance() would load the template at once and hide the delay.
    EXPECT_FALSE(Loaded::IsValid());
    EXPECT_TRUE(engine::FindObjectsOfType<Loaded>().empty());
    engine::Engine::Tick(0.016f);
    ASSERT_TRUE(Loaded::IsValid());
    EXPECT_EQ(Loaded::Instance()->designerValue, 3);
    EXPECT_EQ(Loaded::Instance()->gameObject()->name, "KMR.Tests.Loaded");
}

TEST_F(KmrSingletonTest, CreateAsyncChecksNeitherAnExistingInstanceNorTheQuitFlag) {
    Template<Loaded>("KMR.Tests.Loaded");
    Loaded* first = Loaded::Instance();
    ASSERT_NE(first, nullptr);
    engine::Engine::Quit();
    // The stored pointer is replaced, but the object behind the old one stays in the scene, hence
    // two of them. A caller that wants a single instance has to check IsValid() before starting
    // the routine.
    Run(Loaded::CreateAsync());
    engine::Engine::Tick(0.016f);
    EXPECT_EQ(engine::FindObjectsOfType<Loaded>().size(), 2u);
    EXPECT_NE(Loaded::Instance(), first);
}

TEST_F(KmrSingletonTest, CreateAsyncOfATypeWithoutANameLoadsEmptyAndAMissingTemplateStoresNothing) {
    Template<Nameless>("empty");
    Run(Nameless::CreateAsync());
    // No template is registered for Loaded, so this routine ends without storing anything and
    // without disturbing the one started before it.
    Run(Loaded::CreateAsync());
    engine::Engine::Tick(0.016f);
    EXPECT_TRUE(Nameless::IsValid());
    EXPECT_FALSE(Loaded::IsValid());
    EXPECT_TRUE(engine::FindObjectsOfType<Loaded>().empty());
}

TEST_F(KmrSingletonTest, AnAutoLoadedManagerSurvivesSceneLoadsAndRefusesADuplicate) {
    Template<LoadedManager>("KMR.Tests.LoadedManager");
    LoadedManager* manager = LoadedManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->scene().name(), "DontDestroyOnLoad");

    // Capturing starts after the first manager was made and stored, so the single error can only
    // belong to the duplicate.
    LogCapture log;
    engine::Object::Create("second")->AddComponent<LoadedManager>();
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Duplicated manager"), std::string::npos);
    EXPECT_EQ(LoadedManager::Instance(), manager);
}

}  // namespace
