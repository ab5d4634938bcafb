#include "Runtime/Services/Purchases/Bindings/ProductInfo.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <string_view>
#include <vector>

namespace Orvane::Platform::Purchases {

std::vector<std::string> SplitFields(const std::string& text, char separator) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A signed 64-bit integer with optional surrounding white space and a leading sign.
std::optional<std::int64_t> ParseInt64(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A float in invariant culture: white space around it, a leading sign, thousands separators in
// the whole part, a decimal point and an exponent.
std::optional<float> ParseDecimal(std::string_view text) {
    text = Trim(text);
    std::string plain;
    bool inWholePart = true;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',' && inWholePart && i > 0) continue;
        if (c == '.' || c == 'e' || c == 'E') inWholePart = false;
        plain.push_back(c);
    }
    std::string_view digits = plain;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '+') return std::nullopt;
    float value = 0.0f;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

bool IsBlank(const std::string& text) {
    for (char c : text)
        if (!IsSpace(c)) return false;
    return true;
}

bool ProductInfo::IsValid() const { return !IsBlank(Sku); }

ProductInfo ProductInfo::DeserializeProductInfo(const std::optional<std::string>& text, Logging::IPlatformLogger& logger,
                                                ProductInfoFormat format) {
    if (!text || text->empty()) {
        logger.LogWarning("IAP: missing or invalid product information from native call");
        return {};
    }
    const std::vector<std::string> fields = SplitFields(*text, ';');
    if (fields.size() < 6) {
        logger.LogWarning("IAP: missing parameters coming from native call");
        return {};
    }
    ProductInfo info;
    info.Name = fields[0];
    info.Sku = fields[1];
    info.Price = fields[2];
    info.CurrencyCode = fields[3];
    if (format == ProductInfoFormat::Micros) {
        if (const auto micros = ParseInt64(fields[4]))
            info.PriceValue = static_cast<float>(*micros) / 1000000.0f;
    } else if (const auto value = ParseDecimal(fields[4])) {
        info.PriceValue = *value;
    }
    info.ProductType = fields[5];
    return info;
}

}  // namespace Orvane::Platform::Purchases
