/*
 * Keeps the stored string, the label that shows it and the on-screen keyboard in step. Edits from
 * code and from the keyboard both go through Set, which cuts, stores, redraws and then notifies.
 * ActivateInputField opens the keyboard and wires its callbacks, and an edit ends in Closed,
 * reached from the keyboard's callback or directly when no keyboard is active.
 */
#include "engine/ui/InputField.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/text/Utf.h"

namespace engine {

void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(textComponent);
    map.Remap(placeholder);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    ShowText();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Set(std::string_view newText, bool notify) {
    std::string next(newText);
    if (characterLimit > 0) next = Utf16Truncate(next, static_cast<size_t>(characterLimit));
    // Compared after the cut: with a limit of 3, "abcd" over a stored "abc" raises no event. It
    // also ends the round trip if the keyboard reports back the text written to it below.
    if (next == value) return;
    value = std::move(next);
    if (keyboard && keyboard->active()) keyboard->text = value;
    ShowText();
    if (notify) onValueChanged.Invoke(value);
}

void InputField::ShowText() {
    if (Text* t = textComponent.Get()) {
        // One star per UTF-16 unit, so a character stored as a surrogate pair shows two.
        if (contentType == ContentType::Password || contentType == ContentType::Pin)
            t->SetText(std::string(Utf16Length(value), '*'));
        else
            t->SetText(value);
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(value.empty());
}

void InputField::ActivateInputField() {
    if (focused || readOnly || !isActiveAndEnabled() || !IsInteractable()) return;
    focused = true;
    const auto type = contentType == ContentType::EmailAddress ? TouchScreenKeyboardType::EmailAddress
                      : (contentType == ContentType::IntegerNumber || contentType == ContentType::Pin)
                          ? TouchScreenKeyboardType::NumberPad
                          : TouchScreenKeyboardType::Default;
    const bool secure = contentType == ContentType::Password || contentType == ContentType::Pin;
    // The field is already focused here, so without a keyboard it still has an edit that
    // DeactivateInputField can end.
    if (!TouchScreenKeyboard::isSupported) return;
    keyboard = TouchScreenKeyboard::Open(value, type, true, false, secure);
    ObjRef<InputField> self(this);
    // The callback is stored in the keyboard itself; a shared pointer captured there would keep
    // the keyboard alive forever.
    std::weak_ptr<TouchScreenKeyboard> weak = keyboard;
    keyboard->onChanged = [self, weak] {
        auto k = weak.lock();
        if (InputField* f = self.Get(); f && k) f->Set(k->text, true);
    };
    keyboard->onClosed = [self](TouchScreenKeyboard::Status status) {
        if (InputField* f = self.Get()) f->Closed(status);
    };
}

void InputField::Closed(TouchScreenKeyboard::Status status) {
    if (!focused) return;
    // Cleared before the events, so a handler that deactivates the field does not end the edit
    // twice.
    focused = false;
    keyboard.reset();
    // An onEndEdit handler may destroy this field or change its text. `self` is tested before
    // onSubmit is touched, and the copy gives both events the same string.
    ObjRef<InputField> self(this);
    const std::string edited = value;
    onEndEdit.Invoke(edited);
    if (self && status == TouchScreenKeyboard::Status::Done) onSubmit.Invoke(edited);
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    if (keyboard && keyboard->active()) {
        keyboard->Close();  // reports LostFocus through Closed
        return;
    }
    Closed(TouchScreenKeyboard::Status::LostFocus);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

}  // namespace engine
