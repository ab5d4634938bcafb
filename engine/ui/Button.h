#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A selectable that raises `onClick` when tapped while interactable.
class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
