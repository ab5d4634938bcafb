#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/CloneMap.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* value) {
    if (ToggleGroup* old = toggleGroup.Get()) old->Unregister(this);
    toggleGroup = ObjRef<ToggleGroup>(value);
    if (value) {
        value->Register(this);
        if (on)
            for (auto& other : value->members)
                if (other && other.Get() != this && other->on) other->Set(false, true);
    }
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(graphic);
    ToggleGroup* g = map.Resolve(toggleGroup.Get());
    toggleGroup.Reset();
    if (g) {
        toggleGroup = ObjRef<ToggleGroup>(g);
        g->Register(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::Set(bool value, bool notify) {
    if (on == value) return;
    ToggleGroup* g = toggleGroup.Get();
    if (g && !value && on && !g->allowSwitchOff) {
        // The last toggle on in a group that needs one stays on.
        bool otherOn = false;
        for (auto& other : g->members)
            if (other && other.Get() != this && other->on) otherOn = true;
        if (!otherOn) return;
    }
    on = value;
    if (g && value)
        for (auto& other : std::vector<ObjRef<Toggle>>(g->members))
            if (other && other.Get() != this && other->on) other->Set(false, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(on ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!on);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& t : members)
        if (t && t->isOn()) out.push_back(t.Get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool keep = allowSwitchOff;
    allowSwitchOff = true;
    for (auto& t : std::vector<ObjRef<Toggle>>(members))
        if (t) t->Set(false, sendCallback);
    allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(members.begin(), members.end(), ObjRef<Toggle>(t)) == members.end()) members.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    members.erase(std::remove_if(members.begin(), members.end(),
                                 [t](const ObjRef<Toggle>& m) { return !m || m.Get() == t; }),
                  members.end());
}

}  // namespace engine
