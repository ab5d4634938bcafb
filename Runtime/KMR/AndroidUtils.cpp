/*
 * Copies optional game-side entries into a new Java HashMap through JNI, with TextOf turning each
 * value into the text that is stored. The method ID of put is looked up on the first call that has
 * parameters and then shared by later calls.
 */
#include "Runtime/KMR/AndroidUtils.h"

#include "engine/text/Format.h"

namespace KMR {

namespace jni = platform::java::jni;

std::string AndroidUtils::TextOf(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
    return engine::Format("{0}", std::get<double>(value));
}

jni::jobject AndroidUtils::HashMapFromDictionary(const std::optional<Dictionary>& parameters) {
    const jni::jobject map = jni::NewObject("java.util.HashMap", "()V", {});
    if (!parameters) return map;
    if (!_putMethodId)
        _putMethodId = jni::GetMethodID(map, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    for (const auto& [key, value] : *parameters) {
        if (!key || key->empty() || !value) continue;
        const std::string text = TextOf(*value);
        if (text.empty()) continue;
        const jni::jobject javaKey = jni::NewStringUTF(*key);
        const jni::jobject javaValue = jni::NewStringUTF(text);
        const jni::jobject previous =
            jni::CallObjectMethod(map, _putMethodId, {jni::Ref{javaKey}, jni::Ref{javaValue}});
        // put hands back the value the key held before, so a repeated key gives a reference here
        // and the later entry wins. Releasing all three references on each pass keeps the JNI
        // local reference table from growing with the dictionary.
        if (previous) jni::DeleteLocalRef(previous);
        jni::DeleteLocalRef(javaKey);
        jni::DeleteLocalRef(javaValue);
    }
    return map;
}

}  // namespace KMR
