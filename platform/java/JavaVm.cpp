/*
 * Runs calls between C++ and a registry of Java classes whose methods are C++ functions. A method
 * call checks the calling thread, finds the member in the class table under the mutex (a proxy
 * skips this lookup), logs the call, applies a scripted exception and runs the implementation with
 * that lock released. Classes name their bases and interfaces, and objects name their class, so
 * hierarchies are looked up afresh at each use. References are a second table from ids to values;
 * thread attachment is a per-thread depth beside shared counters. Helpers ending in Locked, and
 * Resolve, expect the caller to hold the mutex.
 */
#include "platform/java/JavaVm.h"

#include <exception>

#include "engine/async/MainThread.h"
#include "platform/java/AndroidDevice.h"
#include "platform/java/JavaProxy.h"

namespace platform::java {
namespace {

// Nesting depth of attaches on this thread; attachedNow changes just when it leaves or returns to
// 0.
thread_local int tlsAttachDepth = 0;
// Set by RunOnJavaThread on a thread it has just created, so it needs no reset: it ends with that
// thread.
thread_local bool tlsJavaThread = false;

const std::string kObject = "java.lang.Object";
const std::string kString = "java.lang.String";
const std::string kProxyClass = "java.lang.reflect.Proxy";

std::string Slashed(const std::string& className) {
    std::string d = descriptor::OfClass(className);
    return d;
}

// Also reports missing constructors, with isStatic false and the name "<init>". A static f(int)
// missing from a.b.C reads "no static method with name='f' signature='(I)V' in class La/b/C;".
[[noreturn]] void NoSuchMethod(bool isStatic, const std::string& className, const std::string& name,
                               const std::string& signature) {
    throw JavaException("java.lang.NoSuchMethodError",
                        std::string(isStatic ? "no static method" : "no non-static method") + " with name='" + name +
                            "' signature='" + signature + "' in class " + Slashed(className));
}

// `want` is the type the caller asked for, not the one the field has; it is empty when the caller
// accepts any type.
[[noreturn]] void NoSuchField(bool isStatic, const std::string& className, const std::string& name,
                              std::string_view want) {
    throw JavaException("java.lang.NoSuchFieldError",
                        std::string(isStatic ? "no static field" : "no field") + " with name='" + name +
                            "' signature='" + std::string(want) + "' in class " + Slashed(className));
}

[[noreturn]] void NullTarget(const std::string& member) {
    throw JavaException("java.lang.NullPointerException",
                        "Attempt to invoke '" + member + "' on a null object reference");
}

}  // namespace

// An index past the last argument throws std::out_of_range from at(); a null or a value of another
// type gives an empty string.
std::string CallContext::String(size_t i) const {
    const Value& v = args.at(i);
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

Instance::Instance(std::string className_, std::shared_ptr<JavaProxy> proxy_)
    : className(std::move(className_)), proxy(std::move(proxy_)) {}

// Tells a missing field from one that holds null, which GetField cannot. Fields are added but not
// removed, so a true result stays true for the object's life.
bool Instance::HasField(const std::string& name) const {
    std::lock_guard lock(mutex);
    return fields.count(name) != 0;
}

Value Instance::GetField(const std::string& name) const {
    std::lock_guard lock(mutex);
    auto it = fields.find(name);
    return it == fields.end() ? Value() : it->second;
}

// Creates the field if it is absent. Instance fields have no declared type, so a later write may
// store a different kind of value.
void Instance::SetField(const std::string& name, Value value) {
    std::lock_guard lock(mutex);
    fields[name] = std::move(value);
}

// ---- singleton -------------------------------------------------------------------------------

JavaVm& JavaVm::Get() {
    // Never destroyed: handles released during static destruction still reach it.
    static JavaVm* vm = [] {
        auto* created = new JavaVm();
        // The root classes must exist before the device adds its own, and Clear() would wipe
        // anything installed earlier.
        created->Clear();
        // The new VM is passed in because a call to Get() from here would re-enter the
        // initialisation of the same static, which is undefined behaviour.
        AndroidDevice::Get().Install(*created);
        return created;
    }();
    return *vm;
}

void JavaVm::ResetForTests(bool withAndroidDevice) {
    JavaVm& vm = Get();
    vm.Clear();
    // The device's state is reset even when its classes are not wanted, and before Install, so
    // that the classes are installed over fresh state.
    AndroidDevice::Get().ResetForTests();
    if (withAndroidDevice) AndroidDevice::Get().Install(vm);
}

void JavaVm::Clear() {
    std::lock_guard lock(mutex);
    classes.clear();
    failingClasses.clear();
    thrown.clear();
    calls.clear();
    refs.clear();
    attaches = 0;
    detaches = 0;
    attachedNow = 0;
    unattachedCalls = 0;
    badRefOps = 0;
    requireAttached = false;
    // nextRef is deliberately absent from this list of resets: if ids 1 to 5 were handed out
    // before, the next is 6, so a stale id finds no entry instead of somebody else's new
    // reference.
    ++generation;
    // The roots every class hierarchy ends in.
    auto object = std::make_shared<ClassDef>();
    // superName stays unset, which ends the walks up the class hierarchy.
    object->name = kObject;
    classes[kObject] = object;
    auto string = std::make_shared<ClassDef>();
    string->name = kString;
    string->superName = kObject;
    string->interfaces = {"java.lang.CharSequence"};
    classes[kString] = string;
    auto chars = std::make_shared<ClassDef>();
    chars->name = "java.lang.CharSequence";
    chars->isInterface = true;
    classes[chars->name] = chars;
    auto proxy = std::make_shared<ClassDef>();
    proxy->name = kProxyClass;
    proxy->superName = kObject;
    classes[kProxyClass] = proxy;
}

// ---- definitions -----------------------------------------------------------------------------

JavaVm::ClassBuilder JavaVm::Define(std::string name, std::string superName) {
    std::lock_guard lock(mutex);
    auto def = std::make_shared<ClassDef>();
    def->name = name;
    // The superclass defaults to java.lang.Object, so defining Object itself would make it its own
    // base and the walks up the hierarchy would not end.
    def->superName = name == kObject ? std::string() : std::move(superName);
    // Replaces a class of the same name together with its members. Subclasses and live objects
    // refer to it by name and see the new definition from then on.
    classes[name] = def;
    return ClassBuilder(*this, std::move(name));
}

// The builder keeps the class name, not the definition, so at() throws std::out_of_range if the
// class was unregistered or reset in between.
JavaVm::ClassBuilder& JavaVm::ClassBuilder::Static(std::string method, std::string signature, MethodImpl impl) {
    std::lock_guard lock(vm.mutex);
    // Parsed before the strings are moved away; a malformed signature throws here and leaves the
    // class unchanged. Adding the same name and signature twice keeps the first in force, since
    // Resolve takes the first match.
    auto parsed = descriptor::Parse(signature);
    vm.classes.at(name)->statics.push_back({std::move(method), std::move(signature), std::move(parsed), std::move(impl)});
    return *this;
}

JavaVm::ClassBuilder& JavaVm::ClassBuilder::Method(std::string method, std::string signature, MethodImpl impl) {
    std::lock_guard lock(vm.mutex);
    auto parsed = descriptor::Parse(signature);
    vm.classes.at(name)->methods.push_back({std::move(method), std::move(signature), std::move(parsed), std::move(impl)});
    return *this;
}

// Stored under "<init>" so that Resolve can treat it like a method. Once a class declares a
// constructor, NewObject no longer supplies the implicit "()V".
JavaVm::ClassBuilder& JavaVm::ClassBuilder::Constructor(std::string signature, MethodImpl impl) {
    std::lock_guard lock(vm.mutex);
    auto parsed = descriptor::Parse(signature);
    if (parsed.result != "V") throw std::invalid_argument("a constructor returns V: " + signature);
    vm.classes.at(name)->constructors.push_back({"<init>", std::move(signature), std::move(parsed), std::move(impl)});
    return *this;
}

// Declaring a field again replaces both its descriptor and its value. The value is not checked
// against the descriptor.
JavaVm::ClassBuilder& JavaVm::ClassBuilder::StaticField(std::string field, std::string desc, Value value) {
    std::lock_guard lock(vm.mutex);
    vm.classes.at(name)->staticFields[std::move(field)] = {std::move(desc), std::move(value)};
    return *this;
}

// The interface need not be registered yet: the name is followed when assignability is tested, and
// a direct match needs no definition at all.
JavaVm::ClassBuilder& JavaVm::ClassBuilder::Implements(std::string interfaceName) {
    std::lock_guard lock(vm.mutex);
    vm.classes.at(name)->interfaces.push_back(std::move(interfaceName));
    return *this;
}

JavaVm::ClassBuilder& JavaVm::ClassBuilder::Interface() {
    std::lock_guard lock(vm.mutex);
    vm.classes.at(name)->isInterface = true;
    return *this;
}

// Objects of the class may live on, but CallMethod then finds no definition to start from and
// throws NoSuchMethodError, even for inherited methods.
void JavaVm::Unregister(const std::string& name) {
    std::lock_guard lock(mutex);
    classes.erase(name);
}

bool JavaVm::IsRegistered(const std::string& name) const {
    std::lock_guard lock(mutex);
    return classes.count(name) != 0;
}

void JavaVm::PutStaticField(const std::string& className, const std::string& field, Value value) {
    std::lock_guard lock(mutex);
    // An unknown class is ignored and bases are not searched. An undeclared field is created
    // without a descriptor, so GetStaticField returns it just when any type is wanted, and
    // SetStaticField rejects it.
    if (auto def = FindLocked(className)) def->staticFields[field].value = std::move(value);
}

// The class stays registered; just OpenLocked looks at this set. Calls on existing objects and
// walks through the class as a base go on working.
void JavaVm::SetClassLoadFailure(const std::string& name, bool fail) {
    std::lock_guard lock(mutex);
    if (fail) failingClasses.insert(name); else failingClasses.erase(name);
}

void JavaVm::ScriptThrow(std::string className, std::string member, std::string exceptionClass, std::string message,
                         int times) {
    std::lock_guard lock(mutex);
    // The key is the class the call is logged under, not the base that declares the member. A
    // second script for the same pair replaces the first, including its remaining count.
    thrown[{std::move(className), std::move(member)}] = {std::move(exceptionClass), std::move(message), times};
}

void JavaVm::ClearScriptedThrow(const std::string& className, const std::string& member) {
    std::lock_guard lock(mutex);
    thrown.erase({className, member});
}

// ---- lookup ----------------------------------------------------------------------------------

std::shared_ptr<JavaVm::ClassDef> JavaVm::FindLocked(const std::string& name) const {
    auto it = classes.find(name);
    return it == classes.end() ? nullptr : it->second;
}

// Used for a class the caller names directly. Bases are followed with FindLocked instead, where a
// missing one just ends the walk.
std::shared_ptr<JavaVm::ClassDef> JavaVm::OpenLocked(const std::string& name) const {
    auto def = FindLocked(name);
    if (!def || failingClasses.count(name)) throw JavaException("java.lang.ClassNotFoundException", name);
    return def;
}

void JavaVm::OpenClass(const std::string& name) const {
    std::lock_guard lock(mutex);
    OpenLocked(name);
}

// Searches depth first, interfaces before the superclass, and relies on the hierarchy having no
// cycle. From java.lang.String to java.lang.CharSequence, the first test fails, then the interface
// loop recurses with two equal names and succeeds.
bool JavaVm::IsAssignableLocked(const std::string& from, const std::string& to) const {
    if (to == kObject || from == to) return true;
    auto def = FindLocked(from);
    if (!def) return false;
    for (const auto& i : def->interfaces)
        if (IsAssignableLocked(i, to)) return true;
    return !def->superName.empty() && IsAssignableLocked(def->superName, to);
}

// Compares signature text exactly, without matching arguments. An unknown class throws
// ClassNotFoundException rather than giving false.
bool JavaVm::HasMethod(const std::string& className, const std::string& name, const std::string& signature,
                       bool isStatic) const {
    std::lock_guard lock(mutex);
    for (auto def = OpenLocked(className); def; def = FindLocked(def->superName)) {
        const auto& list = isStatic ? def->statics : (name == "<init>" ? def->constructors : def->methods);
        for (const auto& m : list)
            if (m.name == name && m.signature == signature) return true;
        // Constructors are not inherited, so the bases are not searched for them.
        if (name == "<init>") break;
    }
    return false;
}

bool JavaVm::IsInstanceOf(const Instance& object, const std::string& className) const {
    std::lock_guard lock(mutex);
    // A proxy counts as an instance of its interface and that interface's bases, as well as of its
    // own class below.
    if (object.Proxy() && IsAssignableLocked(object.Proxy()->InterfaceName(), className)) return true;
    return IsAssignableLocked(object.ClassName(), className);
}

bool JavaVm::AcceptsLocked(std::string_view p, const Value& v) const {
    if (p.empty()) return false;
    // Primitives must match exactly, with no widening: an int32_t is refused for "J". Null is
    // refused too, as it holds none of these types.
    switch (p[0]) {
    case 'Z': return std::holds_alternative<bool>(v);
    case 'I': return std::holds_alternative<int32_t>(v);
    case 'J': return std::holds_alternative<int64_t>(v);
    case 'F': return std::holds_alternative<float>(v);
    case 'D': return std::holds_alternative<double>(v);
    default: break;
    }
    if (!descriptor::IsReference(p)) return false;
    // Null fits any reference type. Settling it here also guarantees that the object pointer
    // dereferenced below is not null.
    if (IsNull(v)) return true;
    if (std::holds_alternative<std::string>(v))
        return p == "Ljava/lang/String;" || p == "Ljava/lang/Object;" || p == "Ljava/lang/CharSequence;";
    if (std::holds_alternative<StringArray>(v)) return p == "[Ljava/lang/String;" || p == "Ljava/lang/Object;";
    if (auto* o = std::get_if<ObjectPtr>(&v)) {
        const std::string target = descriptor::ClassOf(p);
        // ClassOf gives nothing for an array type, so an object is never accepted for an array
        // parameter.
        if (target.empty()) return false;
        if ((*o)->Proxy() && IsAssignableLocked((*o)->Proxy()->InterfaceName(), target)) return true;
        return IsAssignableLocked((*o)->ClassName(), target);
    }
    return false;
}

bool JavaVm::Accepts(std::string_view p, const Value& v) const {
    std::lock_guard lock(mutex);
    return AcceptsLocked(p, v);
}

// The test works one way: a method declared to return String satisfies a request for Object, but
// one declared to return Object does not satisfy a request for String.
bool JavaVm::ResultMatches(std::string_view declared, std::string_view want) const {
    if (want.empty() || declared == want) return true;
    return want == "Ljava/lang/Object;" && descriptor::IsReference(declared);
}

// The returned pointer leads into the class's own list, so it is valid just while the mutex is
// held and the list is unchanged. Callers copy what they need before unlocking.
const JavaVm::MethodDef* JavaVm::Resolve(const std::vector<MethodDef>& list, const std::string& name,
                                         const std::string* signature, std::string_view want,
                                         const std::vector<Value>& args) const {
    for (const auto& m : list) {
        if (m.name != name) continue;
        if (signature) {
            // With an explicit signature, `want` and `args` are not checked, so the implementation
            // must cope with arguments that do not fit.
            if (m.signature == *signature) return &m;
            continue;
        }
        if (m.parsed.params.size() != args.size() || !ResultMatches(m.parsed.result, want)) continue;
        bool ok = true;
        for (size_t i = 0; i < args.size() && ok; ++i) ok = AcceptsLocked(m.parsed.params[i], args[i]);
        // The first fitting overload wins, not the most specific one: if f(Object) is declared
        // before f(String), a string argument goes to f(Object).
        if (ok) return &m;
    }
    return nullptr;
}

// ---- checks and the log ----------------------------------------------------------------------

void JavaVm::CheckThread() {
    if (IsCurrentThreadAttached()) return;
    // Counted even when the call is then refused, so the count covers both modes.
    ++unattachedCalls;
    if (requireAttached)
        throw JavaException("java.lang.IllegalStateException", "the calling thread is not attached to the Java VM");
}

void JavaVm::ThrowIfScripted(const std::string& className, const std::string& member) {
    std::lock_guard lock(mutex);
    auto it = thrown.find({className, member});
    if (it == thrown.end()) return;
    // The exception is built first because erasing the entry below invalidates `it`.
    JavaException e(it->second.exceptionClass, it->second.message);
    e.SetThrowSite(className, member);
    // With times = 2, the first call leaves 1, the second reaches 0 and removes the script, and
    // the third passes. A negative count is not decremented, so it lasts until cleared.
    if (it->second.times > 0 && --it->second.times == 0) thrown.erase(it);
    throw e;
}

void JavaVm::Record(CallKind kind, const std::string& className, const std::string& member,
                    const std::string& signature, const std::vector<Value>& args) {
    // The arguments are copied, but object values share their instance, so the log keeps those
    // objects alive until it is cleared.
    CallRecord r{kind, className, member, signature, args, std::this_thread::get_id(),
                 engine::MainThread::IsMainThread()};
    std::lock_guard lock(mutex);
    calls.push_back(std::move(r));
}

// Returns a copy, so the caller can walk it while other threads add entries.
std::vector<CallRecord> JavaVm::Calls() const {
    std::lock_guard lock(mutex);
    return calls;
}

// Matches the class name as logged: the class named in a static call, the object's own class for
// an instance call, the interface for a proxy. Inherited methods are not listed under their base.
std::vector<CallRecord> JavaVm::CallsTo(const std::string& className, const std::string& member) const {
    std::lock_guard lock(mutex);
    std::vector<CallRecord> out;
    for (const auto& c : calls)
        if (c.className == className && c.member == member) out.push_back(c);
    return out;
}

void JavaVm::ClearCalls() {
    std::lock_guard lock(mutex);
    calls.clear();
}

// ---- calls -----------------------------------------------------------------------------------

Value JavaVm::CallStatic(const std::string& className, const std::string& method, const std::string* signature,
                         std::string_view want, const std::vector<Value>& args) {
    CheckThread();
    // Copies, because another thread may redefine or remove the class once the lock is released.
    MethodImpl impl;
    std::string resolved;
    {
        std::lock_guard lock(mutex);
        const MethodDef* found = nullptr;
        // `def` has already moved to the base when the loop ends, but `found` stays valid: the
        // class table still owns the definition while the lock is held.
        for (auto def = OpenLocked(className); def && !found; def = FindLocked(def->superName))
            found = Resolve(def->statics, method, signature, want, args);
        // Without a signature the message shows one built from the arguments: an int argument and
        // no wanted result give "(I)V".
        if (!found) NoSuchMethod(true, className, method, signature ? *signature : descriptor::Build(args, want.empty() ? "V" : want));
        impl = found->impl;
        resolved = found->signature;
    }
    // Logged before the scripted throw, so a call that fails by script still appears in the log;
    // one that could not be resolved does not.
    Record(CallKind::Static, className, method, resolved, args);
    ThrowIfScripted(className, method);
    if (!impl) return {};
    try {
        Value v = impl(CallContext{nullptr, args});
        // Whatever the implementation of a void method returns is dropped, so the caller gets
        // null.
        return descriptor::Parse(resolved).result == "V" ? Value() : v;
    } catch (JavaException& e) {
        // A trace equal to the bare text has no frame yet. One set by a nested call is kept, so
        // the trace names the innermost member that threw.
        if (e.StackTrace() == e.what()) e.SetThrowSite(className, method);
        throw;
    }
}

Value JavaVm::CallMethod(const ObjectPtr& self, const std::string& method, const std::string* signature,
                         std::string_view want, const std::vector<Value>& args) {
    CheckThread();
    if (!self) NullTarget(method);
    if (self->Proxy()) {
        const std::string& iface = self->Proxy()->InterfaceName();
        // Proxy methods are not resolved against the interface's definition, so without an
        // explicit signature the log gets one built from the arguments.
        Record(CallKind::Proxy, iface, method, signature ? *signature : descriptor::Build(args, want.empty() ? "V" : want), args);
        ThrowIfScripted(iface, method);
        return self->Proxy()->Invoke(method, args);
    }
    MethodImpl impl;
    std::string resolved;
    {
        std::lock_guard lock(mutex);
        const MethodDef* found = nullptr;
        // Starts at the object's own class, so an override is found before the base method it
        // replaces.
        for (auto def = FindLocked(self->ClassName()); def && !found; def = FindLocked(def->superName))
            found = Resolve(def->methods, method, signature, want, args);
        if (!found)
            NoSuchMethod(false, self->ClassName(), method,
                         signature ? *signature : descriptor::Build(args, want.empty() ? "V" : want));
        impl = found->impl;
        resolved = found->signature;
    }
    Record(CallKind::Instance, self->ClassName(), method, resolved, args);
    ThrowIfScripted(self->ClassName(), method);
    if (!impl) return {};
    try {
        Value v = impl(CallContext{self, args});
        return descriptor::Parse(resolved).result == "V" ? Value() : v;
    } catch (JavaException& e) {
        if (e.StackTrace() == e.what()) e.SetThrowSite(self->ClassName(), method);
        throw;
    }
}

ObjectPtr JavaVm::NewObject(const std::string& className, const std::string* signature, const std::vector<Value>& args) {
    CheckThread();
    MethodImpl impl;
    std::string resolved;
    {
        std::lock_guard lock(mutex);
        auto def = OpenLocked(className);
        if (def->isInterface)
            throw JavaException("java.lang.InstantiationException", className + " is an interface");
        // Searches just this class; no constructor of a base class is looked up or run.
        const MethodDef* found = Resolve(def->constructors, "<init>", signature, "V", args);
        if (found) {
            impl = found->impl;
            resolved = found->signature;
        } else if (def->constructors.empty() && args.empty() && (!signature || *signature == "()V")) {
            // The implicit constructor: accepted if the class declares none and no arguments are
            // passed. It has no implementation, so the object starts without fields.
            resolved = "()V";
        } else {
            NoSuchMethod(false, className, "<init>", signature ? *signature : descriptor::Build(args, "V"));
        }
    }
    Record(CallKind::Constructor, className, "<init>", resolved, args);
    // Comes before the object is made, so a scripted failure leaves no half-built instance.
    ThrowIfScripted(className, "<init>");
    auto object = std::make_shared<Instance>(className);
    if (impl) {
        try {
            impl(CallContext{object, args});
        } catch (JavaException& e) {
            if (e.StackTrace() == e.what()) e.SetThrowSite(className, "<init>");
            throw;
        }
    }
    return object;
}

Value JavaVm::GetStaticField(const std::string& className, const std::string& field, std::string_view want) {
    CheckThread();
    Value value;
    std::string desc;
    {
        std::lock_guard lock(mutex);
        const FieldDef* found = nullptr;
        for (auto def = OpenLocked(className); def && !found; def = FindLocked(def->superName)) {
            auto it = def->staticFields.find(field);
            // The nearest class that has the field decides: if its type does not match `want`, the
            // read fails rather than trying a base.
            if (it != def->staticFields.end()) found = &it->second;
        }
        if (!found || !ResultMatches(found->descriptor, want)) NoSuchField(true, className, field, want);
        value = found->value;
        desc = found->descriptor;
    }
    Record(CallKind::GetStaticField, className, field, desc, {});
    ThrowIfScripted(className, field);
    return value;
}

void JavaVm::SetStaticField(const std::string& className, const std::string& field, Value value) {
    CheckThread();
    std::string desc;
    {
        std::lock_guard lock(mutex);
        auto def = OpenLocked(className);
        // Unlike a read, a write considers just the fields declared on the named class itself.
        auto it = def->staticFields.find(field);
        if (it == def->staticFields.end() || !AcceptsLocked(it->second.descriptor, value))
            NoSuchField(true, className, field, descriptor::OfValue(value));
        desc = it->second.descriptor;
    }
    Record(CallKind::SetStaticField, className, field, desc, {value});
    // Throws before the assignment, so a scripted failure leaves the old value in place.
    ThrowIfScripted(className, field);
    std::lock_guard lock(mutex);
    FindLocked(className)->staticFields[field].value = std::move(value);
}

Value JavaVm::GetField(const ObjectPtr& self, const std::string& field, std::string_view want) {
    CheckThread();
    if (!self) NullTarget(field);
    if (!self->HasField(field)) NoSuchField(false, self->ClassName(), field, want);
    Value v = self->GetField(field);
    // The type is judged by the value held now, as no type is declared: an int32_t read as "J"
    // throws NoSuchFieldError, while null passes for any wanted type.
    if (!want.empty() && !IsNull(v) && descriptor::OfValue(v) != want &&
        !(want == "Ljava/lang/Object;" && std::holds_alternative<ObjectPtr>(v)))
        NoSuchField(false, self->ClassName(), field, want);
    Record(CallKind::GetField, self->ClassName(), field, descriptor::OfValue(v), {});
    ThrowIfScripted(self->ClassName(), field);
    return v;
}

void JavaVm::SetField(const ObjectPtr& self, const std::string& field, Value value) {
    CheckThread();
    if (!self) NullTarget(field);
    // The log entry takes its own copy, since `value` is moved into the object below.
    Record(CallKind::SetField, self->ClassName(), field, descriptor::OfValue(value), {value});
    ThrowIfScripted(self->ClassName(), field);
    self->SetField(field, std::move(value));
}

// ---- threads ---------------------------------------------------------------------------------

void JavaVm::AttachCurrentThread() {
    ++attaches;
    // Attaching twice and detaching twice on one thread raises attachedNow at the first attach and
    // lowers it at the last detach.
    if (tlsAttachDepth++ == 0) ++attachedNow;
}

void JavaVm::DetachCurrentThread() {
    ++detaches;
    // An unmatched detach is counted among the bad reference operations and leaves the depth at 0
    // instead of taking it negative.
    if (tlsAttachDepth == 0) {
        CountBadRefOperation();
        return;
    }
    if (--tlsAttachDepth == 0) --attachedNow;
}

bool JavaVm::IsCurrentThreadAttached() const {
    return tlsAttachDepth > 0 || tlsJavaThread || engine::MainThread::IsMainThread();
}

bool JavaVm::IsJavaThread() { return tlsJavaThread; }

// Blocks the caller until `work` ends, so `work` must not wait for the calling thread or for a
// lock that it holds, the VM's mutex included.
void JavaVm::RunOnJavaThread(const std::function<void()>& work) {
    std::exception_ptr failure;
    std::thread thread([&] {
        tlsJavaThread = true;
        try {
            work();
        } catch (...) {
            // An exception leaving a thread's function would end the process, so it is carried
            // over; join() guarantees that the caller sees it.
            failure = std::current_exception();
        }
    });
    thread.join();
    if (failure) std::rethrow_exception(failure);
}

// ---- references ------------------------------------------------------------------------------

uint64_t JavaVm::NewRef(Value value, bool global) {
    // Null takes no table entry. nextRef starts at 1, which keeps 0 free to stand for it.
    if (IsNull(value)) return 0;
    std::lock_guard lock(mutex);
    const uint64_t id = nextRef++;
    refs[id] = {std::move(value), global};
    return id;
}

// Has three outcomes: id 0 gives a present but null value, an unknown or deleted id gives nullopt,
// and a live id gives a copy of its value.
std::optional<Value> JavaVm::Deref(uint64_t id) const {
    if (id == 0) return Value();
    std::lock_guard lock(mutex);
    auto it = refs.find(id);
    if (it == refs.end()) return std::nullopt;
    return it->second.value;
}

bool JavaVm::DeleteRef(uint64_t id, bool global) {
    if (id == 0) return true;
    std::lock_guard lock(mutex);
    auto it = refs.find(id);
    // The kind must match as well: deleting a global reference as a local one is counted as an
    // error and leaves the reference alive.
    if (it == refs.end() || it->second.global != global) {
        ++badRefOps;
        return false;
    }
    refs.erase(it);
    return true;
}

size_t JavaVm::LocalRefCount() const {
    std::lock_guard lock(mutex);
    size_t n = 0;
    for (const auto& [id, r] : refs) n += r.global ? 0 : 1;
    return n;
}

size_t JavaVm::GlobalRefCount() const {
    std::lock_guard lock(mutex);
    // LocalRefCount() locks again, which works because the mutex is recursive. Holding it
    // throughout takes both numbers from the same state: 5 references, 2 of them local, give 3.
    return refs.size() - LocalRefCount();
}

}  // namespace platform::java
