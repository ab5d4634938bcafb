#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/java/JavaProxy.h"
#include "platform/java/JavaValue.h"
#include "platform/java/JavaVm.h"

namespace platform::java {

class JavaObject;

namespace detail {

template <class T>
struct ResultTraits;
template <>
struct ResultTraits<void> { static constexpr std::string_view desc = "V"; };
template <>
struct ResultTraits<bool> { static constexpr std::string_view desc = "Z"; };
template <>
struct ResultTraits<int32_t> { static constexpr std::string_view desc = "I"; };
template <>
struct ResultTraits<int64_t> { static constexpr std::string_view desc = "J"; };
template <>
struct ResultTraits<float> { static constexpr std::string_view desc = "F"; };
template <>
struct ResultTraits<double> { static constexpr std::string_view desc = "D"; };
template <>
struct ResultTraits<std::string> { static constexpr std::string_view desc = "Ljava/lang/String;"; };
template <>
struct ResultTraits<std::optional<std::string>> { static constexpr std::string_view desc = "Ljava/lang/String;"; };
template <>
struct ResultTraits<StringArray> { static constexpr std::string_view desc = "[Ljava/lang/String;"; };
template <>
struct ResultTraits<JavaObject> { static constexpr std::string_view desc = "Ljava/lang/Object;"; };
template <>
struct ResultTraits<Value> { static constexpr std::string_view desc = ""; };

Value ToValue(const Value& v);
Value ToValue(bool v);
Value ToValue(int32_t v);
Value ToValue(int64_t v);
Value ToValue(float v);
Value ToValue(double v);
Value ToValue(const char* v);
Value ToValue(std::string_view v);
Value ToValue(const std::string& v);
Value ToValue(const StringArray& v);
Value ToValue(std::nullptr_t);
Value ToValue(const JavaObject& v);
Value ToValue(const std::shared_ptr<JavaProxy>& v);
template <class P>
    requires std::is_base_of_v<JavaProxy, P>
Value ToValue(const std::shared_ptr<P>& v) {
    return ToValue(std::static_pointer_cast<JavaProxy>(v));
}

// Converts a call's result; a value of another kind throws java.lang.ClassCastException.
template <class T>
T FromValue(const Value& v);
template <> Value FromValue<Value>(const Value& v);
template <> bool FromValue<bool>(const Value& v);
template <> int32_t FromValue<int32_t>(const Value& v);
template <> int64_t FromValue<int64_t>(const Value& v);
template <> float FromValue<float>(const Value& v);
template <> double FromValue<double>(const Value& v);
template <> std::string FromValue<std::string>(const Value& v);
template <> std::optional<std::string> FromValue<std::optional<std::string>>(const Value& v);
template <> StringArray FromValue<StringArray>(const Value& v);
template <> JavaObject FromValue<JavaObject>(const Value& v);

}  // namespace detail

// A handle to a Java object, like a global reference: copies share the object. A default
// handle is null. Calling through a null handle throws java.lang.NullPointerException.
class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(ObjectPtr object);
    ~JavaObject();
    JavaObject(const JavaObject&) = default;
    JavaObject& operator=(const JavaObject&) = default;
    JavaObject(JavaObject&&) noexcept = default;
    JavaObject& operator=(JavaObject&&) noexcept = default;

    // new className(args...); an unregistered class throws java.lang.ClassNotFoundException.
    template <class... A>
    static JavaObject New(const std::string& className, const A&... args) {
        return JavaObject(JavaVm::Get().NewObject(className, nullptr, {detail::ToValue(args)...}));
    }

    explicit operator bool() const { return object != nullptr; }
    // The same Java object (two null handles are equal).
    friend bool operator==(const JavaObject& a, const JavaObject& b) { return a.object == b.object; }
    const ObjectPtr& Ptr() const { return object; }
    std::string ClassName() const;

    template <class R = void, class... A>
    R Call(const std::string& method, const A&... args) const {
        constexpr std::string_view want = detail::ResultTraits<R>::desc;
        Value v = JavaVm::Get().CallMethod(object, method, nullptr, want, {detail::ToValue(args)...});
        if constexpr (!std::is_void_v<R>) return detail::FromValue<R>(v);
    }
    // A static method of the object's class, as the engine's bridge allows.
    template <class R = void, class... A>
    R CallStatic(const std::string& method, const A&... args) const {
        constexpr std::string_view want = detail::ResultTraits<R>::desc;
        Value v = JavaVm::Get().CallStatic(ClassName(), method, nullptr, want, {detail::ToValue(args)...});
        if constexpr (!std::is_void_v<R>) return detail::FromValue<R>(v);
    }
    // Exact JNI signature, no resolution.
    Value CallWithSignature(const std::string& method, const std::string& signature,
                            const std::vector<Value>& args) const;

    template <class T>
    T Get(const std::string& field) const {
        return detail::FromValue<T>(JavaVm::Get().GetField(object, field, detail::ResultTraits<T>::desc));
    }
    template <class T>
    void Set(const std::string& field, const T& value) const {
        JavaVm::Get().SetField(object, field, detail::ToValue(value));
    }

    // A reference for the raw layer (Jni), owned by this handle and its copies: never deleted
    // by the caller.
    uint64_t GetRawObject() const;

private:
    struct Raw;
    ObjectPtr object;
    mutable std::shared_ptr<Raw> raw;
};

// A handle to a Java class for static calls and fields. Opening an unregistered class (or one
// scripted to fail) throws java.lang.ClassNotFoundException, as the real bridge does.
class JavaClass {
public:
    explicit JavaClass(std::string name);

    const std::string& Name() const { return name; }

    template <class R = void, class... A>
    R CallStatic(const std::string& method, const A&... args) const {
        constexpr std::string_view want = detail::ResultTraits<R>::desc;
        Value v = JavaVm::Get().CallStatic(name, method, nullptr, want, {detail::ToValue(args)...});
        if constexpr (!std::is_void_v<R>) return detail::FromValue<R>(v);
    }
    Value CallStaticWithSignature(const std::string& method, const std::string& signature,
                                  const std::vector<Value>& args) const;

    template <class T>
    T GetStatic(const std::string& field) const {
        return detail::FromValue<T>(JavaVm::Get().GetStaticField(name, field, detail::ResultTraits<T>::desc));
    }
    template <class T>
    void SetStatic(const std::string& field, const T& value) const {
        JavaVm::Get().SetStaticField(name, field, detail::ToValue(value));
    }

private:
    std::string name;
};

}  // namespace platform::java
