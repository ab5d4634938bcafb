#include "game/debug/OnScreenDebug.h"

void OnScreenDebug::NewButton(std::string buttonGroup, std::string buttonName, std::function<void()> listener,
                              bool shouldClose) {
    queued.push_back({std::move(buttonGroup), std::move(buttonName), std::move(listener), shouldClose});
}
