#include "platform/java/JavaObject.h"

namespace platform::java {

namespace detail {

Value ToValue(const Value& v) { return v; }
Value ToValue(bool v) { return v; }
Value ToValue(int32_t v) { return v; }
Value ToValue(int64_t v) { return v; }
Value ToValue(float v) { return v; }
Value ToValue(double v) { return v; }
Value ToValue(const char* v) { return v ? Value(std::string(v)) : Value(); }
Value ToValue(std::string_view v) { return std::string(v); }
Value ToValue(const std::string& v) { return v; }
Value ToValue(const StringArray& v) { return v; }
Value ToValue(std::nullptr_t) { return {}; }
Value ToValue(const JavaObject& v) { return v ? Value(v.Ptr()) : Value(); }
Value ToValue(const std::shared_ptr<JavaProxy>& v) { return v ? Value(v->JavaObjectOf()) : Value(); }

namespace {

[[noreturn]] void CastFailure(const Value& v, std::string_view want) {
    throw JavaException("java.lang.ClassCastException",
                        descriptor::OfValue(v) + " cannot be converted to " + std::string(want));
}

}  // namespace

template <>
Value FromValue<Value>(const Value& v) { return v; }

template <>
bool FromValue<bool>(const Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    CastFailure(v, "Z");
}

template <>
int32_t FromValue<int32_t>(const Value& v) {
    if (auto* i = std::get_if<int32_t>(&v)) return *i;
    CastFailure(v, "I");
}

template <>
int64_t FromValue<int64_t>(const Value& v) {
    if (auto* i = std::get_if<int64_t>(&v)) return *i;
    CastFailure(v, "J");
}

template <>
float FromValue<float>(const Value& v) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    CastFailure(v, "F");
}

template <>
double FromValue<double>(const Value& v) {
    if (auto* d = std::get_if<double>(&v)) return *d;
    CastFailure(v, "D");
}

template <>
std::optional<std::string> FromValue<std::optional<std::string>>(const Value& v) {
    if (IsNull(v)) return std::nullopt;
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    CastFailure(v, "Ljava/lang/String;");
}

template <>
std::string FromValue<std::string>(const Value& v) {
    return FromValue<std::optional<std::string>>(v).value_or(std::string());
}

template <>
StringArray FromValue<StringArray>(const Value& v) {
    if (IsNull(v)) return {};
    if (auto* a = std::get_if<StringArray>(&v)) return *a;
    CastFailure(v, "[Ljava/lang/String;");
}

template <>
JavaObject FromValue<JavaObject>(const Value& v) {
    if (IsNull(v)) return JavaObject();
    if (auto* o = std::get_if<ObjectPtr>(&v)) return JavaObject(*o);
    CastFailure(v, "Ljava/lang/Object;");
}

}  // namespace detail

struct JavaObject::Raw {
    uint64_t id = 0;
    uint64_t generation = 0;
    ~Raw() {
        JavaVm& vm = JavaVm::Get();
        if (id != 0 && generation == vm.Generation()) vm.DeleteRef(id, true);
    }
};

JavaObject::JavaObject(ObjectPtr object_) : object(std::move(object_)) {}

JavaObject::~JavaObject() = default;

std::string JavaObject::ClassName() const {
    if (!object) throw JavaException("java.lang.NullPointerException", "the object handle is null");
    return object->ClassName();
}

Value JavaObject::CallWithSignature(const std::string& method, const std::string& signature,
                                    const std::vector<Value>& args) const {
    return JavaVm::Get().CallMethod(object, method, &signature, "", args);
}

uint64_t JavaObject::GetRawObject() const {
    if (!object) return 0;
    if (!raw) {
        auto r = std::make_shared<Raw>();
        r->generation = JavaVm::Get().Generation();
        r->id = JavaVm::Get().NewRef(Value(object), true);
        raw = std::move(r);
    }
    return raw->id;
}

JavaClass::JavaClass(std::string name_) : name(std::move(name_)) { JavaVm::Get().OpenClass(name); }

Value JavaClass::CallStaticWithSignature(const std::string& method, const std::string& signature,
                                         const std::vector<Value>& args) const {
    return JavaVm::Get().CallStatic(name, method, &signature, "", args);
}

}  // namespace platform::java
