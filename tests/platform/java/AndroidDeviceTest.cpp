/*
 * Calls Java classes of an Android device through the C++ bridge and checks what comes back from a
 * scripted device state. A test changes that state with Script, then reads it through JavaClass
 * and JavaObject as game code would, so class names, method names, argument types and null
 * handling are covered together. Java failures arrive as JavaException carrying the Java class
 * name. Data also flows the other way: headers, vibrations and lifecycle observers passed in from
 * C++ are read back from the device object.
 */
#include "platform/java/AndroidDevice.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/async/MainThread.h"
#include "platform/java/JavaObject.h"
#include "platform/java/JavaProxy.h"
#include "platform/java/JavaVm.h"

namespace {

using namespace platform::java;

class AndroidDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::ResetForTests();
        // Tests change the device state and do not put it back, so they count on this reset to
        // start from the defaults.
        JavaVm::ResetForTests();
    }
    static AndroidDevice& device() { return AndroidDevice::Get(); }
    // Reads the static field anew on each call, so a change to activityPresent shows at once.
    static JavaObject Activity() { return JavaClass(classes::EnginePlayer).GetStatic<JavaObject>("currentActivity"); }
};

// The installed package's version code, read the way the game-server library's start-up does.
int32_t ReadVersionCode() {
    JavaObject activity = JavaClass(classes::EnginePlayer).GetStatic<JavaObject>("currentActivity");
    JavaObject manager = activity.Call<JavaObject>("getPackageManager");
    std::string name = activity.Call<std::string>("getPackageName");
    // The flags argument is a Java int, hence the explicit 32-bit type: the argument types make up
    // the method signature.
    JavaObject info = manager.Call<JavaObject>("getPackageInfo", name, int32_t{0});
    return info.Get<int32_t>("versionCode");
}

TEST_F(AndroidDeviceTest, PackageVersionCodeIsReadThroughTheCurrentActivity) {
    EXPECT_EQ(ReadVersionCode(), 1);
    // The second read gives 4711, so the value is fetched from the device state again and not kept
    // from the first read.
    device().Script([](AndroidDeviceState& s) { s.versionCode = 4711; });
    EXPECT_EQ(ReadVersionCode(), 4711);

    JavaObject manager = Activity().Call<JavaObject>("getPackageManager");
    try {
        // A package other than the activity's own is not installed here, which Java reports by
        // exception, not by a null result.
        manager.Call<JavaObject>("getPackageInfo", "com.other.app", int32_t{0});
        // FAIL returns from the test and does not throw, so the catch below cannot swallow it.
        FAIL() << "expected a Java exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.JavaClassName(), "android.content.pm.PackageManager$NameNotFoundException");
    }
    // No activity: the field reads null and reading through it fails as Java does.
    device().Script([](AndroidDeviceState& s) { s.activityPresent = false; });
    // A JavaObject that holds Java null converts to false; calling a method on it throws, as the
    // next check shows.
    EXPECT_FALSE(Activity());
    EXPECT_THROW(ReadVersionCode(), JavaException);
}

// Every text-returning member, with the value scripted for it, so a miswired member shows.
struct TextCase {
    const char* className;
    const char* method;
    // How the method is reached: on the class, on the class with the activity as argument, on a
    // new object, or as a static method called through a new object.
    enum Kind { Static, StaticWithContext, Instance, InstanceStatic } kind;
    std::string expected;
};

class TextMembers : public AndroidDeviceTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextMembers, AnswerTheScriptedValue) {
    // The values differ from field to field, so a method wired to the wrong field fails. Region FR
    // and language fr differ in letter case alone, which the exact comparison still tells apart.
    device().Script([](AndroidDeviceState& s) {
        s.deviceName = "Ann's phone";
        s.buildNumber = "77";
        s.adId = "ad-1";
        s.legacyFirstInstallId = "first-1";
        s.systemVersion = "14";
        s.regionCode = "FR";
        s.languageCode = "fr";
        s.regionTimezone = "+0100";
        s.deviceModel = "Model-Z";
    });
    const TextCase c = GetParam();
    std::string got;
    switch (c.kind) {
    case TextCase::Static: got = JavaClass(c.className).CallStatic<std::string>(c.method); break;
    case TextCase::StaticWithContext:
        // The activity serves as the context argument these methods take.
        got = JavaClass(c.className).CallStatic<std::string>(c.method, Activity());
        break;
    case TextCase::Instance: got = JavaObject::New(c.className).Call<std::string>(c.method); break;
    case TextCase::InstanceStatic:
        got = JavaObject::New(c.className).CallStatic<std::string>(c.method);
        break;
    }
    EXPECT_EQ(got, c.expected);
}

// No name function is given, so tests are numbered from 0 in table order: number 4 is
// getSystemVersion on DeviceInfo. The getRegionCode of that class is missing here because it is a
// static call through an object that also needs a context, which none of the four kinds covers;
// the next test checks it.
INSTANTIATE_TEST_SUITE_P(
    Device, TextMembers,
    ::testing::Values(
        TextCase{classes::PlatformPlayer, "getDeviceName", TextCase::Static, "Ann's phone"},
        TextCase{classes::PlatformIdentification, "getBuildNumber", TextCase::StaticWithContext, "77"},
        TextCase{classes::PlatformIdentification, "getAdId", TextCase::StaticWithContext, "ad-1"},
        TextCase{classes::PlatformIdentification, "getLegacyFirstInstallId", TextCase::StaticWithContext, "first-1"},
        TextCase{classes::DeviceInfo, "getSystemVersion", TextCase::InstanceStatic, "14"},
        TextCase{classes::DeviceInfo, "getLanguageCode", TextCase::InstanceStatic, "fr"},
        TextCase{classes::DeviceInfo, "getRegionTimezone", TextCase::InstanceStatic, "+0100"},
        TextCase{classes::DeviceInfo, "getDeviceModel", TextCase::InstanceStatic, "Model-Z"},
        TextCase{classes::DeviceInfoRetriever, "getRegionCode", TextCase::Instance, "FR"},
        TextCase{classes::DeviceInfoRetriever, "getDeviceModel", TextCase::Instance, "Model-Z"},
        TextCase{classes::DeviceInfoRetriever, "getLanguageCode", TextCase::Instance, "fr"},
        TextCase{classes::DeviceInfoRetriever, "getRegionTimezone", TextCase::Instance, "+0100"},
        TextCase{classes::DeviceInfoRetriever, "getSystemVersion", TextCase::Instance, "14"},
        TextCase{classes::KmrDeviceInfoRetriever, "getRegionCode", TextCase::Static, "FR"},
        TextCase{classes::KmrDeviceInfoRetriever, "getLanguageCode", TextCase::Static, "fr"},
        TextCase{classes::KmrDeviceInfoRetriever, "getRegionTimezone", TextCase::Static, "+0100"},
        TextCase{classes::KmrDeviceInfoRetriever, "getDeviceModel", TextCase::Static, "Model-Z"},
        TextCase{classes::KmrDeviceInfoRetriever, "getSystemVersion", TextCase::Static, "14"}));

TEST_F(AndroidDeviceTest, NumbersFlagsAndContextArguments) {
    device().Script([](AndroidDeviceState& s) {
        s.systemSdkInt = 34;
        s.rooted = true;
        // Needs 64 bits: 1700000000123 is far above the 32-bit limit of 2147483647, so reading it
        // as int32_t could not give this value.
        s.systemBootTimeMillis = 1700000000123;
        s.legacyFirstInstallTimestamp = 1600000000;
        s.legacyInstallIds["legacy-app"] = "install-9";
    });
    JavaObject info = JavaObject::New(classes::DeviceInfo);
    EXPECT_EQ(info.CallStatic<int32_t>("getSystemSdkInt"), 34);
    // The region was not scripted in this test, so this is the default.
    EXPECT_EQ(info.CallStatic<std::string>("getRegionCode", Activity()), "US");
    JavaObject retriever = JavaObject::New(classes::DeviceInfoRetriever);
    EXPECT_TRUE(retriever.Call<bool>("isRooted"));
    EXPECT_EQ(retriever.Call<int32_t>("getSystemSdkInt"), 34);
    JavaClass kmr(classes::KmrDeviceInfoRetriever);
    EXPECT_EQ(kmr.CallStatic<int64_t>("getSystemBootTime"), 1700000000123);
    EXPECT_TRUE(kmr.CallStatic<bool>("isRooted"));
    EXPECT_EQ(kmr.CallStatic<int32_t>("getSystemSdkInt"), 34);

    JavaClass id(classes::PlatformIdentification);
    // This value would fit in 32 bits, but the method returns a Java long, and the C++ return type
    // has to match it.
    EXPECT_EQ(id.CallStatic<int64_t>("getLegacyFirstInstallTimestamp", Activity()), 1600000000);
    EXPECT_EQ(id.CallStatic<std::string>("getLegacyInstallId", Activity(), "legacy-app"), "install-9");
    // An id that was never stored gives an empty text, not an exception.
    EXPECT_EQ(id.CallStatic<std::string>("getLegacyInstallId", Activity(), "other-app"), "");
    // A null context fails on the Java side.
    EXPECT_THROW(id.CallStatic<std::string>("getAdId", JavaObject()), JavaException);
    // A Java null answer stays distinguishable from an empty one.
    device().Script([](AndroidDeviceState& s) { s.adId.reset(); });
    // Asking for an optional string is what keeps Java null visible: it comes back as nullopt.
    EXPECT_EQ(id.CallStatic<std::optional<std::string>>("getAdId", Activity()), std::nullopt);
}

TEST_F(AndroidDeviceTest, DefaultsAnswerLikeAPlainPhoneWithoutLegacyData) {
    JavaClass id(classes::PlatformIdentification);
    // The advertising id and device name have default values, while the legacy values start out
    // empty or 0.
    EXPECT_FALSE(id.CallStatic<std::string>("getAdId", Activity()).empty());
    EXPECT_EQ(id.CallStatic<std::string>("getLegacyFirstInstallId", Activity()), "");
    EXPECT_EQ(id.CallStatic<int64_t>("getLegacyFirstInstallTimestamp", Activity()), 0);
    EXPECT_FALSE(JavaClass(classes::PlatformPlayer).CallStatic<std::string>("getDeviceName").empty());
}

TEST_F(AndroidDeviceTest, PlatformHeadersArriveAsJson) {
    JavaClass networking(classes::PlatformNetworking);
    networking.CallStatic("setPlatformHeaderFromJSON", R"({"Orvane-Platform-Tenant-Id":"p:production"})");
    // Adds to the headers instead of replacing them: after two calls with one header each, both
    // are present and both JSON texts are kept.
    networking.CallStatic("setPlatformHeaderFromJSON", R"({"Orvane-Platform-Player-Id":"abc"})");
    EXPECT_EQ(device().HeaderJsonTexts().size(), 2u);
    EXPECT_EQ(device().PlatformHeaders(), (std::map<std::string, std::string>{
                                              {"Orvane-Platform-Player-Id", "abc"},
                                              {"Orvane-Platform-Tenant-Id", "p:production"}}));
    try {
        // Text that does not parse raises the Java exception in the caller instead of being
        // dropped.
        networking.CallStatic("setPlatformHeaderFromJSON", "not json");
        FAIL() << "expected a Java exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.JavaClassName(), "org.json.JSONException");
    }
}

TEST_F(AndroidDeviceTest, HapticPluginRecordsVibrationsAndItsOpeningCanFail) {
    JavaClass plugin(classes::HapticFeedback);
    // The arguments are seconds, strength, sharpness, the continuous flag and the activity, in the
    // order checked below.
    plugin.CallStatic("VibrateDevice", 0.1f, int32_t{255}, 0.5f, true, Activity());
    // A strength of 0 is still recorded as a vibration of its own, so the list holds two entries.
    plugin.CallStatic("VibrateDevice", 0.1f, int32_t{0}, 0.0f, false, Activity());
    auto v = device().Vibrations();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_FLOAT_EQ(v[0].seconds, 0.1f);
    EXPECT_EQ(v[0].strength, 255);
    EXPECT_FLOAT_EQ(v[0].sharpness, 0.5f);
    EXPECT_TRUE(v[0].continuous);
    EXPECT_TRUE(v[0].withActivity);
    EXPECT_EQ(v[1].strength, 0);
    // The signature is built from the C++ argument types: float F, int32_t I, float F, bool Z,
    // then the activity's class, with V for no return value. Passing a double or a plain object
    // instead would change it.
    EXPECT_EQ(JavaVm::Get().CallsTo(classes::HapticFeedback, "VibrateDevice")[0].signature,
              "(FIFZLandroid/app/Activity;)V");

    device().Script([](AndroidDeviceState& s) { s.hapticPluginPresent = false; });
    // The class is looked up when the JavaClass is constructed, so a missing plugin shows here,
    // before any method is called.
    EXPECT_THROW(JavaClass{classes::HapticFeedback}, JavaException);
    device().Script([](AndroidDeviceState& s) { s.hapticPluginPresent = true; });
    // A failed lookup is not remembered; once the plugin is present again, construction works.
    EXPECT_NO_THROW(JavaClass{classes::HapticFeedback});
}

TEST_F(AndroidDeviceTest, MiuiClassIsMissingUnlessScripted) {
    try {
        JavaClass(classes::MiuiInit).CallStatic<bool>("isPreinstalledPAIPackage", "com.orvaneworks.game");
        FAIL() << "expected a Java exception";
    } catch (const JavaException& e) {
        // The text is the Java class name of the exception, a colon and its message, here the
        // class that was not found.
        EXPECT_STREQ(e.what(), "java.lang.ClassNotFoundException: miui.os.MiuiInit");
    }
    device().Script([](AndroidDeviceState& s) {
        s.miuiPresent = true;
        // Having the class present is not enough: a package counts as preinstalled when it is in
        // this list, so com.other gives false.
        s.miuiPreinstalledPackages = {"com.orvaneworks.game"};
    });
    JavaClass miui(classes::MiuiInit);
    EXPECT_TRUE(miui.CallStatic<bool>("isPreinstalledPAIPackage", "com.orvaneworks.game"));
    EXPECT_FALSE(miui.CallStatic<bool>("isPreinstalledPAIPackage", "com.other"));
}

// A Java interface implemented in C++: each lifecycle method gets a handler that appends its own
// name to a list, so the list shows both which calls came and in what order.
class LifecycleRecorder : public JavaProxy {
public:
    LifecycleRecorder() : JavaProxy(classes::LifecycleObserver) {
        // The names must match the Java interface methods exactly. They are string literals, so
        // capturing the pointer by value stays valid after the loop.
        for (const char* m : {"OnActivityCreated", "OnActivityResumed", "OnActivityStopped", "OnActivityDestroyed"})
            On(m, [this, m](const std::vector<Value>&) -> Value {
                // Guards the list in case Java calls the handlers from another thread.
                std::lock_guard lock(mutex);
                events.push_back(m);
                // An empty Value is the result of a Java method that returns nothing.
                return {};
            });
    }
    std::mutex mutex;
    std::vector<std::string> events;
};

TEST_F(AndroidDeviceTest, LifecycleReachesEveryRegisteredObserverInOrder) {
    auto first = std::make_shared<LifecycleRecorder>();
    auto second = std::make_shared<LifecycleRecorder>();
    JavaClass events(classes::ApplicationEvents);
    events.CallStatic("register", Activity(), first);
    events.CallStatic("register", Activity(), second);
    events.CallStatic("register", Activity(), first);  // registering twice keeps one entry
    EXPECT_EQ(device().LifecycleObserverCount(), 2u);

    // The device drives the observers itself; each call stands for one step in the life of the
    // activity.
    device().ActivityCreated();
    device().ActivityResumed();
    device().ActivityStopped();
    device().ActivityDestroyed();
    const std::vector<std::string> all{"OnActivityCreated", "OnActivityResumed", "OnActivityStopped",
                                       "OnActivityDestroyed"};
    // Compared right after the last step with no drain, so observers must have been called by the
    // time each step returns. One entry per step also proves that the repeated registration does
    // not deliver twice.
    EXPECT_EQ(first->events, all);
    EXPECT_EQ(second->events, all);
}

}  // namespace
