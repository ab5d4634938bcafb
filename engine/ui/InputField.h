#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ObjRef.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A text entry box. Selecting it (a tap) focuses it and opens the on-screen keyboard; what the
// player types lands in `text` at once, cut to `characterLimit` UTF-16 units (0: no limit).
// Closing the keyboard ends the edit: `onEndEdit` always, `onSubmit` too when the player pressed
// Done. The shown label mirrors the text (masked for passwords); the placeholder shows while empty.
class InputField final : public Cloneable<InputField, Selectable>, public IPointerClickHandler {
public:
    enum class ContentType { Standard = 0, Autocorrected = 1, IntegerNumber = 2, DecimalNumber = 3,
                             Alphanumeric = 4, Name = 5, EmailAddress = 6, Password = 7, Pin = 8 };

    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;
    bool readOnly = false;
    bool shouldHideMobileInput = false;
    ObjRef<Text> textComponent;
    ObjRef<Graphic> placeholder;

    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;
    UIEvent<std::string> onSubmit;

    const std::string& text() const { return value; }
    void SetText(std::string_view newText) { Set(newText, true); }
    void SetTextWithoutNotify(std::string_view newText) { Set(newText, false); }

    bool isFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Set(std::string_view newText, bool notify);
    void ShowText();
    void Closed(TouchScreenKeyboard::Status status);

    std::string value;
    bool focused = false;
    std::shared_ptr<TouchScreenKeyboard> keyboard;
};

}  // namespace engine
