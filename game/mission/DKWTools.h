#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace google::protobuf {
class EnumDescriptor;
}

// The studio's designer-tool field decorations. Only the designer tools read them; they have no
// effect on the game.
namespace DKWTools {

// Labels the rows of an array indexed by an enumeration with the readable value names.
struct NamedEnum {
    explicit NamedEnum(const std::vector<std::string>& valueNames);
    // Over the value names of a schema enumeration, as the code spells them ("GoldCurrency").
    explicit NamedEnum(const google::protobuf::EnumDescriptor* type);

    // A blank before every capital A-Z after the first character: "GoldCurrency" -> "Gold Currency".
    static std::string Readable(std::string_view name);

    std::vector<std::string> names;
};

// Limits how many flags of a bit-set enumeration may be chosen.
struct LimitedEnum {
    int32_t MaxSelections = 0;
};

// Labels each array row with the prefix and the row number.
struct NumberedIndex {
    std::string Prefix;
};

struct TotalDayNumberedIndex {
    bool IsInner = false;
};

struct AchievementTaskIndex {};
struct MainMenuAchievementTaskIndex {};
struct PlayerXPIndex {};

enum class VariableToCheckType : int32_t { Bool = 0, Enum = 1, Int = 2, MethodBool = 3 };
enum class AttributeType : int32_t { None = 0, ShowIf = 1, HideIf = 2, WarnIf = 3, ReadOnlyIf = 4 };

// Shows, hides, warns about or locks a field depending on another member.
struct IfConditionalBaseAttribute {
    std::string PropertyName;
    VariableToCheckType CheckType = VariableToCheckType::Bool;
    bool BoolValue = false;
    int32_t EnumValue = 0;
    int32_t IntValue = 0;
    AttributeType Type = AttributeType::None;
    std::string StringMessage;

    static IfConditionalBaseAttribute OnBool(AttributeType type, std::string field, bool value);
    static IfConditionalBaseAttribute OnEnum(AttributeType type, std::string field, int32_t value);
    static IfConditionalBaseAttribute OnInt(AttributeType type, std::string field, int32_t value);
    static IfConditionalBaseAttribute OnMethod(AttributeType type, bool value, std::string method);
};

struct RenameAttribute {
    std::string DisplayName;
};

enum class InfoBoxType : int32_t { Normal = 0, Warning = 1, Error = 2 };

struct BoxGroupAttribute {
    std::string DisplayName;
    InfoBoxType BoxType = InfoBoxType::Normal;
};

enum class LabelType : int32_t { Info = 0, Warning = 1, Error = 2, InfoNoBox = 3 };

// A message above the field; the warn box, error box and plain info kinds set their box type.
struct InfoLabelAttribute {
    std::string Message;
    LabelType BoxType = LabelType::Info;

    static InfoLabelAttribute InfoBox(std::string message) { return {std::move(message), LabelType::Info}; }
    static InfoLabelAttribute WarnBox(std::string message) { return {std::move(message), LabelType::Warning}; }
    static InfoLabelAttribute ErrorBox(std::string message) { return {std::move(message), LabelType::Error}; }
    static InfoLabelAttribute Info(std::string message) { return {std::move(message), LabelType::InfoNoBox}; }
};

struct TitleGroupAttribute {
    std::string Title;
};
struct EndTitleGroupAttribute {};
struct AssetOnlyAttribute {};
struct SceneOnlyAttribute {};
struct TemplateOnlyAttribute {};
struct DevModeAttribute {};
struct DevWritableAttribute {};

}  // namespace DKWTools
