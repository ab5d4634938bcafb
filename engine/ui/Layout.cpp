/*
 * Appends layout rebuild requests, with the element's name and the current frame, to one log
 * shared by all callers.
 */
#include "engine/ui/Layout.h"

#include "engine/loop/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<LayoutRebuilder::Request>& Log() {
    // Built on first use, so it is ready however early a request comes.
    static std::vector<LayoutRebuilder::Request> log;
    return log;
}
void Record(RectTransform* rect, bool immediate) {
    // A null rectangle leaves no entry.
    if (!rect) return;
    Log().push_back({rect->name(), immediate, Time::frameCount});
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) { Record(rect, true); }
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) { Record(rect, false); }
const std::vector<LayoutRebuilder::Request>& LayoutRebuilder::requests() { return Log(); }
void LayoutRebuilder::ResetForTests() { Log().clear(); }

}  // namespace engine
