/*
 * Turns touches, mouse input and scripted calls into pointer events on objects. Every entry point
 * stores the position in the pointer's state, then goes through Down, Up or MoveHover, which pick
 * the receiving objects and call their handlers through Execute. Handlers may destroy objects or
 * the event system itself, so targets are kept as weak references and looked up again after calls,
 * and `self` is tested before members or a PointerState are touched again. A press records the
 * objects that the later release will use.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Enabled event systems in the order they were enabled; the last live one is current.
std::vector<ObjRef<EventSystem>>& Enabled() {
    static std::vector<ObjRef<EventSystem>> list;
    return list;
}

// Enabled components of an object that take event H, held weakly: a handler may destroy others.
template <class H>
std::vector<ObjRef<Component>> HandlersOn(const Object* o) {
    std::vector<ObjRef<Component>> out;
    // An inactive object yields no handlers, so a search up the parents passes over it.
    if (!o || !o->activeInHierarchy()) return out;
    for (Component* c : o->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) out.emplace_back(c);
    return out;
}

// Finds the nearest object, starting with `o` itself, that has an enabled handler for H.
template <class H>
Object* GetEventHandler(Object* o) {
    for (; o; o = o->parent())
        if (!HandlersOn<H>(o).empty()) return o;
    return nullptr;
}

// Stops when the event system itself is destroyed by a handler.
template <class H, class F>
bool Execute(const ObjRef<EventSystem>& self, Object* o, F call) {
    bool any = false;
    // Runs over a snapshot, so handlers can add or remove components during the loop. Each entry
    // is checked again before its call, because an earlier handler may have destroyed or disabled
    // it.
    for (auto& ref : HandlersOn<H>(o)) {
        if (!self) return any;
        Component* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        call(*dynamic_cast<H*>(c));
        any = true;
    }
    return any;
}

// The object first, then its parents up to the root; empty for null.
std::vector<Object*> Ancestry(Object* o) {
    std::vector<Object*> chain;
    for (; o; o = o->parent()) chain.push_back(o);
    return chain;
}

}  // namespace

EventSystem* EventSystem::current() {
    auto& list = Enabled();
    while (!list.empty() && !list.back()) list.pop_back();
    return list.empty() ? nullptr : list.back().Get();
}

void EventSystem::ResetForTests() { Enabled().clear(); }

void EventSystem::OnEnable() {
    auto& list = Enabled();
    // Removes an earlier entry first, so enabling again moves this system to the end without a
    // duplicate.
    list.erase(std::remove(list.begin(), list.end(), ObjRef<EventSystem>(this)), list.end());
    list.emplace_back(this);
}

void EventSystem::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const ObjRef<EventSystem>& r) { return !r || r.Get() == this; }),
               list.end());
}

bool EventSystem::IsDelivering() const { return isActiveAndEnabled() && current() == this; }

std::string EventSystem::selectedName() const {
    const Object* o = selected.Get();
    return o ? o->name : std::string();
}

void EventSystem::SetSelectedGameObject(Object* object) {
    const ObjRef<EventSystem> self(this);
    Object* old = selected.Get();
    if (old == object) return;
    // Set before the handlers run, so a deselect handler that asks for the selection already sees
    // the new object.
    selected = ObjRef<Object>(object);
    if (old) Execute<IDeselectHandler>(self, old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // A deselect handler may have selected something else; the select event is then skipped for
    // this object.
    if (object && selected.Get() == object)
        Execute<ISelectHandler>(self, object, [](ISelectHandler& h) { h.OnSelect(); });
}

// Copies the weak references into the raw pointers that handlers see, so an object destroyed since
// the last event reads as null. It has to run again after handlers and before the data is handed
// out.
void EventSystem::PointerState::Refresh() {
    data.pointerEnter = enter.Get();
    data.pointerPress = press.Get();
    data.rawPointerPress = rawPress.Get();
    data.pointerClick = click.Get();
}

EventSystem::PointerState& EventSystem::State(int32_t pointerId) {
    // Creates the state on first use. References into a std::map survive insertions, so `s` stays
    // valid when a handler brings in another pointer.
    PointerState& s = pointers[pointerId];
    s.data.pointerId = pointerId;
    s.Refresh();
    return s;
}

const PointerEventData* EventSystem::pointer(int32_t pointerId) const {
    auto it = pointers.find(pointerId);
    if (it == pointers.end()) return nullptr;
    // Only brings the raw pointers up to date; the tracked objects don't change.
    const_cast<PointerState&>(it->second).Refresh();
    return &it->second.data;
}

// Returns false once a handler has destroyed the event system.
bool EventSystem::MoveHover(PointerState& s, Object* target) {
    const ObjRef<EventSystem> self(this);
    s.Refresh();
    Object* old = s.enter.Get();
    if (old == target) return true;
    const std::vector<Object*> oldChain = Ancestry(old);
    const std::vector<Object*> newChain = Ancestry(target);
    auto inChain = [](const std::vector<Object*>& chain, const Object* o) {
        return std::find(chain.begin(), chain.end(), o) != chain.end();
    };
    // Held weakly: a handler may destroy objects further up the chain.
    std::vector<ObjRef<Object>> leaving, entering;
    // Both lists stop at the first shared ancestor, which gets no event. Moving from C under B
    // under A to D under A sends exit to C, then B, and enter to D.
    for (Object* o : oldChain) {
        if (inChain(newChain, o)) break;
        leaving.emplace_back(o);
    }
    for (Object* o : newChain) {
        if (inChain(oldChain, o)) break;
        entering.emplace_back(o);
    }
    // Stored before the handlers run, so a nested call compares against the new target.
    s.enter = ObjRef<Object>(target);
    for (auto& o : leaving) {
        if (!o) continue;
        s.Refresh();
        Execute<IPointerExitHandler>(self, o.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(s.data); });
        // The state `s` lives inside the event system and is gone with it, so callers must not
        // touch it after false.
        if (!self) return false;
    }
    for (auto& o : entering) {
        if (!o) continue;
        s.Refresh();
        Execute<IPointerEnterHandler>(self, o.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(s.data); });
        if (!self) return false;
    }
    s.Refresh();
    return true;
}

// Order matters: hover moves first, then the selection, then the press. Each step can run
// handlers, so `hit` is read again through hitRef, and a destroyed hit turns into null.
bool EventSystem::Down(PointerState& s, Object* hit) {
    const ObjRef<EventSystem> self(this);
    const ObjRef<Object> hitRef(hit);
    s.data.pressPosition = s.data.position;
    s.data.delta = {};
    s.data.eligibleForClick = true;
    s.data.used = false;
    if (!MoveHover(s, hit)) return false;
    hit = hitRef.Get();
    // A press elsewhere drops the selection; a selectable that takes the press selects itself.
    if (GetEventHandler<ISelectHandler>(hit) != selected.Get()) SetSelectedGameObject(nullptr);
    if (!self) return false;
    hit = hitRef.Get();
    Object* handler = GetEventHandler<IPointerDownHandler>(hit);
    s.rawPress = ObjRef<Object>(hit);
    s.click = ObjRef<Object>(GetEventHandler<IPointerClickHandler>(hit));
    // An object that takes clicks but not presses still counts as pressed, so the press is
    // reported as delivered and the release has a target.
    s.press = ObjRef<Object>(handler ? handler : s.click.Get());
    s.Refresh();
    if (handler) Execute<IPointerDownHandler>(self, handler, [&](IPointerDownHandler& h) { h.OnPointerDown(s.data); });
    // Only the press handler can have destroyed the system since the last check, so the press did
    // arrive.
    if (!self) return true;
    s.Refresh();
    return s.data.pointerPress != nullptr || handler != nullptr;
}

// The release goes to the object that took the press, wherever the pointer is now. With
// `allowClick` false the press ends without a click.
bool EventSystem::Up(PointerState& s, Object* hit, bool allowClick) {
    const ObjRef<EventSystem> self(this);
    const ObjRef<Object> hitRef(hit);
    s.Refresh();
    Object* press = s.press.Get();
    const bool delivered = press != nullptr;
    if (press) Execute<IPointerUpHandler>(self, press, [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
    if (!self) return delivered;
    s.Refresh();
    Object* click = s.click.Get();
    // Compares click handlers, not the hit objects: pressing a button's label and releasing over
    // its icon is still a click. The hit is looked up only now, since the release handler may have
    // destroyed it.
    if (allowClick && s.data.eligibleForClick && click && click == GetEventHandler<IPointerClickHandler>(hitRef.Get())) {
        ++s.data.clickCount;
        Execute<IPointerClickHandler>(self, click, [&](IPointerClickHandler& h) { h.OnPointerClick(s.data); });
        if (!self) return delivered;
    }
    s.data.eligibleForClick = false;
    // Cleared after the click, so the release and click handlers can still read the pressed
    // objects.
    s.press.Reset();
    s.rawPress.Reset();
    s.click.Reset();
    // A finger that lifts leaves whatever it was over; the mouse stays where it is.
    if (s.data.pointerId >= 0) MoveHover(s, nullptr);
    // Leaving the hovered objects runs handlers too, so `self` is tested once more.
    if (self) s.Refresh();
    return delivered;
}

bool EventSystem::PointerDown(Object* target, Vector2 position, int32_t pointerId) {
    if (!IsDelivering()) return false;
    PointerState& s = State(pointerId);
    s.data.position = position;
    return Down(s, target);
}

bool EventSystem::PointerUp(Object* target, Vector2 position, int32_t pointerId) {
    if (!IsDelivering()) return false;
    PointerState& s = State(pointerId);
    // Movement since the pointer's last known position: from (10, 10) to (13, 14) gives (3, 4). It
    // must be taken before the position is overwritten.
    s.data.delta = position - s.data.position;
    s.data.position = position;
    return Up(s, target, true);
}

bool EventSystem::Click(Object* target, Vector2 position, int32_t pointerId) {
    const ObjRef<EventSystem> self(this);
    const ObjRef<Object> targetRef(target);
    if (!PointerDown(target, position, pointerId) || !self) return false;
    // If the press destroyed the target, the release lands over nothing and no click follows.
    return PointerUp(targetRef.Get(), position, pointerId);
}

bool EventSystem::PointerEnter(Object* target, Vector2 position, int32_t pointerId) {
    if (!IsDelivering()) return false;
    PointerState& s = State(pointerId);
    s.data.delta = position - s.data.position;
    s.data.position = position;
    MoveHover(s, target);
    return true;
}

// Naming an object other than the hovered one leaves the hover as it is, yet still returns true. A
// null target leaves everything.
bool EventSystem::PointerExit(Object* target, Vector2 position, int32_t pointerId) {
    if (!IsDelivering()) return false;
    PointerState& s = State(pointerId);
    s.data.delta = position - s.data.position;
    s.data.position = position;
    // Leaving `target` puts the pointer over its parent (still inside it).
    if (s.enter.Get() == target || !target) MoveHover(s, target ? target->parent() : nullptr);
    return true;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) const {
    std::vector<RaycastResult> hits;
    for (GraphicRaycaster* raycaster : FindObjectsOfType<GraphicRaycaster>()) {
        if (!raycaster->isActiveAndEnabled()) continue;
        Canvas* canvas = raycaster->GetComponent<Canvas>();
        if (!canvas || !canvas->enabled()) continue;
        Canvas* root = canvas->rootCanvas();
        // Positions the root first, so the rectangles are tested against the current screen size
        // and scale.
        root->PlaceRoot();
        // Lists graphics from the root rather than from this canvas, so the index used as depth is
        // comparable between nested canvases of one root.
        const auto graphics = root->gameObject()->GetComponentsInChildren<Graphic>(false);
        for (size_t i = 0; i < graphics.size(); ++i) {
            Graphic* g = graphics[i];
            // Each raycaster takes only graphics whose nearest canvas is its own, so nested
            // canvases don't report the same graphic twice.
            if (!g->isActiveAndEnabled() || !g->raycastTarget || Canvas::Find(g->gameObject()) != canvas) continue;
            if (!CanvasGroup::BlocksRaycasts(g->gameObject())) continue;
            RectTransform* rt = g->rectTransform();
            if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPosition)) continue;
            hits.push_back({g->gameObject(), g, canvas->EffectiveSortingOrder(), static_cast<int>(i)});
        }
    }
    // Topmost first: a higher sorting order wins, then a greater depth. Order 5 at depth 1 comes
    // before order 0 at depth 9.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    return hits;
}

namespace {
Object* TopHit(const EventSystem& es, Vector2 p) {
    const auto hits = es.RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().gameObject;
}
}  // namespace

// A press over no graphic still counts for hover and selection: it leaves the old objects and
// clears the selection, then returns false.
bool EventSystem::ScreenPointerDown(Vector2 position, int32_t pointerId) {
    if (!IsDelivering()) return false;
    PointerState& s = State(pointerId);
    s.data.position = position;
    return Down(s, TopHit(*this, position));
}

bool EventSystem::ScreenPointerMove(Vector2 position, int32_t pointerId) {
    if (!IsDelivering()) return false;
    PointerState& s = State(pointerId);
    s.data.delta = position - s.data.position;
    s.data.position = position;
    MoveHover(s, TopHit(*this, position));
    return true;
}

bool EventSystem::ScreenPointerUp(Vector2 position, int32_t pointerId) {
    if (!IsDelivering()) return false;
    PointerState& s = State(pointerId);
    s.data.delta = position - s.data.position;
    s.data.position = position;
    return Up(s, TopHit(*this, position), true);
}

// The release looks for the top graphic again. If the press opened something over the point, the
// release lands there and the covered button gets no click.
bool EventSystem::Tap(Vector2 position, int32_t pointerId) {
    const ObjRef<EventSystem> self(this);
    if (!ScreenPointerDown(position, pointerId) || !self) return false;
    return ScreenPointerUp(position, pointerId);
}

void EventSystem::Update() {
    if (!processInput || !IsDelivering()) return;
    const ObjRef<EventSystem> self(this);
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& t : touches) {
        if (!self) return;
        switch (t.phase) {
            case TouchPhase::Began: ScreenPointerDown(t.position, t.fingerId); break;
            case TouchPhase::Moved: ScreenPointerMove(t.position, t.fingerId); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended: ScreenPointerUp(t.position, t.fingerId); break;
            case TouchPhase::Canceled: {
                PointerState& s = State(t.fingerId);
                s.data.position = t.position;
                // A cancelled touch releases the pressed object over nothing, so it gets its up
                // event but no click.
                Up(s, nullptr, false);
                break;
            }
        }
    }
    // The mouse is read only in frames without touches.
    if (!touches.empty() || !self) return;
    const Vector3 m = Input::mousePosition();
    const Vector2 mouse{m.x, m.y};
    // The negative id keeps the mouse apart from fingers, and Up leaves the hover in place for it.
    constexpr int32_t kMouse = -1;
    // A press moves the hover itself, so no separate move is sent in that frame.
    if (Input::GetMouseButtonDown(0)) {
        ScreenPointerDown(mouse, kMouse);
    } else if (!(mouse == lastMouse)) {
        ScreenPointerMove(mouse, kMouse);
    }
    if (!self) return;
    lastMouse = mouse;
    // Tested apart from the press, so a press and release in the same frame are both delivered, in
    // that order.
    if (Input::GetMouseButtonUp(0)) ScreenPointerUp(mouse, kMouse);
}

}  // namespace engine
