/*
 * Completes an objective with no timeline events at once; otherwise shows the completion message
 * and lets the timeline finish it.
 */
#include "game/mission/DestObjective.h"

bool DestObjective::NodeOpened() {
    if (Events.Events.empty()) return true;
    ShowCompleteMessage();
    StartEvents();
    return false;
}
