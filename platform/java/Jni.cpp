#include "platform/java/Jni.h"

#include "platform/java/JavaVm.h"

namespace platform::java::jni {
namespace {

Value ArgValue(const JValue& a) {
    if (auto* r = std::get_if<Ref>(&a)) return ValueOf(r->id);
    if (auto* b = std::get_if<bool>(&a)) return Value(*b);
    if (auto* i = std::get_if<int32_t>(&a)) return Value(*i);
    if (auto* l = std::get_if<int64_t>(&a)) return Value(*l);
    if (auto* f = std::get_if<float>(&a)) return Value(*f);
    return Value(std::get<double>(a));
}

std::vector<Value> Resolve(const std::vector<JValue>& args) {
    std::vector<Value> out;
    out.reserve(args.size());
    for (const auto& a : args) out.push_back(ArgValue(a));
    return out;
}

ObjectPtr ObjectOf(jobject ref, const std::string& member) {
    Value v = ValueOf(ref);
    if (auto* o = std::get_if<ObjectPtr>(&v); o && *o) return *o;
    throw JavaException("java.lang.NullPointerException",
                        "Attempt to invoke '" + member + "' on a null object reference");
}

}  // namespace

jobject NewStringUTF(std::string_view text) { return JavaVm::Get().NewRef(std::string(text), false); }

jobject NewLocalRef(const Value& value) { return JavaVm::Get().NewRef(value, false); }

void DeleteLocalRef(jobject ref) { JavaVm::Get().DeleteRef(ref, false); }

Value ValueOf(jobject ref) { return JavaVm::Get().Deref(ref).value_or(Value()); }

std::string GetStringUTFChars(jobject ref) {
    Value v = ValueOf(ref);
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

jobject NewObject(const std::string& className, const std::string& signature, const std::vector<JValue>& args) {
    ObjectPtr o = JavaVm::Get().NewObject(className, &signature, Resolve(args));
    return JavaVm::Get().NewRef(Value(o), false);
}

MethodId GetMethodID(jobject object, const std::string& name, const std::string& signature) {
    ObjectPtr o = ObjectOf(object, name);
    descriptor::Parse(signature);
    if (!o->Proxy() && !JavaVm::Get().HasMethod(o->ClassName(), name, signature, false))
        throw JavaException("java.lang.NoSuchMethodError", "no non-static method with name='" + name + "' signature='" +
                                                               signature + "' in class " +
                                                               descriptor::OfClass(o->ClassName()));
    return MethodId{o->ClassName(), name, signature, false};
}

MethodId GetStaticMethodID(const std::string& className, const std::string& name, const std::string& signature) {
    descriptor::Parse(signature);
    if (!JavaVm::Get().HasMethod(className, name, signature, true))
        throw JavaException("java.lang.NoSuchMethodError", "no static method with name='" + name + "' signature='" +
                                                               signature + "' in class " + descriptor::OfClass(className));
    return MethodId{className, name, signature, true};
}

Value CallMethod(jobject object, const MethodId& method, const std::vector<JValue>& args) {
    if (method.isStatic) return CallStaticMethod(method, args);
    return JavaVm::Get().CallMethod(ObjectOf(object, method.name), method.name, &method.signature, "", Resolve(args));
}

jobject CallObjectMethod(jobject object, const MethodId& method, const std::vector<JValue>& args) {
    return JavaVm::Get().NewRef(CallMethod(object, method, args), false);
}

void CallVoidMethod(jobject object, const MethodId& method, const std::vector<JValue>& args) {
    CallMethod(object, method, args);
}

Value CallStaticMethod(const MethodId& method, const std::vector<JValue>& args) {
    return JavaVm::Get().CallStatic(method.className, method.name, &method.signature, "", Resolve(args));
}

}  // namespace platform::java::jni
