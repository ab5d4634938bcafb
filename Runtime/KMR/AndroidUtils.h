#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/java/Jni.h"

namespace KMR {

// Converts game-side values for the Java side.
class AndroidUtils {
public:
    // A dictionary value: its text form is what reaches Java ("True"/"False" for a bool).
    using Value = std::variant<std::string, std::int64_t, double, bool>;
    // Entries in the caller's order; a key or value may be missing.
    using Dictionary = std::vector<std::pair<std::optional<std::string>, std::optional<Value>>>;

    // A new java.util.HashMap (a local reference the caller releases) holding every entry whose
    // key is not empty and whose value has a non-empty text form, both as Java strings. Without
    // parameters the map is empty.
    static platform::java::jni::jobject HashMapFromDictionary(const std::optional<Dictionary>& parameters);

    static std::string TextOf(const Value& value);

    static void ResetForTests() { _putMethodId = {}; }

private:
    static inline platform::java::jni::MethodId _putMethodId;
};

}  // namespace KMR
