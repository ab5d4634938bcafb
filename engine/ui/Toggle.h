#pragma once

#include <vector>

#include "engine/core/ObjRef.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

// An on/off switch. `onValueChanged` fires whenever the value changes, whether a tap or code
// changed it; `SetIsOnWithoutNotify` changes it silently. In a group, turning one on turns the
// others off, and the last one on can only be turned off when the group allows it.
class Toggle final : public Cloneable<Toggle, Selectable>, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;
    // Shown while on (faded in and out).
    ObjRef<Graphic> graphic;

    bool isOn() const { return on; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return toggleGroup.Get(); }
    void SetGroup(ToggleGroup* value);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDestroy() override { SetGroup(nullptr); }
    void RemapReferences(const CloneMap& map) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool on = false;
    ObjRef<ToggleGroup> toggleGroup;
};

class ToggleGroup final : public Cloneable<ToggleGroup> {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    const std::vector<ObjRef<Toggle>>& toggles() const { return members; }

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    // A copied group starts without members; copied toggles join it through their remap.
    std::vector<ObjRef<Toggle>> members;

public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other) : Cloneable<ToggleGroup>(other), allowSwitchOff(other.allowSwitchOff) {}
};

}  // namespace engine
