#pragma once

#include <any>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/async/Cancellation.h"
#include "engine/async/Routine.h"
#include "engine/async/Routines.h"
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/events/Event.h"

namespace KMR {

// A routine run by an owner component whose result is the first value of type T it yields.
// Everything else it yields passes to the frame loop. It finishes exactly once: with a value,
// without one, by failure (kept and rethrown by Value) or cancelled.
template <class T>
class RoutineHandle {
public:
    RoutineHandle(engine::Component& owner, engine::Routine wrapped) : state(std::make_shared<State>()) {
        state->_owner = &owner;
        state->_wrapped = std::move(wrapped);
        // The first step runs here, inside the constructor.
        state->_internalRoutine = engine::StartRoutine(owner, Wrapper(state));
    }

    // Raised once when the routine finishes; its subscribers are dropped afterwards.
    engine::Event<>& Finished() { return state->Finished; }

    const T& Value() const {
        if (state->_exception) std::rethrow_exception(state->_exception);
        if (!state->_hasValue) throw std::logic_error("The routine has not yielded a value");
        return state->_value;
    }
    bool HasValue() const { return state->_hasValue; }
    bool IsCancelled() const {
        if (!state->_exception) return false;
        try {
            std::rethrow_exception(state->_exception);
        } catch (const engine::OperationCanceled&) {
            return true;
        } catch (...) {
            return false;
        }
    }
    bool IsFinished() const { return state->finished; }
    engine::RoutineId InternalRoutine() const { return state->_internalRoutine; }

    void Cancel() {
        if (state->finished) return;
        engine::StopRoutine(state->_internalRoutine);
        state->_exception = std::make_exception_ptr(engine::OperationCanceled());
        Finish(*state);
    }

    explicit operator engine::RoutineId() const { return InternalRoutine(); }
    explicit operator T() const { return Value(); }

private:
    struct State {
        engine::Event<> Finished;
        bool _hasValue = false;
        T _value{};
        std::exception_ptr _exception;
        engine::ObjRef<engine::Component> _owner;
        engine::Routine _wrapped;
        engine::RoutineId _internalRoutine;
        bool finished = false;
    };

    static void Finish(State& s) {
        if (s.finished) return;
        s.finished = true;
        s._wrapped = engine::Routine();
        if (s.Finished.Count() > 0) s.Finished.Raise();
        s._owner.Reset();
        s.Finished.Clear();
    }

    static engine::Routine Wrapper(std::shared_ptr<State> s) {
        while (true) {
            bool more = false;
            try {
                more = s->_wrapped.MoveNext();
            } catch (...) {
                s->_exception = std::current_exception();
                break;
            }
            if (!more) break;
            engine::Yield current = s->_wrapped.Current();
            if (current.kind == engine::Yield::Kind::Value) {
                if (const T* value = std::any_cast<T>(&current.value)) {
                    s->_value = *value;
                    s->_hasValue = true;
                    break;
                }
            }
            co_yield std::move(current);
        }
        Finish(*s);
    }

    std::shared_ptr<State> state;
};

// Starts a routine on an owner and returns its handle.
struct RoutineExtensions {
    template <class T>
    static RoutineHandle<T> StartRoutine(engine::Component& owner, engine::Routine routine) {
        return RoutineHandle<T>(owner, std::move(routine));
    }
};

}  // namespace KMR
