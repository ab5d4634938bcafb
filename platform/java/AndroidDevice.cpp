/*
 * Defines the Java classes the game reaches in a JavaVm and backs them with a scripted device
 * state. Install registers the class groups and then applies the presence flags; after that most
 * handlers read the state under the mutex at each call, so a Script edit shows without installing
 * again. Calls with effects, such as headers, vibrations and life-cycle observers, are recorded in
 * the device, and tests read them back as copies. Code that calls into the VM copies what it needs
 * under the lock and releases it first.
 */
#include "platform/java/AndroidDevice.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/java/BridgeServices.h"
#include "platform/java/JavaVm.h"

namespace platform::java {
namespace {

// JNI descriptors for joining into signatures: "(" + kContextDesc + ")Ljava/lang/String;" gives
// "(Landroid/content/Context;)Ljava/lang/String;", a method taking a Context and returning a
// String.
const std::string kContextDesc = "Landroid/content/Context;";
const std::string kActivityDesc = "Landroid/app/Activity;";

// Maps a missing value to the empty Value, which stands for Java null, so callers can tell it from
// an empty string.
Value Text(const std::optional<std::string>& s) { return s ? Value(*s) : Value(); }

// Throws the exception Java code would raise on using a null Context. The handlers call it first,
// before taking the lock or reading state.
void RequireContext(const CallContext& c, size_t i, const std::string& method) {
    if (IsNull(c.At(i)))
        throw JavaException("java.lang.NullPointerException",
                            "Attempt to invoke virtual method on a null Context in " + method);
}

// The contents of one HashMap instance, with a mutex of its own. A vector searched from the front
// keeps insertion order, and put keeps the keys unique.
struct MapState {
    std::mutex mutex;
    std::vector<std::pair<Value, Value>> entries;
};

std::shared_ptr<MapState> MapOf(const ObjectPtr& self) {
    auto state = self->State<MapState>();
    // The state is attached by the "()V" constructor, so an instance made without running it has
    // none.
    if (!state) throw JavaException("java.lang.IllegalStateException", "map is not constructed");
    return state;
}

}  // namespace

AndroidDevice& AndroidDevice::Get() {
    // Allocated once and never destroyed, because the handlers registered in the VM hold a raw
    // pointer to it and may be called until the process ends.
    static AndroidDevice* device = new AndroidDevice();
    return *device;
}

void AndroidDevice::ResetForTests() {
    std::lock_guard lock(mutex);
    state = AndroidDeviceState();
    // Only DefineFramework makes an activity, so Install has to run again before there is one.
    activity.reset();
    headerJsons.clear();
    headers.clear();
    vibrations.clear();
    observers.clear();
    BridgeServices::Get().ResetForTests();
}

void AndroidDevice::Script(const std::function<void(AndroidDeviceState&)>& edit) {
    {
        std::lock_guard lock(mutex);
        edit(state);
    }
    // The presence flags are mirrored in the VM and need pushing after an edit; other fields are
    // read when their Java method is called. This takes the same mutex, so the block above ends
    // first.
    ApplyPresence(JavaVm::Get());
}

AndroidDeviceState AndroidDevice::State() const {
    std::lock_guard lock(mutex);
    return state;
}

void AndroidDevice::ApplyPresence(JavaVm& vm) {
    bool activityPresent, miuiPresent, hapticPresent;
    ObjectPtr current;
    {
        std::lock_guard lock(mutex);
        activityPresent = state.activityPresent;
        miuiPresent = state.miuiPresent;
        hapticPresent = state.hapticPluginPresent;
        current = activity;
    }
    // The field is emptied when the activity is scripted away, while the instance itself is kept
    // and returns with the flag.
    vm.PutStaticField(classes::EnginePlayer, "currentActivity", activityPresent ? Value(current) : Value());
    // The flag is inverted: the class stays defined whether present or not, and absence is shown
    // by making its load fail.
    vm.SetClassLoadFailure(classes::MiuiInit, !miuiPresent);
    vm.SetClassLoadFailure(classes::HapticFeedback, !hapticPresent);
}

JavaObject AndroidDevice::CurrentActivity() const {
    std::lock_guard lock(mutex);
    // Follows the same flag as the VM's currentActivity field, so both views agree on whether
    // there is an activity.
    return state.activityPresent ? JavaObject(activity) : JavaObject();
}

std::vector<std::string> AndroidDevice::HeaderJsonTexts() const {
    std::lock_guard lock(mutex);
    return headerJsons;
}

std::map<std::string, std::string> AndroidDevice::PlatformHeaders() const {
    std::lock_guard lock(mutex);
    return headers;
}

std::vector<Vibration> AndroidDevice::Vibrations() const {
    std::lock_guard lock(mutex);
    return vibrations;
}

size_t AndroidDevice::LifecycleObserverCount() const {
    std::lock_guard lock(mutex);
    return observers.size();
}

void AndroidDevice::RaiseLifecycle(const std::string& method) {
    std::vector<ObjectPtr> targets;
    {
        std::lock_guard lock(mutex);
        // Works on a copy, so an observer may register or unregister during its callback without
        // disturbing the loop. One removed meanwhile still gets this event.
        targets = observers;
    }
    // The lambda borrows targets and method by reference, so it relies on RunOnJavaThread
    // finishing before this method returns.
    JavaVm::RunOnJavaThread([&] {
        for (const auto& o : targets) JavaVm::Get().CallMethod(o, method, nullptr, "V", {});
    });
}

std::vector<std::pair<Value, Value>> AndroidDevice::MapEntries(const Value& map) {
    auto* o = std::get_if<ObjectPtr>(&map);
    // A value that is no object, a null object and an object without map state all give an empty
    // list, where MapOf would throw for the last.
    if (!o || !*o) return {};
    auto state = (*o)->State<MapState>();
    if (!state) return {};
    std::lock_guard lock(state->mutex);
    return state->entries;
}

void AndroidDevice::Install(JavaVm& vm) {
    DefineCollections(vm);
    DefineFramework(vm);
    DefineIdentification(vm);
    DefineNetworking(vm);
    DefineDeviceInfo(vm);
    DefineApplicationEvents(vm);
    DefineHaptics(vm);
    DefineMiui(vm);
    BridgeServices::Get().Install(vm);
    // Comes last, as it writes the currentActivity field that DefineFramework declares empty and
    // sets load failures for classes defined above.
    ApplyPresence(vm);
}

// java.util.Map and its HashMap, whose entries keep their insertion order.
void AndroidDevice::DefineCollections(JavaVm& vm) {
    vm.Define(classes::Map).Interface();
    vm.Define(classes::HashMap)
        .Implements(classes::Map)
        .Constructor("()V", [](const CallContext& c) -> Value {
            // Each constructed map gets its own state, which the methods below find again through
            // MapOf.
            c.self->SetState(std::make_shared<MapState>());
            return {};
        })
        .Method("put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;",
                [](const CallContext& c) -> Value {
                    auto m = MapOf(c.self);
                    std::lock_guard lock(m->mutex);
                    // A known key keeps its place and returns its old value: after put(a,1) and
                    // put(b,2), put(a,3) returns 1 and leaves a=3, b=2. Keys are compared with
                    // Value's own ==, not with a Java equals method.
                    for (auto& [k, v] : m->entries)
                        if (k == c.At(0)) return std::exchange(v, c.At(1));
                    m->entries.emplace_back(c.At(0), c.At(1));
                    return {};
                })
        .Method("get", "(Ljava/lang/Object;)Ljava/lang/Object;",
                [](const CallContext& c) -> Value {
                    auto m = MapOf(c.self);
                    std::lock_guard lock(m->mutex);
                    for (auto& [k, v] : m->entries)
                        if (k == c.At(0)) return v;
                    // A missing key gives the empty Value, the same answer as a key stored with
                    // null.
                    return {};
                })
        .Method("size", "()I", [](const CallContext& c) -> Value {
            auto m = MapOf(c.self);
            std::lock_guard lock(m->mutex);
            // The "()I" signature promises a 32-bit Java int, so the size is narrowed to match.
            return static_cast<int32_t>(m->entries.size());
        });
}

// The Android framework the game reaches: the activity (made once), its package manager and
// package info, and the engine's holder of the current activity.
void AndroidDevice::DefineFramework(JavaVm& vm) {
    vm.Define(classes::Context);
    vm.Define(classes::Activity, classes::Context)
        .Method("getPackageName", "()Ljava/lang/String;",
                [this](const CallContext&) -> Value {
                    std::lock_guard lock(mutex);
                    // The returned Value is built before the lock is released, so it cannot see a
                    // half-finished edit.
                    return state.packageName;
                })
        .Method("getPackageManager", "()Landroid/content/pm/PackageManager;",
                [](const CallContext&) -> Value { return std::make_shared<Instance>(classes::PackageManager); })
        .Method("getApplicationContext", "()Landroid/content/Context;",
                [](const CallContext& c) -> Value { return c.self; })
        .Method("moveTaskToBack", "(Z)Z", [](const CallContext&) -> Value { return true; });
    vm.Define(classes::EngineActivity, classes::Activity);
    vm.Define(classes::PackageInfo);
    vm.Define(classes::PackageManager)
        .Method("getPackageInfo", "(Ljava/lang/String;I)Landroid/content/pm/PackageInfo;",
                [this](const CallContext& c) -> Value {
                    const std::string name = c.String(0);
                    std::lock_guard lock(mutex);
                    // Only the game's own package is installed; any other name throws with that
                    // name as the message. The second argument, the flags, is ignored.
                    if (name != state.packageName)
                        throw JavaException("android.content.pm.PackageManager$NameNotFoundException", name);
                    // A new object per call, filled from the current state; a later Script edit
                    // does not change one already handed out.
                    auto info = std::make_shared<Instance>(classes::PackageInfo);
                    info->SetField("packageName", state.packageName);
                    info->SetField("versionCode", state.versionCode);
                    info->SetField("versionName", state.versionName);
                    return info;
                });

    {
        std::lock_guard lock(mutex);
        // Keeps an existing activity when Install runs again, so references already handed out
        // still name the current one.
        if (!activity) activity = std::make_shared<Instance>(classes::EngineActivity);
    }
    vm.Define(classes::EnginePlayer).StaticField("currentActivity", kActivityDesc, Value());
}

// The maker's player and identification classes: device name, build number, ad id and the
// legacy install ids.
void AndroidDevice::DefineIdentification(JavaVm& vm) {
    vm.Define(classes::PlatformPlayer)
        .Static("getDeviceName", "()Ljava/lang/String;", [this](const CallContext&) -> Value {
            std::lock_guard lock(mutex);
            // An unset device name reaches Java as null rather than as empty text.
            return Text(state.deviceName);
        });

    vm.Define(classes::PlatformIdentification)
        .Static("getBuildNumber", "(" + kContextDesc + ")Ljava/lang/String;",
                [this](const CallContext& c) -> Value {
                    RequireContext(c, 0, "getBuildNumber");
                    std::lock_guard lock(mutex);
                    return Text(state.buildNumber);
                })
        .Static("getAdId", "(" + kContextDesc + ")Ljava/lang/String;",
                [this](const CallContext& c) -> Value {
                    RequireContext(c, 0, "getAdId");
                    std::lock_guard lock(mutex);
                    return Text(state.adId);
                })
        .Static("getLegacyInstallId", "(" + kContextDesc + "Ljava/lang/String;)Ljava/lang/String;",
                [this](const CallContext& c) -> Value {
                    RequireContext(c, 0, "getLegacyInstallId");
                    std::lock_guard lock(mutex);
                    auto it = state.legacyInstallIds.find(c.String(1));
                    // An unknown key gives an empty string, unlike the other ids here, which give
                    // null when unset.
                    return it == state.legacyInstallIds.end() ? std::string() : it->second;
                })
        .Static("getLegacyFirstInstallId", "(" + kContextDesc + ")Ljava/lang/String;",
                [this](const CallContext& c) -> Value {
                    RequireContext(c, 0, "getLegacyFirstInstallId");
                    std::lock_guard lock(mutex);
                    return Text(state.legacyFirstInstallId);
                })
        .Static("getLegacyFirstInstallTimestamp", "(" + kContextDesc + ")J",
                [this](const CallContext& c) -> Value {
                    RequireContext(c, 0, "getLegacyFirstInstallTimestamp");
                    std::lock_guard lock(mutex);
                    // The signature returns a primitive long, which has no null, so the stored
                    // number goes out as it is.
                    return state.legacyFirstInstallTimestamp;
                });
}

// The maker's networking class, which records the platform headers it is given.
void AndroidDevice::DefineNetworking(JavaVm& vm) {
    vm.Define(classes::PlatformNetworking)
        .Static("setPlatformHeaderFromJSON", "(Ljava/lang/String;)V", [this](const CallContext& c) -> Value {
            const std::string text = c.String(0);
            nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
            // Valid JSON is not enough: "[1]" parses but is no object, so it throws as well.
            // Nothing has been recorded at this point, so a refused text leaves no trace.
            if (parsed.is_discarded() || !parsed.is_object())
                throw JavaException("org.json.JSONException", "Value " + text + " is not a JSONObject");
            std::lock_guard lock(mutex);
            headerJsons.push_back(text);
            // Merges into the earlier headers, with a repeated name overwritten. Strings go in
            // without quotes and other values as JSON text: {"a":"x","n":5,"b":true} stores x, 5
            // and true.
            for (const auto& [k, v] : parsed.items()) headers[k] = v.is_string() ? v.get<std::string>() : v.dump();
            return {};
        });
}

// The three device-information classes (the maker's, its retriever and the older library's),
// each reading the scripted state.
void AndroidDevice::DefineDeviceInfo(JavaVm& vm) {
    // Builds a handler from a pointer to a state member. The handler keeps the pointer, not the
    // value, so each call reads the current state. The member's type has to suit the return type
    // in the signature beside it.
    auto read = [this](auto member) {
        return [this, member](const CallContext&) -> Value {
            std::lock_guard lock(mutex);
            return Value(state.*member);
        };
    };


    vm.Define(classes::DeviceInfo)
        .Constructor("()V")
        .Static("getSystemVersion", "()Ljava/lang/String;", read(&AndroidDeviceState::systemVersion))
        .Static("getSystemSdkInt", "()I", read(&AndroidDeviceState::systemSdkInt))
        .Static("getRegionCode", "(" + kContextDesc + ")Ljava/lang/String;",
                [this](const CallContext& c) -> Value {
                    // This form takes a Context that must be checked, so it cannot use the shared
                    // reader.
                    RequireContext(c, 0, "getRegionCode");
                    std::lock_guard lock(mutex);
                    return state.regionCode;
                })
        .Static("getLanguageCode", "()Ljava/lang/String;", read(&AndroidDeviceState::languageCode))
        .Static("getRegionTimezone", "()Ljava/lang/String;", read(&AndroidDeviceState::regionTimezone))
        .Static("getDeviceModel", "()Ljava/lang/String;", read(&AndroidDeviceState::deviceModel));

    // Offers these values through instance methods, so a caller constructs the object first. Its
    // getRegionCode takes no Context, and it adds isRooted.
    vm.Define(classes::DeviceInfoRetriever)
        .Constructor("()V")
        .Method("isRooted", "()Z", read(&AndroidDeviceState::rooted))
        .Method("getRegionCode", "()Ljava/lang/String;", read(&AndroidDeviceState::regionCode))
        .Method("getDeviceModel", "()Ljava/lang/String;", read(&AndroidDeviceState::deviceModel))
        .Method("getLanguageCode", "()Ljava/lang/String;", read(&AndroidDeviceState::languageCode))
        .Method("getSystemSdkInt", "()I", read(&AndroidDeviceState::systemSdkInt))
        .Method("getRegionTimezone", "()Ljava/lang/String;", read(&AndroidDeviceState::regionTimezone))
        .Method("getSystemVersion", "()Ljava/lang/String;", read(&AndroidDeviceState::systemVersion));

    // Here every method is static and takes no arguments, and this class alone also reports the
    // boot time.
    vm.Define(classes::KmrDeviceInfoRetriever)
        .Static("getRegionCode", "()Ljava/lang/String;", read(&AndroidDeviceState::regionCode))
        .Static("getLanguageCode", "()Ljava/lang/String;", read(&AndroidDeviceState::languageCode))
        .Static("getRegionTimezone", "()Ljava/lang/String;", read(&AndroidDeviceState::regionTimezone))
        .Static("getDeviceModel", "()Ljava/lang/String;", read(&AndroidDeviceState::deviceModel))
        .Static("getSystemVersion", "()Ljava/lang/String;", read(&AndroidDeviceState::systemVersion))
        .Static("isRooted", "()Z", read(&AndroidDeviceState::rooted))
        .Static("getSystemSdkInt", "()I", read(&AndroidDeviceState::systemSdkInt))
        .Static("getSystemBootTime", "()J", read(&AndroidDeviceState::systemBootTimeMillis));
}

// The activity life-cycle observer interface and the registry that raises it.
void AndroidDevice::DefineApplicationEvents(JavaVm& vm) {
    // Derived from the class name, so the register and unregister signatures stay in step with the
    // interface.
    const std::string observerDesc = descriptor::OfClass(classes::LifecycleObserver);
    // The methods have no bodies, as the registered observers supply them. RaiseLifecycle calls
    // them by name with no arguments, so the text passed to it has to match one of these names.
    vm.Define(classes::LifecycleObserver)
        .Interface()
        .Method("OnActivityCreated", "()V", nullptr)
        .Method("OnActivityResumed", "()V", nullptr)
        .Method("OnActivityStopped", "()V", nullptr)
        .Method("OnActivityDestroyed", "()V", nullptr);
    vm.Define(classes::ApplicationEvents)
        .Static("register", "(" + kContextDesc + observerDesc + ")V",
                [this](const CallContext& c) -> Value {
                    RequireContext(c, 0, "register");
                    auto* o = std::get_if<ObjectPtr>(&c.At(1));
                    // Refuses both a value that is no object and a null object, so the observer
                    // list holds no null entries for RaiseLifecycle to call.
                    if (!o || !*o) throw JavaException("java.lang.NullPointerException", "observer is null");
                    std::lock_guard lock(mutex);
                    // Registering the same object twice keeps one entry, so it gets each event
                    // once and a single unregister removes it.
                    if (std::find(observers.begin(), observers.end(), *o) == observers.end()) observers.push_back(*o);
                    return {};
                })
        .Static("unregister", "(" + kContextDesc + observerDesc + ")V", [this](const CallContext& c) -> Value {
            auto* o = std::get_if<ObjectPtr>(&c.At(1));
            std::lock_guard lock(mutex);
            // Lenient where register is strict: the Context is not checked, and a null or unknown
            // observer matches nothing and is ignored.
            if (o) observers.erase(std::remove(observers.begin(), observers.end(), *o), observers.end());
            return {};
        });
}

// The studio's haptics plugin, which records each vibration.
void AndroidDevice::DefineHaptics(JavaVm& vm) {
    vm.Define(classes::HapticFeedback)
        .Static("VibrateDevice", "(FIFZ" + kActivityDesc + ")V", [this](const CallContext& c) -> Value {
            // The reads follow the signature "FIFZ" plus the activity: float, int, float, bool,
            // object. std::get throws if a value has another type. The last field records whether
            // an activity was passed, not which one.
            Vibration v{std::get<float>(c.At(0)), std::get<int32_t>(c.At(1)), std::get<float>(c.At(2)),
                        std::get<bool>(c.At(3)), !IsNull(c.At(4))};
            std::lock_guard lock(mutex);
            vibrations.push_back(v);
            return {};
        });
}

// Xiaomi's class, present only on MIUI phones.
void AndroidDevice::DefineMiui(JavaVm& vm) {
    vm.Define(classes::MiuiInit)
        .Static("isPreinstalledPAIPackage", "(Ljava/lang/String;)Z", [this](const CallContext& c) -> Value {
            std::lock_guard lock(mutex);
            // Reached only while the class can be loaded; with miuiPresent false, ApplyPresence
            // makes the load fail before any lookup.
            return state.miuiPreinstalledPackages.count(c.String(0)) != 0;
        });
}

}  // namespace platform::java
