/*
 * Builds the values behind the designer-tool decorations: readable row labels from enumeration
 * value names, and conditional attributes made by four factories. Both label constructors send
 * each name through the same spacing function. The factories share one helper for the common
 * fields, then set the one value field that belongs to their check type and leave the others at
 * their defaults.
 */
#include "game/mission/DKWTools.h"

#include <google/protobuf/descriptor.h>

#include "protocol/MessageFamily.h"

namespace DKWTools {

std::string NamedEnum::Readable(std::string_view name) {
    std::string text(name);
    // from the last character down to the second, so inserted blanks never shift what is left
    for (size_t i = text.size(); i-- > 1;) {
        // Each capital is split off on its own, so runs of capitals come apart: "HPBoost" becomes
        // "H P Boost".
        if (text[i] >= 'A' && text[i] <= 'Z') text.insert(i, 1, ' ');
    }
    return text;
}

NamedEnum::NamedEnum(const std::vector<std::string>& valueNames) {
    names.reserve(valueNames.size());
    for (const auto& name : valueNames) names.push_back(Readable(name));
}

NamedEnum::NamedEnum(const google::protobuf::EnumDescriptor* type) {
    if (!type) return;
    names.reserve(static_cast<size_t>(type->value_count()));
    // Rows follow the order of declaration, not the numeric values, so an enumeration with gaps
    // gets no blank rows.
    for (int i = 0; i < type->value_count(); ++i) {
        names.push_back(Readable(protos::ConstantName(type->value(i)->name())));
    }
}

namespace {

IfConditionalBaseAttribute Conditional(AttributeType type, std::string field, VariableToCheckType check) {
    IfConditionalBaseAttribute attribute;
    attribute.Type = type;
    attribute.PropertyName = std::move(field);
    attribute.CheckType = check;
    return attribute;
}

}  // namespace

IfConditionalBaseAttribute IfConditionalBaseAttribute::OnBool(AttributeType type, std::string field, bool value) {
    auto attribute = Conditional(type, std::move(field), VariableToCheckType::Bool);
    attribute.BoolValue = value;
    return attribute;
}

IfConditionalBaseAttribute IfConditionalBaseAttribute::OnEnum(AttributeType type, std::string field, int32_t value) {
    auto attribute = Conditional(type, std::move(field), VariableToCheckType::Enum);
    attribute.EnumValue = value;
    return attribute;
}

IfConditionalBaseAttribute IfConditionalBaseAttribute::OnInt(AttributeType type, std::string field, int32_t value) {
    auto attribute = Conditional(type, std::move(field), VariableToCheckType::Int);
    attribute.IntValue = value;
    return attribute;
}

// PropertyName holds the method's name here, so CheckType must be read before PropertyName is
// taken for a field.
IfConditionalBaseAttribute IfConditionalBaseAttribute::OnMethod(AttributeType type, bool value, std::string method) {
    auto attribute = Conditional(type, std::move(method), VariableToCheckType::MethodBool);
    attribute.BoolValue = value;
    return attribute;
}

}  // namespace DKWTools
