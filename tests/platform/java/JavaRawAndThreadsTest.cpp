/*
 * Exercises the raw JNI-style layer and the C++ handles on top of it against a Java VM that counts
 * references, attachments and calls. A test starts from a reset VM, makes a few calls and then
 * reads those counters, so a leaked reference or an unattached call shows up as a number. Raw
 * references are deleted by hand, while a JavaObject gives its own back when it goes out of scope.
 * The thread tests join their workers before the totals are read, and the proxy tests let a device
 * event call back into a C++ object.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/async/MainThread.h"
#include "platform/java/AndroidDevice.h"
#include "platform/java/JavaObject.h"
#include "platform/java/JavaProxy.h"
#include "platform/java/JavaVm.h"
#include "platform/java/Jni.h"

namespace {

using namespace platform::java;

// The resets come before each test and let it expect absolute counts instead of differences. There
// is no TearDown, so what a test leaves in the VM stays there until the next SetUp.
class JavaRaw : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::ResetForTests();
        JavaVm::ResetForTests();
    }
    static JavaVm& vm() { return JavaVm::Get(); }
};

// The way the payload map is filled over the raw layer: one put per pair with two new Java
// strings, released after each put.
TEST_F(JavaRaw, HashMapPutWithTemporaryStringsLeavesNoLocalReference) {
    JavaObject map = JavaObject::New(classes::HashMap);
    // Java generics are erased in method descriptors, so put takes and returns Object although the
    // keys and values here are strings.
    const jni::MethodId put =
        jni::GetMethodID(map.GetRawObject(), "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    // The third pair repeats the key "a": put returns the old value "1" there and null for the
    // first two, and the map ends with two entries, a=3 and b=2.
    for (auto [k, v] : {std::pair{"a", "1"}, std::pair{"b", "2"}, std::pair{"a", "3"}}) {
        jni::jobject key = jni::NewStringUTF(k);
        jni::jobject value = jni::NewStringUTF(v);
        // Just this round's key and value may be live; 3 in a later round would mean that an
        // earlier one left a reference behind.
        EXPECT_EQ(vm().LocalRefCount(), 2u);
        jni::jobject previous = jni::CallObjectMethod(map.GetRawObject(), put, {jni::Ref{key}, jni::Ref{value}});
        // A non-null result is a local reference of its own. Without this delete the third round
        // would leave the final count at 1.
        if (previous) jni::DeleteLocalRef(previous);
        jni::DeleteLocalRef(key);
        jni::DeleteLocalRef(value);
    }
    EXPECT_EQ(vm().LocalRefCount(), 0u);
    EXPECT_EQ(vm().BadRefOperations(), 0);
    auto entries = AndroidDevice::MapEntries(map.Ptr());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], (std::pair<Value, Value>{std::string("a"), std::string("3")}));
    EXPECT_EQ(entries[1], (std::pair<Value, Value>{std::string("b"), std::string("2")}));
    EXPECT_EQ(map.Call<int32_t>("size"), 2);
    // A Java null comes back as a JavaObject that tests false.
    EXPECT_FALSE(map.Call<JavaObject>("get", "zz"));
}

TEST_F(JavaRaw, ForgottenOrDoubleReleasedReferencesAreVisible) {
    jni::jobject s = jni::NewStringUTF("left behind");
    EXPECT_EQ(jni::GetStringUTFChars(s), "left behind");
    EXPECT_EQ(vm().LocalRefCount(), 1u);
    jni::DeleteLocalRef(s);
    // The repeated delete is deliberate: it has to be counted as one bad operation while the live
    // count stays at 0.
    jni::DeleteLocalRef(s);
    EXPECT_EQ(vm().LocalRefCount(), 0u);
    EXPECT_EQ(vm().BadRefOperations(), 1);
    // The raw handle of a JavaObject is owned by the handle, not by the caller.
    {
        JavaObject map = JavaObject::New(classes::HashMap);
        map.GetRawObject();
        EXPECT_EQ(vm().GlobalRefCount(), 1u);
    }
    EXPECT_EQ(vm().GlobalRefCount(), 0u);
    // A handle that outlives a reset drops its old reference quietly.
    {
        JavaObject map = JavaObject::New(classes::HashMap);
        map.GetRawObject();
        // This also clears the bad operation counted above, so the 0 expected below speaks for the
        // map's destructor alone, which runs after the reset.
        JavaVm::ResetForTests();
    }
    EXPECT_EQ(vm().BadRefOperations(), 0);
}

TEST_F(JavaRaw, ExactLookupFailsForAMissingSignature) {
    JavaObject map = JavaObject::New(classes::HashMap);
    // Both names exist and just the descriptors differ, so a lookup by name alone would not throw
    // here.
    EXPECT_THROW(jni::GetMethodID(map.GetRawObject(), "put", "(Ljava/lang/String;Ljava/lang/String;)V"), JavaException);
    EXPECT_THROW(jni::GetStaticMethodID(classes::PlatformPlayer, "getDeviceName", "()V"), JavaException);
    auto id = jni::GetStaticMethodID(classes::PlatformPlayer, "getDeviceName", "()Ljava/lang/String;");
    EXPECT_EQ(jni::CallStaticMethod(id, {}), Value(std::string("Headless Phone")));
}

TEST_F(JavaRaw, AttachAndDetachAreCountedPerThread) {
    std::atomic<bool> attachedInside{false};
    std::thread worker([&] {
        EXPECT_FALSE(vm().IsCurrentThreadAttached());
        vm().AttachCurrentThread();
        attachedInside = vm().IsCurrentThreadAttached();
        EXPECT_EQ(vm().AttachedThreadCount(), 1);
        JavaClass(classes::PlatformPlayer).CallStatic<std::string>("getDeviceName");
        vm().DetachCurrentThread();
    });
    worker.join();
    EXPECT_TRUE(attachedInside);
    EXPECT_EQ(vm().AttachCount(), 1);
    EXPECT_EQ(vm().DetachCount(), 1);
    EXPECT_EQ(vm().AttachedThreadCount(), 0);
    EXPECT_EQ(vm().UnattachedCallCount(), 0);
}

TEST_F(JavaRaw, CallsFromAnUnattachedThreadAreCountedOrRefused) {
    // Joining at once means the call has finished before the count is read. An exception leaving
    // the thread function would end the process, which is why the refused call below is caught
    // inside its thread.
    std::thread([] { JavaClass(classes::PlatformPlayer).CallStatic<std::string>("getDeviceName"); }).join();
    EXPECT_EQ(vm().UnattachedCallCount(), 1);

    vm().RequireAttachedThreads(true);
    bool refused = false;
    std::thread([&] {
        try {
            JavaClass(classes::PlatformPlayer).CallStatic<std::string>("getDeviceName");
        } catch (const JavaException& e) {
            refused = e.JavaClassName() == "java.lang.IllegalStateException";
        }
    }).join();
    EXPECT_TRUE(refused);
    // The main thread and Java's own threads need no attachment.
    EXPECT_NO_THROW(JavaClass(classes::PlatformPlayer).CallStatic<std::string>("getDeviceName"));
    EXPECT_NO_THROW(JavaVm::RunOnJavaThread(
        [] { JavaClass(classes::PlatformPlayer).CallStatic<std::string>("getDeviceName"); }));
}

// A C++ callback object implementing a Java interface, as the SDK's bindings do.
class Observer : public JavaProxy {
public:
    Observer() : JavaProxy(classes::LifecycleObserver) {
        On("OnActivityResumed", [this](const std::vector<Value>&) -> Value {
            // The thread id is stored before the atomic counter goes up, so a reader that has seen
            // the new count also sees the id.
            resumedOn = std::this_thread::get_id();
            ++resumed;
            return {};
        });
    }
    std::atomic<int> resumed{0};
    std::thread::id resumedOn;
};

TEST_F(JavaRaw, ProxyIsCalledByJavaOnAForeignThread) {
    auto observer = std::make_shared<Observer>();
    JavaClass events(classes::ApplicationEvents);
    events.CallStatic("register", AndroidDevice::Get().CurrentActivity(), observer);
    ASSERT_EQ(AndroidDevice::Get().LifecycleObserverCount(), 1u);

    // The count is read right after this returns, with no wait, so the proxy call has to be
    // complete by then even though it runs on another thread.
    AndroidDevice::Get().ActivityResumed();
    EXPECT_EQ(observer->resumed, 1);
    EXPECT_NE(observer->resumedOn, std::this_thread::get_id());
    auto proxyCalls = vm().CallsTo(classes::LifecycleObserver, "OnActivityResumed");
    ASSERT_EQ(proxyCalls.size(), 1u);
    EXPECT_EQ(proxyCalls[0].kind, CallKind::Proxy);
    EXPECT_FALSE(proxyCalls[0].onMainThread);

    // A method the proxy does not implement fails on the Java side.
    EXPECT_THROW(AndroidDevice::Get().ActivityStopped(), JavaException);

    // Passing the same observer has to name the object that was registered; the next resume then
    // leaves the count at 1.
    events.CallStatic("unregister", AndroidDevice::Get().CurrentActivity(), observer);
    AndroidDevice::Get().ActivityResumed();
    EXPECT_EQ(observer->resumed, 1);
}

TEST_F(JavaRaw, ProxyOfAnotherInterfaceIsNotAccepted) {
    class Other : public JavaProxy {
    public:
        Other() : JavaProxy("com.example.IOther") {}
    };
    auto other = std::make_shared<Other>();
    EXPECT_THROW(JavaClass(classes::ApplicationEvents).CallStatic("register", AndroidDevice::Get().CurrentActivity(), other),
                 JavaException);
    // The same proxy stands for one Java object while Java holds it.
    auto observer = std::make_shared<Observer>();
    EXPECT_EQ(observer->JavaObjectOf(), observer->JavaObjectOf());
}

}  // namespace
