/*
 * Runs immediate-mode GUI code without drawing: each call is recorded as a command that can be
 * searched afterwards. RunPass clears the last recording and calls OnGUI on the active behaviours,
 * whose GUI and GUILayout calls all end in Record. Input is queued beforehand and handed out while
 * the pass runs, as the return value of the matching button or text field. Recording and queues
 * share one static state, while matrix, color and enabled belong to GUI itself.
 */
#include "engine/imgui/GUI.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <map>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace engine {

const GUIStyle& GUIStyle::none() {
    static const GUIStyle style("none");
    return style;
}

GUISkin::GUISkin() : label("Label"), button("Button"), textField("TextField"), box("Box"), window("Window") {
    label.wordWrap = true;
    button.alignment = TextAnchor::MiddleCenter;
    box.alignment = TextAnchor::UpperCenter;
    window.alignment = TextAnchor::UpperCenter;
}

// An unknown name yields the none style rather than an error, so a misspelt name shows up only in
// the recorded style.
const GUIStyle& GUISkin::GetStyle(std::string_view styleName) const {
    for (const GUIStyle* s : {&label, &button, &textField, &box, &window})
        if (s->name == styleName) return *s;
    return GUIStyle::none();
}

namespace {

// The first three fields are reset by each pass. Clicks and typing outlive it and wait until a
// control takes them.
struct PassState {
    std::vector<GUICommand> commands;
    int nesting = 0;
    int textFieldIndex = 0;
    std::deque<std::string> clicks;
    std::map<int, std::string> typing;
};

PassState& State() {
    static PassState state;
    return state;
}

}  // namespace

GUISkin& GUI::skin() {
    static GUISkin s;
    return s;
}

Rect GUICommand::ScreenRect() const {
    // Commands recorded without a position, as GUILayout does for everything but areas, give an
    // empty rect.
    if (!rect) return {};
    const Vector3 a = matrix.MultiplyPoint3x4({rect->xMin(), rect->yMin(), 0.0f});
    const Vector3 b = matrix.MultiplyPoint3x4({rect->xMax(), rect->yMax(), 0.0f});
    // A negative scale swaps the corners, so they are ordered again: with x scaled by -1, a rect
    // from 10 to 30 maps to -10 and -30 and comes out as -30 to -10.
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

bool GUICommand::HasOption(GUILayoutOption::Type type, float value) const {
    return std::find(options.begin(), options.end(), GUILayoutOption{type, value}) != options.end();
}

void GUI::Record(GUICommand command) {
    PassState& s = State();
    // Taken at the time of the call, so a later change of the matrix doesn't move commands already
    // recorded.
    command.matrix = matrix;
    const bool closes = command.kind == GUICommand::Kind::EndArea || command.kind == GUICommand::Kind::EndVertical ||
                        command.kind == GUICommand::Kind::EndHorizontal;
    const bool opens = command.kind == GUICommand::Kind::BeginArea ||
                       command.kind == GUICommand::Kind::BeginVertical ||
                       command.kind == GUICommand::Kind::BeginHorizontal;
    if (closes) {
        if (s.nesting == 0) {
            // The stray close is dropped from the recording as well, which keeps nesting from
            // going below zero.
            Log::Error("GUI group closed that was never opened");
            return;
        }
        --s.nesting;
    }
    // Closing lowers the depth before this line and opening raises it after, so both ends of a
    // group carry the same number: BeginArea 0, Label 1, EndArea 0.
    command.nesting = s.nesting;
    if (opens) ++s.nesting;
    s.commands.push_back(std::move(command));
}

bool GUI::TakeClick(std::string_view text) {
    auto& clicks = State().clicks;
    auto it = std::find(clicks.begin(), clicks.end(), text);
    // A disabled GUI leaves the click queued, so an enabled button with this text can still take
    // it later.
    if (it == clicks.end() || !enabled) return false;
    // Removes one entry only. Two queued clicks on the same text therefore press two buttons with
    // that text, or one button in two passes.
    clicks.erase(it);
    return true;
}

std::string GUI::TakeTyping(std::string_view current) {
    PassState& s = State();
    // Counts every text field, also when nothing is queued or the GUI is disabled, so a field's
    // index depends only on its place in the call order, starting at 0.
    const int index = s.textFieldIndex++;
    auto it = s.typing.find(index);
    if (it == s.typing.end() || !enabled) return std::string(current);
    // The queued text replaces the field's whole content; it is not appended to the current text.
    std::string typed = std::move(it->second);
    s.typing.erase(it);
    return typed;
}

void GUI::Label(const Rect& position, std::string_view text) { Label(position, text, skin().label); }
void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    // Matrix and nesting are placeholders here; Record fills in the real values.
    Record({GUICommand::Kind::Label, std::string(text), style, position, {}, {}, 0, 0.0f});
}
bool GUI::Button(const Rect& position, std::string_view text) { return Button(position, text, skin().button); }
bool GUI::Button(const Rect& position, std::string_view text, const GUIStyle& style) {
    // Recorded before the click is looked up, so the button appears in the commands whether or not
    // it was pressed.
    Record({GUICommand::Kind::Button, std::string(text), style, position, {}, {}, 0, 0.0f});
    return TakeClick(text);
}
std::string GUI::TextField(const Rect& position, std::string_view text) {
    return TextField(position, text, skin().textField);
}
std::string GUI::TextField(const Rect& position, std::string_view text, const GUIStyle& style) {
    Record({GUICommand::Kind::TextField, std::string(text), style, position, {}, {}, 0, 0.0f});
    return TakeTyping(text);
}
void GUI::Box(const Rect& position, std::string_view text) {
    Record({GUICommand::Kind::Box, std::string(text), skin().box, position, {}, {}, 0, 0.0f});
}

void GUI::RunPass() {
    PassState& s = State();
    s.commands.clear();
    s.nesting = 0;
    s.textFieldIndex = 0;
    // Reset once per pass, not per behaviour: a matrix, color or enabled value that one OnGUI
    // leaves changed still applies to the next.
    matrix = Matrix4x4::identity();
    color = Color::white;
    enabled = true;
    for (GUIBehaviour* b : FindObjectsOfType<GUIBehaviour>()) {
        ObjRef<GUIBehaviour> ref(b);
        if (!ref || !b->isActiveAndEnabled()) continue;
        try {
            b->OnGUI();
        } catch (const std::exception& e) {
            // One failing behaviour doesn't stop the others. Groups it left open stay counted, so
            // later commands are recorded deeper and the check after the loop reports them.
            Log::Error("{0}", e.what());
        }
    }
    if (s.nesting != 0) Log::Error("GUI pass ended with {0} groups left open", s.nesting);
}

int GUI::InstallFrameHook() {
    // The recording stays readable between frames, until the next end-of-frame pass clears it.
    return Engine::AddPhaseHandler(TickPhase::EndOfFrame, [](float) { RunPass(); });
}

const std::vector<GUICommand>& GUI::commands() { return State().commands; }

// Returns the first match in call order, or the first of that kind when no text is given. The
// pointer goes into the command vector, so it must not be kept across another recorded command or
// pass.
const GUICommand* GUI::Find(GUICommand::Kind kind, std::optional<std::string_view> text) {
    for (const GUICommand& c : State().commands)
        if (c.kind == kind && (!text || c.text == *text)) return &c;
    return nullptr;
}

void GUI::QueueClick(std::string_view buttonText) { State().clicks.emplace_back(buttonText); }
// Queuing again for the same index before the field has taken its text overwrites the earlier
// text.
void GUI::QueueTyping(int textFieldIndex, std::string_view text) { State().typing[textFieldIndex] = std::string(text); }

void GUI::ResetForTests() {
    State() = PassState{};
    matrix = Matrix4x4::identity();
    color = Color::white;
    enabled = true;
    // Assigns into the existing skin, so references obtained from skin() stay valid and see the
    // defaults again.
    skin() = GUISkin{};
}

void GUILayout::BeginArea(const Rect& screenRect) { BeginArea(screenRect, GUIStyle::none()); }
void GUILayout::BeginArea(const Rect& screenRect, const GUIStyle& style) {
    // An area carries a rect, unlike the vertical and horizontal groups, which record only their
    // style and options.
    GUI::Record({GUICommand::Kind::BeginArea, {}, style, screenRect, {}, {}, 0, 0.0f});
}
void GUILayout::EndArea() { GUI::Record({GUICommand::Kind::EndArea, {}, GUIStyle::none(), {}, {}, {}, 0, 0.0f}); }
void GUILayout::BeginVertical(const GUILayoutOptions& options) { BeginVertical(GUIStyle::none(), options); }
void GUILayout::BeginVertical(const GUIStyle& style, const GUILayoutOptions& options) {
    GUI::Record({GUICommand::Kind::BeginVertical, {}, style, {}, options, {}, 0, 0.0f});
}
void GUILayout::EndVertical() {
    GUI::Record({GUICommand::Kind::EndVertical, {}, GUIStyle::none(), {}, {}, {}, 0, 0.0f});
}
void GUILayout::BeginHorizontal(const GUILayoutOptions& options) { BeginHorizontal(GUIStyle::none(), options); }
void GUILayout::BeginHorizontal(const GUIStyle& style, const GUILayoutOptions& options) {
    GUI::Record({GUICommand::Kind::BeginHorizontal, {}, style, {}, options, {}, 0, 0.0f});
}
void GUILayout::EndHorizontal() {
    GUI::Record({GUICommand::Kind::EndHorizontal, {}, GUIStyle::none(), {}, {}, {}, 0, 0.0f});
}

void GUILayout::Label(std::string_view text, const GUILayoutOptions& options) { Label(text, GUI::skin().label, options); }
void GUILayout::Label(std::string_view text, const GUIStyle& style, const GUILayoutOptions& options) {
    GUI::Record({GUICommand::Kind::Label, std::string(text), style, {}, options, {}, 0, 0.0f});
}
bool GUILayout::Button(std::string_view text, const GUILayoutOptions& options) {
    return Button(text, GUI::skin().button, options);
}
bool GUILayout::Button(std::string_view text, const GUIStyle& style, const GUILayoutOptions& options) {
    GUI::Record({GUICommand::Kind::Button, std::string(text), style, {}, options, {}, 0, 0.0f});
    // Shares the click queue with GUI::Button, so whichever of the two is called first with this
    // text takes the click.
    return GUI::TakeClick(text);
}
std::string GUILayout::TextField(std::string_view text, const GUILayoutOptions& options) {
    return TextField(text, GUI::skin().textField, options);
}
std::string GUILayout::TextField(std::string_view text, const GUIStyle& style, const GUILayoutOptions& options) {
    GUI::Record({GUICommand::Kind::TextField, std::string(text), style, {}, options, {}, 0, 0.0f});
    // Layout and positioned text fields share one index sequence: a GUI::TextField followed by
    // this one gives indices 0 and 1.
    return GUI::TakeTyping(text);
}
void GUILayout::Space(float pixels) {
    // The size travels in the command's last field, which the other commands leave at 0.
    GUI::Record({GUICommand::Kind::Space, {}, GUIStyle::none(), {}, {}, {}, 0, pixels});
}
void GUILayout::FlexibleSpace() {
    GUI::Record({GUICommand::Kind::FlexibleSpace, {}, GUIStyle::none(), {}, {}, {}, 0, 0.0f});
}

}  // namespace engine
