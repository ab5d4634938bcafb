#pragma once

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace Orvane::Persistency::Json {

// Reads a member declared as an interface as the concrete record T, and writes whatever record it
// holds. Used from a record's to_json / from_json:
//   ConcreteConverter<PlayerAccountData>::ReadJson(j.at("accountData"), record.AccountData);
template <class T>
struct ConcreteConverter {
    static bool CanConvert() { return true; }

    // null reads as no object.
    template <class Interface>
    static void ReadJson(const nlohmann::ordered_json& j, std::shared_ptr<Interface>& out) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        auto value = std::make_shared<T>();
        j.get_to(*value);
        out = std::move(value);
    }

    // No object writes null. A member holding another record than T is a programming mistake.
    template <class Interface>
    static void WriteJson(nlohmann::ordered_json& j, const std::shared_ptr<Interface>& value) {
        if (!value) {
            j = nullptr;
            return;
        }
        const auto* concrete = dynamic_cast<const T*>(value.get());
        if (concrete == nullptr) throw std::invalid_argument("member does not hold the expected record type");
        j = *concrete;
    }
};

// Why stored JSON could not be read, fit for a log line: a syntax error gives only its position,
// since the library's own message quotes the text around it.
inline std::string UnreadableReason(const std::exception& error) {
    if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&error)) {
        return "not valid JSON (byte " + std::to_string(parse->byte) + ")";
    }
    return error.what();
}

// Writes property names in upper case.
class UpperCaseNamingStrategy {
public:
    std::string ResolvePropertyName(std::string name) const {
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return name;
    }
};

}  // namespace Orvane::Persistency::Json
