/*
 * Checks when the engine calls component hooks and how objects are created, switched off, copied
 * and destroyed. Recorder components append their hook calls to a trace shared through a global
 * pointer; a test performs an action or a tick, then takes the trace and compares it with the
 * exact expected order. Adding a component to an active object wakes it at once, while Start waits
 * for the next tick's start pass. Destroy is deferred to the end of a tick, and DestroyImmediate
 * acts inside the call. The last test compares the engine's internal per-frame lists with a fresh
 * scan of its registry.
 */
#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/MainThread.h"
#include "engine/core/World.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Engine;
using engine::Object;
using engine::ObjRef;
using engine::TickPhase;

// Set while a Lifecycle test runs and null otherwise; hooks that run without it record nothing.
std::vector<std::string>* gTrace = nullptr;

// Records every hook as "<tag>.<hook>".
class Recorder : public engine::Cloneable<Recorder> {
public:
    explicit Recorder(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
    Recorder* peer = nullptr;  // a reference that Instantiate remaps

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus(1)" : "Focus(0)"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause(1)" : "Pause(0)"); }
    void OnApplicationQuit() override { Note("Quit"); }
    // Called on copies: a pointer to something inside the copied hierarchy is replaced by its
    // counterpart in the copy.
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(peer); }

private:
    void Note(const char* hook) {
        if (gTrace) gTrace->push_back(tag + "." + hook);
    }
};

class Lifecycle : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        gTrace = &trace;
    }
    void TearDown() override {
        // The base teardown comes first, while the trace is still connected, so hooks it sets off
        // write to a vector that still exists.
        EngineFixture::TearDown();
        gTrace = nullptr;
    }
    // Returns the trace and leaves it empty, so a check sees what happened since the previous
    // call. Calling it without using the result discards setup noise.
    std::vector<std::string> Take() { return std::exchange(trace, {}); }
    std::vector<std::string> trace;
};

TEST_F(Lifecycle, TickRunsHooksInTheFrameOrder) {
    Object* o = Object::Create("o");
    o->AddComponent<Recorder>("a");
    o->AddComponent<Recorder>("b");
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

    // Posted work runs between the start pass and Update. It runs once, so it is missing from the
    // second tick, while phase handlers stay.
    engine::MainThread::Post([this] { trace.push_back("queue"); });
    Engine::AddPhaseHandler(TickPhase::EndOfFrame, [this](float) { trace.push_back("endOfFrame"); });
    Engine::AddPhaseHandler(TickPhase::Routines, [this](float) { trace.push_back("routines"); });
    Engine::Tick(0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "b.Start", "queue", "a.Update", "b.Update", "routines",
                                                "a.LateUpdate", "b.LateUpdate", "endOfFrame"}));
    Engine::Tick(0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "b.Update", "routines", "a.LateUpdate", "b.LateUpdate",
                                                "endOfFrame"}));
    engine::DestroyImmediate(o);
    // All components are disabled before the first one is told of its destruction.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
}

TEST_F(Lifecycle, DisabledComponentSkipsOnlyItsOwnUpdate) {
    Object* o = Object::Create("o");
    auto* a = o->AddComponent<Recorder>("a");
    o->AddComponent<Recorder>("b");
    // Disabled before its first tick, so Start is withheld along with the updates. The Take below
    // drops the wake-up entries.
    a->SetEnabled(false);
    Take();
    Engine::Tick(0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.Start", "b.Update", "b.LateUpdate"}));
    // OnEnable runs inside this call; Start waits for the next tick.
    a->SetEnabled(true);
    Engine::Tick(0.1f);
    // Start still comes before its first update.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "b.Update", "a.LateUpdate",
                                                "b.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentCreatedDuringAFrameStartsAtTheNextTick) {
    Object* o = Object::Create("o");
    // The Routines phase comes after the start pass. The new component is awoken and enabled at
    // once, but gets no LateUpdate in this frame because it has not started.
    Engine::AddPhaseHandler(TickPhase::Routines, [o](float) {
        if (engine::Time::frameCount == 1) o->AddComponent<Recorder>("late");
    });
    Engine::Tick(0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    Engine::Tick(0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(Lifecycle, SetActiveDrivesHierarchyState) {
    Object* parent = Object::Create("parent");
    Object* child = Object::Create("child", parent->transform());
    child->AddComponent<Recorder>("c");
    Take();

    // The child keeps its own active flag and becomes inactive through its parent, which is what
    // disables its component.
    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(Take(), std::vector<std::string>{"c.OnDisable"});
    Engine::Tick(0.1f);
    EXPECT_TRUE(Take().empty());

    // The child is already inactive through its parent, so clearing its own flag calls no hook. It
    // also keeps the child off when the parent comes back.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(Take().empty());
    child->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(Take(), std::vector<std::string>{"c.OnEnable"});

    // A component on an inactive object wakes only when the object becomes active.
    Object* sleeper = Object::Create("sleeper");
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>("s");
    EXPECT_TRUE(Take().empty());
    sleeper->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
}

TEST_F(Lifecycle, RefTurnsFalseAfterImmediateAndEndOfFrameDestroy) {
    Object* now = Object::Create("now");
    auto* comp = now->AddComponent<Recorder>("n");
    ObjRef<Object> nowRef(now);
    ObjRef<Recorder> compRef(comp);
    engine::DestroyImmediate(now);
    EXPECT_FALSE(nowRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(compRef.Get(), nullptr);
    EXPECT_TRUE(compRef == nullptr);
    EXPECT_TRUE(compRef == ObjRef<Recorder>());  // destroyed counts as absent
    // Access through a dead reference throws instead of touching freed memory.
    EXPECT_THROW(compRef->tag, engine::MissingReferenceError);

    Object* later = Object::Create("later");
    later->AddComponent<Recorder>("l");
    ObjRef<Object> laterRef(later);
    Take();
    // Destroyed in the middle of a frame, the object still gets LateUpdate and is alive for the
    // EndOfFrame handlers; OnDisable and OnDestroy follow after them.
    Engine::AddPhaseHandler(TickPhase::Routines, [&](float) {
        engine::Destroy(later);
        trace.push_back(laterRef ? "alive after Destroy" : "gone");
    });
    Engine::AddPhaseHandler(TickPhase::EndOfFrame, [&](float) { trace.push_back(laterRef ? "alive" : "gone"); });
    Engine::Tick(0.1f);
    EXPECT_FALSE(laterRef);
    EXPECT_EQ(Take(), (std::vector<std::string>{"l.Start", "l.Update", "alive after Destroy", "l.LateUpdate", "alive",
                                                "l.OnDisable", "l.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyBetweenTicksWaitsForTheEndOfTheNextTick) {
    Object* parent = Object::Create("parent");
    Object* child = Object::Create("child", parent->transform());
    child->AddComponent<Recorder>("c");
    ObjRef<Object> childRef(child);
    engine::Destroy(parent);
    engine::Destroy(parent);  // a second call changes nothing
    EXPECT_TRUE(childRef);
    EXPECT_TRUE(parent->IsDestroyPending());
    Take();
    Engine::Tick(0.1f);
    EXPECT_FALSE(childRef);
    // The child goes with its parent. Being marked for destruction does not hold back its first
    // Start or the updates of that last tick.
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Start", "c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_TRUE(engine::SceneManager::GetActiveScene().GetRootGameObjects().empty());
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
    Object* o = Object::Create("o");
    auto* a = o->AddComponent<Recorder>("a");
    ObjRef<Recorder> ref(a);
    engine::Destroy(a);
    EXPECT_TRUE(ref);
    Engine::Tick(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(o->components().size(), 1u);  // the transform stays

    LogCapture log;
    // An object cannot lose its transform: the request logs an error and changes nothing.
    engine::DestroyImmediate(o->transform());
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(o->transform(), nullptr);
}

TEST_F(Lifecycle, DestroyFromInsideAHookIsSafe) {
    // One component destroys the object of the next one in registration order, at once.
    struct Killer : engine::Component {
        ObjRef<Object> victim;
        void Update() override {
            // The reference turns false once the victim is gone, so the second tick does not
            // destroy it again.
            if (victim) engine::DestroyImmediate(victim.Get());
        }
    };
    Object* a = Object::Create("a");
    Object* b = Object::Create("b");
    a->AddComponent<Killer>()->victim = b;
    b->AddComponent<Recorder>("b");
    Take();
    Engine::Tick(0.1f);
    // The start pass had already reached b. Its Update is then skipped, because the object died
    // earlier in the same pass.
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.Start", "b.OnDisable", "b.OnDestroy"}));
    Engine::Tick(0.1f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, HookExceptionIsLoggedAndTheFrameGoesOn) {
    struct Thrower : engine::Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    LogCapture log;
    Object* o = Object::Create("o");
    o->AddComponent<Thrower>();
    o->AddComponent<Recorder>("r");
    Take();
    Engine::Tick(0.1f);
    // The message names the hook and the object. The component behind the failing one still gets
    // its Update.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Exception in Update of o: boom"});
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(Lifecycle, InstantiateCopiesTheHierarchyWithNewIds) {
    Object* tmpl = Object::CreateTemplate("enemy");
    auto* root = tmpl->AddComponent<Recorder>("root");
    Object* child = Object::Create("visual", tmpl->transform());
    child->transform()->localPosition = {0, 1, 0};
    auto* inner = child->AddComponent<Recorder>("inner");
    // A link from the root to a component of its child, used below to see whether the copy points
    // into itself or back at the template.
    root->peer = inner;
    Object* hidden = Object::Create("hidden", tmpl->transform());
    hidden->SetActive(false);
    EXPECT_TRUE(Take().empty());  // templates receive no hooks
    EXPECT_FALSE(tmpl->activeInHierarchy());

    Object* holder = Object::Create("holder");
    holder->transform()->localPosition = {5, 0, 0};
    Object* copy = engine::Instantiate(*tmpl, holder->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "enemy(Clone)");
    EXPECT_EQ(copy->parent(), holder);
    ASSERT_EQ(copy->children().size(), 2u);
    Object* copyChild = copy->children()[0];
    EXPECT_EQ(copyChild->name, "visual");
    EXPECT_FALSE(copy->children()[1]->activeSelf());
    // World position adds up the chain: (5, 0, 0) from the holder and (0, 1, 0) from the child
    // give x 5 and y 1.
    EXPECT_NEAR(copyChild->transform()->position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(copyChild->transform()->position().y, 1.0f, 1e-5f);

    auto* copyRoot = copy->GetComponent<Recorder>();
    auto* copyInner = copyChild->GetComponent<Recorder>();
    ASSERT_NE(copyRoot, nullptr);
    ASSERT_NE(copyInner, nullptr);
    EXPECT_EQ(copyRoot->peer, copyInner);  // remapped into the copy
    EXPECT_EQ(root->peer, inner);

    std::vector<int32_t> ids = {tmpl->GetInstanceID(), root->GetInstanceID(), child->GetInstanceID(),
                                inner->GetInstanceID(), copy->GetInstanceID(), copyRoot->GetInstanceID(),
                                copyChild->GetInstanceID(), copyInner->GetInstanceID(),
                                copy->transform()->GetInstanceID(), tmpl->transform()->GetInstanceID()};
    // After sorting, equal ids would be neighbours, so finding no equal pair means that all are
    // distinct. The smallest being above 0 covers the rest.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_GT(ids.front(), 0);
    // Hooks run once the whole copy is in place, parents first.
    EXPECT_EQ(Take(), (std::vector<std::string>{"root.Awake", "root.OnEnable", "inner.Awake", "inner.OnEnable"}));

    // Copying a component returns the matching component of the new copy.
    Recorder* second = engine::Instantiate(*inner);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, copyInner);
    EXPECT_EQ(second->gameObject()->name, "visual(Clone)");
}

TEST_F(Lifecycle, ComponentWithoutCopyHookIsSkippedWithAWarning) {
    struct Plain : engine::Component {};
    LogCapture log;
    Object* o = Object::Create("o");
    o->AddComponent<Plain>();
    Object* copy = engine::Instantiate(*o);
    // The object is copied all the same; the component that cannot be cloned is left out.
    EXPECT_EQ(copy->GetComponent<Plain>(), nullptr);
    EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(Lifecycle, ApplicationEventsReachKeptObjects) {
    Object* kept = Object::Create("kept");
    kept->AddComponent<Recorder>("kept");
    engine::DontDestroyOnLoad(kept);
    Object* off = Object::Create("off");
    // Disabled components get no focus, pause or quit events, so "off" is missing from the first
    // trace.
    off->AddComponent<Recorder>("off")->SetEnabled(false);
    Take();
    Engine::SetFocus(false);
    Engine::SetPause(true);
    // Quit tells the components and records the request; destruction waits for Shutdown.
    Engine::Quit();
    EXPECT_EQ(Take(), (std::vector<std::string>{"kept.Focus(0)", "kept.Pause(1)", "kept.Quit"}));
    EXPECT_TRUE(Engine::QuitRequested());
    // Ordinary objects go before kept ones. "off" gets no OnDisable because it was already
    // disabled.
    Engine::Shutdown();
    // A disabled component was still awoken, so it is told of its destruction.
    EXPECT_EQ(Take(), (std::vector<std::string>{"off.OnDestroy", "kept.OnDisable", "kept.OnDestroy"}));
}

TEST_F(Lifecycle, FindObjectOfTypeSkipsTemplatesAndInactiveObjects) {
    Object::CreateTemplate("t")->AddComponent<Recorder>("t");
    Object* inactive = Object::Create("i");
    inactive->SetActive(false);
    inactive->AddComponent<Recorder>("i");
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
    // Passing true adds the inactive component but not the template's, so the count is 1 and not
    // 2.
    EXPECT_EQ(engine::FindObjectsOfType<Recorder>(true).size(), 1u);
    auto* live = Object::Create("live")->AddComponent<Recorder>("live");
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), live);
    EXPECT_EQ(Object::Find("live"), live->gameObject());
    EXPECT_EQ(Object::Find("i"), nullptr);
}

// Gives components without a tag a way to write to the same trace, and does nothing when no trace
// is connected.
void Trace(const char* entry) {
    if (gTrace) gTrace->push_back(entry);
}

struct UpdateOnly : engine::Component {
    void Update() override { Trace("u.Update"); }
};
// Overrides nothing itself, so it gets its Update only if hook detection also sees inherited
// overrides.
struct InheritsUpdate : UpdateOnly {};
struct LateOnly : engine::Component {
    void LateUpdate() override { Trace("l.LateUpdate"); }
};
// OnEnable is not a per-frame hook, so this class belongs in none of the per-frame lists.
struct NoFrameHooks : engine::Component {
    void OnEnable() override { Trace("n.OnEnable"); }
};

TEST_F(Lifecycle, InheritedHooksRunAndOnlyStartedComponentsGetThem) {
    Object* o = Object::Create("o");
    o->AddComponent<NoFrameHooks>();
    o->AddComponent<InheritsUpdate>();
    auto* late = o->AddComponent<LateOnly>();
    late->SetEnabled(false);
    Take();
    // Enabled after the start pass, so not started: no LateUpdate until the next tick.
    Engine::AddPhaseHandler(TickPhase::Routines, [late](float) { late->SetEnabled(true); });
    Engine::Tick(0.1f);
    EXPECT_EQ(Take(), std::vector<std::string>{"u.Update"});
    Engine::Tick(0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"u.Update", "l.LateUpdate"}));
}

// The lists the per-frame passes walk are the registry filtered by each class's hooks, in
// registration order, through registrations, destroys and the compaction at the end of a tick.
TEST_F(Lifecycle, PassListsMatchAFilterOfTheRegistry) {
    using engine::detail::Lifecycle;
    // Rebuilds the three lists from the registry in index order and compares them with the ones
    // the world maintains.
    const auto expectListsMatch = [] {
        const engine::detail::World& w = engine::detail::TheWorld();
        std::vector<size_t> unstarted, updaters, lateUpdaters;
        for (size_t i = 0; i < w.registry.size(); ++i) {
            engine::Component* c = w.registry[i];
            // A destroyed component leaves a null slot until the registry is compacted, so the
            // indices of the others stay valid.
            if (!c) continue;
            const unsigned hooks = Lifecycle::FrameHooks(c);
            // Components without frame hooks have nothing to wait for and are left out. The two
            // checks below are independent, since a class such as Recorder belongs in both update
            // lists.
            if (hooks != 0 && !Lifecycle::Started(c)) unstarted.push_back(i);
            if (hooks & engine::detail::kUpdateHook) updaters.push_back(i);
            if (hooks & engine::detail::kLateUpdateHook) lateUpdaters.push_back(i);
        }
        // The maintained lists may still hold indices of destroyed components. They are dropped
        // from a copy, so the world's own lists stay untouched.
        const auto live = [&w](std::vector<size_t> list) {
            std::erase_if(list, [&w](size_t i) { return !w.registry[i]; });
            return list;
        };
        EXPECT_EQ(live(w.toStart), unstarted);
        EXPECT_EQ(live(w.updaters), updaters);
        EXPECT_EQ(live(w.lateUpdaters), lateUpdaters);
    };
    Object* tmpl = Object::CreateTemplate("t");
    tmpl->AddComponent<InheritsUpdate>();
    tmpl->AddComponent<NoFrameHooks>();
    std::vector<Object*> objects;
    for (int i = 0; i < 6; ++i) {
        // Odd passes clone the template, which brings an inherited Update and a class without
        // frame hooks; even ones start empty. Passes 0 and 3 also get a Recorder, so the lists
        // differ in content.
        Object* o = i % 2 ? engine::Instantiate(*tmpl) : Object::Create("o");
        o->AddComponent<LateOnly>();
        if (i % 3 == 0) o->AddComponent<Recorder>("r");
        objects.push_back(o);
    }
    expectListsMatch();
    Engine::Tick(0.1f);
    expectListsMatch();
    // The cases are mixed on purpose: an object gone at once, a component that goes at the end of
    // the tick, an inactive object that stays registered, and a component added during a tick.
    engine::DestroyImmediate(objects[1]);
    engine::Destroy(objects[2]->GetComponent<LateOnly>());
    objects[4]->SetActive(false);
    Engine::AddPhaseHandler(TickPhase::Routines, [o = objects[5]](float) { o->AddComponent<UpdateOnly>(); });
    // Compared before the tick too, while the slots of the destroyed object may still be empty.
    expectListsMatch();
    Engine::Tick(0.1f);
    expectListsMatch();
    // The handler stays installed and adds another component in this tick, so the lists are
    // checked again after further growth.
    Engine::Tick(0.1f);
    expectListsMatch();
}

}  // namespace
