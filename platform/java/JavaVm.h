#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/java/JavaValue.h"

namespace platform::java {

class JavaProxy;

// What a Java method written in C++ receives: the object it runs on (none for static methods
// and constructors get the new object) and the arguments in declaration order.
struct CallContext {
    ObjectPtr self;
    const std::vector<Value>& args;

    const Value& At(size_t i) const { return args.at(i); }
    // The argument as a string; a null string reads as empty.
    std::string String(size_t i) const;
};

using MethodImpl = std::function<Value(const CallContext&)>;

// A live Java object: its class, its instance fields, and the private state of the C++ code
// that implements the class. A proxy object forwards every call to its `JavaProxy`.
class Instance {
public:
    explicit Instance(std::string className, std::shared_ptr<JavaProxy> proxy = nullptr);

    const std::string& ClassName() const { return className; }
    const std::shared_ptr<JavaProxy>& Proxy() const { return proxy; }

    bool HasField(const std::string& name) const;
    Value GetField(const std::string& name) const;
    void SetField(const std::string& name, Value value);

    template <class T>
    std::shared_ptr<T> State() const {
        std::lock_guard lock(mutex);
        return std::static_pointer_cast<T>(state);
    }
    void SetState(std::shared_ptr<void> value) {
        std::lock_guard lock(mutex);
        state = std::move(value);
    }

private:
    std::string className;
    std::shared_ptr<JavaProxy> proxy;
    mutable std::mutex mutex;
    std::map<std::string, Value> fields;
    std::shared_ptr<void> state;
};

enum class CallKind { Static, Instance, Constructor, GetStaticField, SetStaticField, GetField, SetField, Proxy };

// One entry of the bridge's call log. For a proxy call, `className` is the interface.
struct CallRecord {
    CallKind kind;
    std::string className;
    std::string member;
    std::string signature;
    std::vector<Value> args;
    std::thread::id thread;
    bool onMainThread = false;
};

// The process-wide Java virtual machine stand-in: a registry of Java classes written in C++,
// the calls between C++ and those classes, references, thread attachment and a call log.
// Everything may be used from any thread.
class JavaVm {
public:
    // Created on first use with the phone's standard classes installed (AndroidDevice).
    static JavaVm& Get();
    // Forgets every class, object reference, script, count and log entry; with the device,
    // installs the standard classes again with their default values.
    static void ResetForTests(bool withAndroidDevice = true);

    // Declares the members of one class.
    class ClassBuilder {
    public:
        ClassBuilder& Static(std::string name, std::string signature, MethodImpl impl);
        ClassBuilder& Method(std::string name, std::string signature, MethodImpl impl);
        // The new object is `self`; the result is ignored. A class without one accepts "()V".
        ClassBuilder& Constructor(std::string signature, MethodImpl impl = nullptr);
        ClassBuilder& StaticField(std::string name, std::string descriptor, Value value);
        ClassBuilder& Implements(std::string interfaceName);
        ClassBuilder& Interface();

    private:
        friend class JavaVm;
        ClassBuilder(JavaVm& vm, std::string name) : vm(vm), name(std::move(name)) {}
        JavaVm& vm;
        std::string name;
    };

    ClassBuilder Define(std::string name, std::string superName = "java.lang.Object");
    void Unregister(const std::string& name);
    bool IsRegistered(const std::string& name) const;

    // Scripts: opening a class fails as if it were missing; a member throws a Java exception
    // (`times` < 0: every call until cleared).
    // The Java side's own write of a static field: not logged, no checks (stand-ins, tests).
    void PutStaticField(const std::string& className, const std::string& field, Value value);
    void SetClassLoadFailure(const std::string& name, bool fail);
    void ScriptThrow(std::string className, std::string member, std::string exceptionClass,
                     std::string message, int times = -1);
    void ClearScriptedThrow(const std::string& className, const std::string& member);

    // The operations behind JavaClass / JavaObject. `signature` null: resolve the member by
    // name, arguments and the wanted result ("" = any, "Ljava/lang/Object;" = any reference).
    void OpenClass(const std::string& name) const;
    Value CallStatic(const std::string& className, const std::string& method, const std::string* signature,
                     std::string_view wantResult, const std::vector<Value>& args);
    Value CallMethod(const ObjectPtr& self, const std::string& method, const std::string* signature,
                     std::string_view wantResult, const std::vector<Value>& args);
    ObjectPtr NewObject(const std::string& className, const std::string* signature, const std::vector<Value>& args);
    Value GetStaticField(const std::string& className, const std::string& field, std::string_view want);
    void SetStaticField(const std::string& className, const std::string& field, Value value);
    Value GetField(const ObjectPtr& self, const std::string& field, std::string_view want);
    void SetField(const ObjectPtr& self, const std::string& field, Value value);

    // Whether a method of exactly this signature exists on the class or its bases.
    bool HasMethod(const std::string& className, const std::string& name, const std::string& signature,
                   bool isStatic) const;
    bool IsInstanceOf(const Instance& object, const std::string& className) const;
    bool Accepts(std::string_view parameterDescriptor, const Value& value) const;

    // Call log.
    std::vector<CallRecord> Calls() const;
    std::vector<CallRecord> CallsTo(const std::string& className, const std::string& member) const;
    void ClearCalls();

    // Thread attachment. The main thread and Java's own threads count as attached.
    void AttachCurrentThread();
    void DetachCurrentThread();
    bool IsCurrentThreadAttached() const;
    int AttachCount() const { return attaches.load(); }
    int DetachCount() const { return detaches.load(); }
    int AttachedThreadCount() const { return attachedNow.load(); }
    // Bridge calls made from a thread that was neither attached nor the main thread.
    int UnattachedCallCount() const { return unattachedCalls.load(); }
    // When set, such a call throws java.lang.IllegalStateException instead of only counting.
    void RequireAttachedThreads(bool require) { requireAttached = require; }
    // Runs `work` on a new thread of the Java side and waits for it; its exception is rethrown.
    static void RunOnJavaThread(const std::function<void()>& work);
    static bool IsJavaThread();

    // Raw references (see Jni). Id 0 is null.
    uint64_t NewRef(Value value, bool global);
    std::optional<Value> Deref(uint64_t id) const;
    bool DeleteRef(uint64_t id, bool global);
    size_t LocalRefCount() const;
    size_t GlobalRefCount() const;
    int BadRefOperations() const { return badRefOps.load(); }
    // Changes at every reset, so a handle can tell its reference was dropped with the old state.
    uint64_t Generation() const { return generation.load(); }
    void CountBadRefOperation() { ++badRefOps; }

private:
    struct MethodDef {
        std::string name;
        std::string signature;
        descriptor::Signature parsed;
        MethodImpl impl;
    };
    struct FieldDef {
        std::string descriptor;
        Value value;
    };
    struct ClassDef {
        std::string name;
        std::string superName;
        bool isInterface = false;
        std::vector<std::string> interfaces;
        std::vector<MethodDef> statics;
        std::vector<MethodDef> methods;
        std::vector<MethodDef> constructors;
        std::map<std::string, FieldDef> staticFields;
    };
    struct Thrown {
        std::string exceptionClass;
        std::string message;
        int times;
    };
    struct RefEntry {
        Value value;
        bool global;
    };

    JavaVm() = default;
    std::shared_ptr<ClassDef> FindLocked(const std::string& name) const;
    std::shared_ptr<ClassDef> OpenLocked(const std::string& name) const;
    bool IsAssignableLocked(const std::string& from, const std::string& to) const;
    bool AcceptsLocked(std::string_view param, const Value& v) const;
    bool ResultMatches(std::string_view declared, std::string_view want) const;
    const MethodDef* Resolve(const std::vector<MethodDef>& list, const std::string& name, const std::string* signature,
                             std::string_view want, const std::vector<Value>& args) const;
    void CheckThread();
    void ThrowIfScripted(const std::string& className, const std::string& member);
    void Record(CallKind kind, const std::string& className, const std::string& member, const std::string& signature,
                const std::vector<Value>& args);
    void Clear();

    mutable std::recursive_mutex mutex;
    std::map<std::string, std::shared_ptr<ClassDef>> classes;
    std::set<std::string> failingClasses;
    std::map<std::pair<std::string, std::string>, Thrown> thrown;
    std::vector<CallRecord> calls;
    std::map<uint64_t, RefEntry> refs;
    uint64_t nextRef = 1;

    std::atomic<int> attaches{0};
    std::atomic<int> detaches{0};
    std::atomic<int> attachedNow{0};
    std::atomic<int> unattachedCalls{0};
    std::atomic<int> badRefOps{0};
    std::atomic<bool> requireAttached{false};
    std::atomic<uint64_t> generation{0};
};

}  // namespace platform::java
