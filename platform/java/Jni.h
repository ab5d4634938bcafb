#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/java/JavaValue.h"

namespace platform::java {

// The raw layer of the bridge, shaped like JNI: references are plain ids that the caller must
// release (DeleteLocalRef), methods are looked up once by exact signature and called by id.
// JavaVm counts live local references, so tests can check that a caller released all of them.
namespace jni {

using jobject = uint64_t;  // 0 is null
struct Ref {
    jobject id = 0;
};
// One argument of a raw call: a primitive or a reference.
using JValue = std::variant<bool, int32_t, int64_t, float, double, Ref>;

struct MethodId {
    std::string className;
    std::string name;
    std::string signature;
    bool isStatic = false;
    explicit operator bool() const { return !name.empty(); }
};

jobject NewStringUTF(std::string_view text);
// A local reference to `value` (a string, string array or object).
jobject NewLocalRef(const Value& value);
// Releases a local reference; releasing an unknown one is counted as a bad operation.
void DeleteLocalRef(jobject ref);
// The Java value a reference stands for (null for 0 or a released reference).
Value ValueOf(jobject ref);
std::string GetStringUTFChars(jobject ref);

// new className by exact constructor signature; the result is a local reference.
jobject NewObject(const std::string& className, const std::string& signature, const std::vector<JValue>& args);
// Exact lookups; a missing member throws java.lang.NoSuchMethodError. The class of an
// instance method is the object's class (or one of its bases) given by a reference.
MethodId GetMethodID(jobject objectOrClassInstance, const std::string& name, const std::string& signature);
MethodId GetStaticMethodID(const std::string& className, const std::string& name, const std::string& signature);

// Calls through a method id; an object result is a new local reference.
jobject CallObjectMethod(jobject object, const MethodId& method, const std::vector<JValue>& args);
void CallVoidMethod(jobject object, const MethodId& method, const std::vector<JValue>& args);
Value CallMethod(jobject object, const MethodId& method, const std::vector<JValue>& args);
Value CallStaticMethod(const MethodId& method, const std::vector<JValue>& args);

}  // namespace jni

}  // namespace platform::java
