#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Runtime/Core/Utilities/Exception.h"

namespace Orvane::Platform::Metagame::Hooks {

// The public methods a hook may name, per class. C++ cannot list a class's methods, so each
// class whose methods serve as hooks registers them once, by name and member pointer:
//   HookMethodRegistry::Register("OnRequestCreate", &GameHooks::OnRequestCreate);
// Parameter types are kept without references and const, so `const T&` counts as T.
class HookMethodRegistry {
public:
    struct Method {
        std::string Name;
        std::vector<std::type_index> Parameters;
    };

    template <class Class, class R, class... Args>
    static void Register(std::string name, R (Class::*)(Args...)) {
        Add(typeid(Class), {std::move(name), {std::type_index(typeid(std::remove_cvref_t<Args>))...}});
    }
    template <class Class, class R, class... Args>
    static void Register(std::string name, R (Class::*)(Args...) const) {
        Add(typeid(Class), {std::move(name), {std::type_index(typeid(std::remove_cvref_t<Args>))...}});
    }

    // The first registered method of that name on exactly that class; none when there is none.
    static const Method* Find(std::type_index type, const std::string& name);

    static void ResetForTests();

private:
    static void Add(std::type_index type, Method method);
};

// `Hook<>` names any registered method of a target object; `Hook<T>` one whose first parameter
// is exactly T. Both validate when made and throw on a mismatch; no hook exists after a failure.
template <class T = void>
class Hook;

// A method of a target object, named for later calls.
template <>
class Hook<void> {
public:
    // Throws std::invalid_argument "Provided hook method doesn't exist" when the target's run-time
    // class has no registered method of that name.
    template <class Target>
    Hook(std::shared_ptr<Target> target, std::string methodName)
        : Hook(std::shared_ptr<void>(target), RunTimeType(target.get()), std::move(methodName)) {}

    virtual ~Hook() = default;

    const std::shared_ptr<void>& Target() const { return target; }
    const std::string& MethodName() const { return methodName; }

protected:
    Hook(std::shared_ptr<void> target, std::type_index targetType, std::string methodName);

    const HookMethodRegistry::Method& FoundMethod() const { return *method; }

    template <class Target>
    static std::type_index RunTimeType(const Target* target) {
        if constexpr (std::is_polymorphic_v<Target>) {
            if (target != nullptr) return typeid(*target);
        }
        return typeid(Target);
    }

private:
    std::shared_ptr<void> target;
    std::string methodName;
    const HookMethodRegistry::Method* method;
};

namespace detail {
[[noreturn]] void ThrowFirstArgument(const std::type_info& expected);
[[noreturn]] void ThrowSingleArgument();
[[noreturn]] void ThrowNoArguments();
}  // namespace detail

template <class T>
class Hook : public Hook<void> {
public:
    template <class Target>
    Hook(std::shared_ptr<Target> target, std::string methodName) : Hook<void>(std::move(target), std::move(methodName)) {
        const auto& parameters = FoundMethod().Parameters;
        if (parameters.empty() || parameters.front() != std::type_index(typeid(T))) detail::ThrowFirstArgument(typeid(T));
    }
};

// A hook whose method takes exactly one parameter, a T.
template <class T>
class SingleArgHook : public Hook<T> {
public:
    template <class Target>
    SingleArgHook(std::shared_ptr<Target> target, std::string methodName)
        : Hook<T>(std::move(target), std::move(methodName)) {
        if (this->FoundMethod().Parameters.size() != 1) detail::ThrowSingleArgument();
    }
};

// A hook whose method takes no parameters.
class NoArgsHook : public Hook<> {
public:
    template <class Target>
    NoArgsHook(std::shared_ptr<Target> target, std::string methodName)
        : Hook<>(std::move(target), std::move(methodName)) {
        if (!FoundMethod().Parameters.empty()) detail::ThrowNoArguments();
    }
};

}  // namespace Orvane::Platform::Metagame::Hooks
