/*
 * Prepares localized text for a text component and writes it there, in two steps. Formatting runs
 * the language processing the component needs and yields a record of text, language and component
 * kind. Applying compares that kind with the target before writing, so a text shaped for one kind
 * does not land in another. Calls that take a general object search it for a component while
 * formatting, then apply by the recorded kind. The forms that start from a key or from arguments
 * localize, format and apply in turn, and nothing is kept between calls.
 */
#include "Runtime/Services/Localization/DataLoader.h"
#include "Runtime/Services/Localization/Localization.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/LegacyText.h"
#include "engine/ui/Text.h"

namespace Orvane::Localization {

namespace {

constexpr const char* kRtlWordWrap =
    "[Orvane.Localization.Localizer] The Text component does not support RTL word-wrap, the text will not be "
    "correctly word-wrapped.";

bool SupportEnabled() { return Internal::LocalizationData::LanguageSpecificSupportEnabled(); }

// The switch is asked first: with language support off, NeedsSupport is not called and the
// formatters pass the text through without processing.
bool ProcessingApplies(LanguageEnum language) { return SupportEnabled() && LocalizationSupport::NeedsSupport(language); }

bool Wraps(const engine::LegacyText* target) {
    return target->horizontalOverflow == engine::HorizontalWrapMode::Wrap;
}

// The component checks every apply starts with; false stops the apply.
bool CheckTarget(const engine::Component* target, const FormattedLocalizedString& formatted, EFormattedFor kind) {
    // Null is tested first because the message for a wrong kind reads the target's game object.
    if (!target) {
        engine::Log::Error("[Orvane.Localization.Localizer] The supplied component is null.");
        return false;
    }
    // A record tagged None fails here for every component, as no caller passes None as the
    // expected kind.
    if (formatted.FormattedFor != kind) {
        engine::Log::Error(target->gameObject(),
                           "[Orvane.Localization.Localizer] The text was formatted for another type of component.");
        return false;
    }
    return true;
}

// The four ways to reach an apply from a text key or a localized text, for every target kind.
template <class Target>
void LocalizeAndApply(Target* target, const LocalizedString& localized) {
    // Formatting runs before anything has checked the target, so the Format overloads must accept
    // null; the error for a null component is then logged by CheckTarget during the apply.
    Localizer::ApplyLocalization(target, Localizer::Format(target, localized));
}

// A text of only white space is kept as none.
void SetFormatted(FormattedLocalizedString& out, const std::string& text, LanguageEnum language,
                  EFormattedFor formattedFor) {
    // Example: " \n" is stored as an empty text, while " a " keeps both of its spaces, since
    // nothing is trimmed.
    if (text.find_first_not_of(" \t\r\n\v\f") == std::string::npos)
        out.Text.clear();
    else
        out.Text.assign(text);
    out.Language = language;
    out.FormattedFor = formattedFor;
}

}  // namespace

// A default record carries the kind None, so applying it logs an error and leaves the target's
// text as it was.
Localizer::FormattedLocalizedString::FormattedLocalizedString()
    : FormattedLocalizedString(std::string(), LanguageEnum::Unknown, EFormattedFor::None) {}

// Goes through SetFormatted so that a record built directly follows the same white-space rule as
// one made by Format.
Localizer::FormattedLocalizedString::FormattedLocalizedString(const std::string& text, LanguageEnum language,
                                                              EFormattedFor formattedFor) {
    SetFormatted(*this, text, language, formattedFor);
}

// ---- Format

namespace {

// The target is not read, so null is fine here. This is the one formatter that passes the
// language's direction to ApplyLanguageSupport; it pairs with the apply for this component, which
// sets isRightToLeftText from the same language.
void FormatFor(const engine::Text* /*target*/, const LocalizedString& localized, FormattedLocalizedString& out) {
    const LanguageEnum language = localized.Language;
    if (!ProcessingApplies(language)) return SetFormatted(out, localized.Text, language, EFormattedFor::RichText);
    SetFormatted(out,
                 LocalizationSupport::ApplyLanguageSupport(localized.Text, language,
                                                           LocalizationSupport::IsRightToLeft(language)),
                 language, EFormattedFor::RichText);
}

// Reads the target only for the word-wrap message, so a null target still gets its text formatted.
// The message does not stop the formatting either: the processed text is stored in both cases.
void FormatFor(const engine::LegacyText* target, const LocalizedString& localized, FormattedLocalizedString& out) {
    const LanguageEnum language = localized.Language;
    if (!ProcessingApplies(language)) return SetFormatted(out, localized.Text, language, EFormattedFor::Text);
    if (LocalizationSupport::IsRightToLeft(language) && target && Wraps(target)) {
        const engine::Object* object = target->gameObject();
        engine::Log::Error(object, "{0} Object: {1}", kRtlWordWrap, object ? object->name : std::string());
    }
    SetFormatted(out, LocalizationSupport::ApplyLanguageSupport(localized.Text, language, false), language,
                 EFormattedFor::Text);
}

// Like the UI text, a text mesh gets false as the last argument of ApplyLanguageSupport for every
// language, right-to-left ones included; there is no wrap test.
void FormatFor(const engine::TextMesh* /*target*/, const LocalizedString& localized, FormattedLocalizedString& out) {
    const LanguageEnum language = localized.Language;
    if (!ProcessingApplies(language)) return SetFormatted(out, localized.Text, language, EFormattedFor::MeshText);
    SetFormatted(out, LocalizationSupport::ApplyLanguageSupport(localized.Text, language, false), language,
                 EFormattedFor::MeshText);
}

// The static type of the target picks the FormatFor overload, and with it the kind recorded in the
// result.
template <class Target>
FormattedLocalizedString Formatted(Target* target, const LocalizedString& localized) {
    FormattedLocalizedString out;
    FormatFor(target, localized, out);
    return out;
}

}  // namespace

Localizer::FormattedLocalizedString Localizer::Format(engine::Text* target, const LocalizedString& localized) {
    return Formatted(target, localized);
}

Localizer::FormattedLocalizedString Localizer::Format(engine::LegacyText* target, const LocalizedString& localized) {
    return Formatted(target, localized);
}

Localizer::FormattedLocalizedString Localizer::Format(engine::TextMesh* target, const LocalizedString& localized) {
    return Formatted(target, localized);
}

Localizer::FormattedLocalizedString Localizer::Format(engine::Object* target, const LocalizedString& localized) {
    FormattedLocalizedString out;
    FormatInto(target, localized, out);
    return out;
}

// Fills the record on every path. Where no component can be determined, the text is stored
// unprocessed with the kind None, which a later apply refuses.
void Localizer::FormatInto(engine::Object* target, const LocalizedString& localized, FormattedLocalizedString& out) {
    if (!target) {
        engine::Log::Error(
            "[Orvane.Localization.Localizer] Cannot format the text for a null object: the type of text component is "
            "unknown.");
        return SetFormatted(out, localized.Text, localized.Language, EFormattedFor::None);
    }
    // The first component found wins, so the order matters: an object with both a rich text and a
    // text mesh is formatted as RichText, and its mesh is not touched by the apply that follows.
    if (auto* rich = target->GetComponent<engine::Text>()) return FormatFor(rich, localized, out);
    if (auto* text = target->GetComponent<engine::LegacyText>()) return FormatFor(text, localized, out);
    if (auto* mesh = target->GetComponent<engine::TextMesh>()) return FormatFor(mesh, localized, out);
    engine::Log::Error(target,
                       "[Orvane.Localization.Localizer] The object has no rich text, UI text or text mesh component.");
    SetFormatted(out, localized.Text, localized.Language, EFormattedFor::None);
}

// ---- Apply a formatted text

void Localizer::ApplyLocalization(engine::Text* target, const FormattedLocalizedString& formatted) {
    if (!CheckTarget(target, formatted, EFormattedFor::RichText)) return;
    // Set for every language, so a left-to-right text after a right-to-left one clears it.
    if (SupportEnabled()) target->isRightToLeftText = LocalizationSupport::IsRightToLeft(formatted.Language);
    target->SetText(formatted.Text);
}

void Localizer::ApplyLocalization(engine::LegacyText* target, const FormattedLocalizedString& formatted) {
    if (!CheckTarget(target, formatted, EFormattedFor::Text)) return;
    // Tested again on the component that receives the text, because a record may be formatted with
    // a null target or for another component of the same kind. It only logs; the text is still
    // set.
    if (SupportEnabled() && LocalizationSupport::IsRightToLeft(formatted.Language) && Wraps(target))
        engine::Log::Error(target->gameObject(), kRtlWordWrap);
    target->text = formatted.Text;
}

void Localizer::ApplyLocalization(engine::TextMesh* target, const FormattedLocalizedString& formatted) {
    if (!CheckTarget(target, formatted, EFormattedFor::MeshText)) return;
    target->text = formatted.Text;
}

void Localizer::ApplyLocalization(engine::Object* target, const FormattedLocalizedString& formatted) {
    if (!target) {
        engine::Log::Error("[Orvane.Localization.Localizer] Cannot apply the text to a null object.");
        return;
    }
    // Chooses by the recorded kind instead of searching in order again, so the text reaches the
    // kind of component it was shaped for. If the object has no such component, the pointer is
    // null and CheckTarget logs it.
    switch (formatted.FormattedFor) {
        case EFormattedFor::RichText: return ApplyLocalization(target->GetComponent<engine::Text>(), formatted);
        case EFormattedFor::Text: return ApplyLocalization(target->GetComponent<engine::LegacyText>(), formatted);
        case EFormattedFor::MeshText: return ApplyLocalization(target->GetComponent<engine::TextMesh>(), formatted);
        // Reached by the kind None, such as a default record or one from FormatInto that found no
        // component.
        default:
            engine::Log::Error(target, "[Orvane.Localization.Localizer] The Localizer does not know how to Apply the text.");
            return;
    }
}

// ---- Localize, format and apply

#define ORVANE_LOCALIZER_APPLY_FORMS(TargetType)                                                               \
    void Localizer::ApplyLocalization(TargetType* target, const LocalizedString& localized) {                   \
        LocalizeAndApply(target, localized);                                                                    \
    }                                                                                                           \
    void Localizer::ApplyLocalization(TargetType* target, const LocalizationArguments& arguments) {             \
        LocalizeAndApply(target, Localize(arguments));                                                          \
    }                                                                                                           \
    void Localizer::ApplyLocalization(TargetType* target, const std::string& key) {                             \
        LocalizeAndApply(target, Localize(key));                                                                \
    }                                                                                                           \
    void Localizer::ApplyLocalization(TargetType* target, const std::string& key, std::vector<Token> tokens) {  \
        LocalizeAndApply(target, Localize(key, std::move(tokens)));                                             \
    }

// Each use defines four overloads for one target type. For engine::Object the same bodies pick the
// searching Format. With a key and an object holding only a text mesh, Localize gives the text,
// Format tags it MeshText, and the apply forwards it to the TextMesh overload.
ORVANE_LOCALIZER_APPLY_FORMS(engine::Text)
ORVANE_LOCALIZER_APPLY_FORMS(engine::LegacyText)
ORVANE_LOCALIZER_APPLY_FORMS(engine::TextMesh)
ORVANE_LOCALIZER_APPLY_FORMS(engine::Object)

#undef ORVANE_LOCALIZER_APPLY_FORMS

}  // namespace Orvane::Localization
