#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::java {

class Instance;
using ObjectPtr = std::shared_ptr<Instance>;
using StringArray = std::vector<std::string>;

// One Java value as it crosses the bridge: null (also the result of a void method), a
// primitive, a string, a string array or an object reference.
using Value = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, StringArray,
                           ObjectPtr>;

inline bool IsNull(const Value& v) {
    if (std::holds_alternative<std::monostate>(v)) return true;
    if (auto* o = std::get_if<ObjectPtr>(&v)) return *o == nullptr;
    return false;
}

// A Java exception that reached the caller of the bridge. `JavaClassName()` is the exception's
// Java class ("java.lang.ClassNotFoundException"); what() is its text form, class name, ": "
// and message, as the Java side prints it.
class JavaException : public std::runtime_error {
public:
    JavaException(std::string javaClass, std::string message);

    const std::string& JavaClassName() const { return javaClass; }
    const std::string& Message() const { return message; }
    // The text form followed by the frame that threw ("\tat class.method").
    const std::string& StackTrace() const { return stackTrace; }
    void SetThrowSite(std::string_view className, std::string_view member);

private:
    std::string javaClass;
    std::string message;
    std::string stackTrace;
};

// Type descriptors of the JNI signature language ("I", "Ljava/lang/String;", "[Ljava/lang/String;").
namespace descriptor {

struct Signature {
    std::vector<std::string> params;
    std::string result;
};

// Parses "(args)result"; a malformed text throws std::invalid_argument.
Signature Parse(std::string_view signature);
// "a.b.C" -> "La/b/C;".
std::string OfClass(std::string_view className);
// "La/b/C;" -> "a.b.C"; empty for a primitive or an array.
std::string ClassOf(std::string_view descriptor);
bool IsReference(std::string_view descriptor);
// The descriptor an argument value would have ("Ljava/lang/Object;" for null).
std::string OfValue(const Value& v);
// "(" + the arguments' descriptors + ")" + result.
std::string Build(const std::vector<Value>& args, std::string_view result);

}  // namespace descriptor

}  // namespace platform::java
