#include "platform/java/JavaValue.h"

#include "platform/java/JavaVm.h"

namespace platform::java {

JavaException::JavaException(std::string javaClass_, std::string message_)
    : std::runtime_error(message_.empty() ? javaClass_ : javaClass_ + ": " + message_),
      javaClass(std::move(javaClass_)),
      message(std::move(message_)),
      stackTrace(what()) {}

void JavaException::SetThrowSite(std::string_view className, std::string_view member) {
    stackTrace = std::string(what()) + "\n\tat " + std::string(className) + "." + std::string(member);
}

namespace descriptor {
namespace {

// Reads one descriptor starting at `pos`; advances `pos` past it.
std::string ReadOne(std::string_view s, size_t& pos) {
    const size_t start = pos;
    while (pos < s.size() && s[pos] == '[') ++pos;
    if (pos >= s.size()) throw std::invalid_argument("bad JNI signature: " + std::string(s));
    const char c = s[pos];
    if (c == 'L') {
        const size_t end = s.find(';', pos);
        if (end == std::string_view::npos) throw std::invalid_argument("bad JNI signature: " + std::string(s));
        pos = end + 1;
    } else if (std::string_view("ZBCSIJFDV").find(c) != std::string_view::npos) {
        ++pos;
    } else {
        throw std::invalid_argument("bad JNI signature: " + std::string(s));
    }
    return std::string(s.substr(start, pos - start));
}

}  // namespace

Signature Parse(std::string_view s) {
    if (s.empty() || s[0] != '(') throw std::invalid_argument("bad JNI signature: " + std::string(s));
    Signature sig;
    size_t pos = 1;
    while (pos < s.size() && s[pos] != ')') {
        std::string p = ReadOne(s, pos);
        if (p == "V") throw std::invalid_argument("bad JNI signature: " + std::string(s));
        sig.params.push_back(std::move(p));
    }
    if (pos >= s.size()) throw std::invalid_argument("bad JNI signature: " + std::string(s));
    ++pos;
    sig.result = ReadOne(s, pos);
    if (pos != s.size()) throw std::invalid_argument("bad JNI signature: " + std::string(s));
    return sig;
}

std::string OfClass(std::string_view className) {
    std::string out = "L";
    for (char c : className) out += (c == '.') ? '/' : c;
    return out + ";";
}

std::string ClassOf(std::string_view d) {
    if (d.size() < 3 || d.front() != 'L' || d.back() != ';') return {};
    std::string out;
    for (char c : d.substr(1, d.size() - 2)) out += (c == '/') ? '.' : c;
    return out;
}

bool IsReference(std::string_view d) { return !d.empty() && (d[0] == 'L' || d[0] == '['); }

std::string OfValue(const Value& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "Ljava/lang/Object;"; }
        std::string operator()(bool) const { return "Z"; }
        std::string operator()(int32_t) const { return "I"; }
        std::string operator()(int64_t) const { return "J"; }
        std::string operator()(float) const { return "F"; }
        std::string operator()(double) const { return "D"; }
        std::string operator()(const std::string&) const { return "Ljava/lang/String;"; }
        std::string operator()(const StringArray&) const { return "[Ljava/lang/String;"; }
        std::string operator()(const ObjectPtr& o) const {
            return o ? OfClass(o->ClassName()) : "Ljava/lang/Object;";
        }
    };
    return std::visit(Visitor{}, v);
}

std::string Build(const std::vector<Value>& args, std::string_view result) {
    std::string out = "(";
    for (const auto& a : args) out += OfValue(a);
    return out + ")" + std::string(result);
}

}  // namespace descriptor

}  // namespace platform::java
