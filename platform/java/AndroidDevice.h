#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/java/JavaObject.h"
#include "platform/java/JavaValue.h"

namespace platform::java {

class JavaVm;

// Names of the Java classes the phone provides.
namespace classes {
inline constexpr const char* EnginePlayer = "engine.player.EnginePlayer";  // static field "currentActivity"
inline constexpr const char* EngineActivity = "engine.player.EngineActivity";
inline constexpr const char* Activity = "android.app.Activity";
inline constexpr const char* Context = "android.content.Context";
inline constexpr const char* PackageManager = "android.content.pm.PackageManager";
inline constexpr const char* PackageInfo = "android.content.pm.PackageInfo";
inline constexpr const char* HashMap = "java.util.HashMap";
inline constexpr const char* Map = "java.util.Map";
inline constexpr const char* PlatformPlayer = "com.orvaneworks.platform.PlatformPlayer";
inline constexpr const char* PlatformIdentification = "com.orvaneworks.platform.PlatformIdentification";
inline constexpr const char* PlatformNetworking = "com.orvaneworks.platform.core.PlatformNetworking";
inline constexpr const char* DeviceInfo = "com.orvaneworks.platform.DeviceInfo";
inline constexpr const char* DeviceInfoRetriever = "com.orvaneworks.deviceinfo.DeviceInfoRetriever";
inline constexpr const char* KmrDeviceInfoRetriever = "com.kmr.libs.core.DeviceInfoRetriever";
inline constexpr const char* ApplicationEvents = "com.orvaneworks.platform.core.applicationevents.ApplicationEvents";
inline constexpr const char* LifecycleObserver =
    "com.orvaneworks.platform.core.applicationevents.IAndroidLifecycleEventObserver";
inline constexpr const char* HapticFeedback = "com.dunwickgames.dkutils.HapticFeedback";
inline constexpr const char* MiuiInit = "miui.os.MiuiInit";
}  // namespace classes

// What the phone answers. A string held as std::nullopt reaches the caller as Java null.
struct AndroidDeviceState {
    // The current activity of the engine's player class; false makes "currentActivity" null.
    bool activityPresent = true;
    std::string packageName = "com.orvaneworks.game";
    int32_t versionCode = 1;
    std::string versionName = "3.0";

    std::optional<std::string> deviceName = "Headless Phone";

    std::optional<std::string> buildNumber = "1";
    std::optional<std::string> adId = "5f3c2b1a-7d4e-4a6f-9b8c-0e1d2c3b4a59";
    // getLegacyInstallId answers by legacy analytics app id; an unknown id answers "".
    std::map<std::string, std::string> legacyInstallIds;
    std::optional<std::string> legacyFirstInstallId = "";
    int64_t legacyFirstInstallTimestamp = 0;

    std::string systemVersion = "13";
    int32_t systemSdkInt = 33;
    std::string regionCode = "US";
    std::string languageCode = "en";
    std::string regionTimezone = "+0000";
    std::string deviceModel = "Headless HX1";
    bool rooted = false;
    int64_t systemBootTimeMillis = 1766700000000;  // Unix milliseconds

    // false: opening the studio's haptics plugin class fails with ClassNotFoundException.
    bool hapticPluginPresent = true;
    // Xiaomi's class exists only on MIUI phones; without it every call throws
    // java.lang.ClassNotFoundException.
    bool miuiPresent = false;
    std::set<std::string> miuiPreinstalledPackages;
};

// One "VibrateDevice" call of the haptics plugin.
struct Vibration {
    float seconds = 0;
    int32_t strength = 0;
    float sharpness = 0;
    bool continuous = false;
    bool withActivity = false;
};

// The phone behind the bridge: the standard Java classes, the engine's activity holder and
// the maker's and studio's Android classes, each scriptable by tests with sensible defaults.
// Failures are scripted on the JavaVm (ScriptThrow, SetClassLoadFailure).
class AndroidDevice {
public:
    static AndroidDevice& Get();

    // Edits the answers; the presence flags are applied to the VM at once (and win over an
    // earlier SetClassLoadFailure of the same classes).
    void Script(const std::function<void(AndroidDeviceState&)>& edit);
    AndroidDeviceState State() const;

    JavaObject CurrentActivity() const;

    // What the Java side was told.
    std::vector<std::string> HeaderJsonTexts() const;
    std::map<std::string, std::string> PlatformHeaders() const;
    std::vector<Vibration> Vibrations() const;
    size_t LifecycleObserverCount() const;

    // Activity lifecycle: each calls every registered observer on a Java thread of its own.
    void ActivityCreated() { RaiseLifecycle("OnActivityCreated"); }
    void ActivityResumed() { RaiseLifecycle("OnActivityResumed"); }
    void ActivityStopped() { RaiseLifecycle("OnActivityStopped"); }
    void ActivityDestroyed() { RaiseLifecycle("OnActivityDestroyed"); }

    // The entries of a java.util.HashMap, in insertion order.
    static std::vector<std::pair<Value, Value>> MapEntries(const Value& map);

    // Registers every class on `vm` (JavaVm does this on creation and reset).
    void Install(JavaVm& vm);
    void ResetForTests();

private:
    AndroidDevice() = default;
    void RaiseLifecycle(const std::string& method);
    void ApplyPresence(JavaVm& vm);
    // The steps of Install, one group of classes each.
    static void DefineCollections(JavaVm& vm);
    void DefineFramework(JavaVm& vm);
    void DefineIdentification(JavaVm& vm);
    void DefineNetworking(JavaVm& vm);
    void DefineDeviceInfo(JavaVm& vm);
    void DefineApplicationEvents(JavaVm& vm);
    void DefineHaptics(JavaVm& vm);
    void DefineMiui(JavaVm& vm);

    mutable std::mutex mutex;
    AndroidDeviceState state;
    ObjectPtr activity;
    std::vector<std::string> headerJsons;
    std::map<std::string, std::string> headers;
    std::vector<Vibration> vibrations;
    std::vector<ObjectPtr> observers;
};

}  // namespace platform::java
