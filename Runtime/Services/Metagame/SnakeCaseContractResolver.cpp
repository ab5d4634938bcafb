#include "Runtime/Services/Metagame/SnakeCaseContractResolver.h"

namespace Orvane::Platform::Metagame {

namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
char Lower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string SnakeCaseContractResolver::ResolvePropertyName(const std::string& propertyName) const {
    if (propertyName.empty()) return propertyName;
    std::string out;
    out.reserve(propertyName.size() + 4);
    out.push_back(Lower(propertyName[0]));
    for (size_t i = 1; i < propertyName.size(); ++i) {
        const char c = propertyName[i];
        if (IsUpper(c)) {
            out.push_back('_');
            out.push_back(Lower(c));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace Orvane::Platform::Metagame
