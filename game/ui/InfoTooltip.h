#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/ui/EventHandlers.h"

// A tap-for-info trigger: a tap opens the application's tooltip bubble beside it with its text,
// unless a tooltip already shows or another one opens in this frame.
class InfoTooltip : public engine::Cloneable<InfoTooltip>, public engine::IPointerClickHandler {
public:
    enum class ToolTipPos : int32_t { Above = 0, Below = 1, Left = 2, Right = 3 };
    enum class ToolTipWidthSize : int32_t { Small = 0, Large = 1 };

    std::string TextToDisplay;
    ToolTipPos Position = ToolTipPos::Above;
    engine::Vector2 AdditonalOffset;
    ToolTipWidthSize WidthSize = ToolTipWidthSize::Small;

    void OnPointerClick(engine::PointerEventData& data) override;
    void SpawnInfoTooltip();

    static void ResetForTests() { bSpawningThisFrame = false; }

protected:
    // The frame's input is over by then: the tooltip now holds the screen.
    void LateUpdate() override;

private:
    // A tooltip was spawned and the end of its frame has not come yet.
    bool bWaitTillEndOfFrame = false;
    static inline bool bSpawningThisFrame = false;
};

// The same trigger for objects that have no button of their own.
class InfoTooltipNoButton : public engine::Cloneable<InfoTooltipNoButton, InfoTooltip> {};
