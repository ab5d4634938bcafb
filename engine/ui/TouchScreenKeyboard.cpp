#include "engine/ui/TouchScreenKeyboard.h"


namespace engine {

namespace {
std::shared_ptr<TouchScreenKeyboard>& Current() {
    static std::shared_ptr<TouchScreenKeyboard> keyboard;
    return keyboard;
}

void Finish(TouchScreenKeyboard::Status status) {
    auto k = Current();
    if (!k || !k->active()) return;
    k->status = status;
    if (k->onClosed) k->onClosed(status);
}
}  // namespace

bool TouchScreenKeyboard::isSupported = true;

bool TouchScreenKeyboard::visible() { return Current() && Current()->active(); }

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::current() { return Current(); }

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string_view text, TouchScreenKeyboardType type,
                                                               bool, bool multiline, bool secure) {
    Finish(Status::LostFocus);
    auto k = std::make_shared<TouchScreenKeyboard>();
    k->text.assign(text);
    k->type = type;
    k->multiline = multiline;
    k->secure = secure;
    Current() = k;
    return k;
}

void TouchScreenKeyboard::Close() {
    if (Current().get() == this) Finish(Status::LostFocus);
    else status = Status::LostFocus;
}

void TouchScreenKeyboard::Type(std::string_view characters) {
    auto k = Current();
    if (!k || !k->active()) return;
    k->text.append(characters);
    if (k->onChanged) k->onChanged();
}

void TouchScreenKeyboard::Backspace() {
    auto k = Current();
    if (!k || !k->active() || k->text.empty()) return;
    // Remove one whole UTF-8 character.
    size_t end = k->text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(k->text[end]) & 0xC0) == 0x80) --end;
    k->text.erase(end);
    if (k->onChanged) k->onChanged();
}

void TouchScreenKeyboard::Submit() { Finish(Status::Done); }
void TouchScreenKeyboard::Cancel() { Finish(Status::Canceled); }

void TouchScreenKeyboard::ResetForTests() {
    Current().reset();
    isSupported = true;
}

}  // namespace engine
