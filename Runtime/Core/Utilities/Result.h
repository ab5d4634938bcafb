/*
 * Carries the outcome of an operation as a value instead of a throw. The state field alone decides
 * which callback runs, and the exception and value are just stored beside it. Callers either test
 * IsSuccessful and read the matching accessor, or hand callbacks to Match, IfSuccess or IfError,
 * which run them before returning.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "Runtime/Core/Utilities/Exception.h"
#include "Runtime/Core/Utilities/TextForm.h"
#include "engine/text/Format.h"

namespace Orvane::Platform {

enum class OperationResult : std::uint8_t { Success = 0, Error = 1 };

// The outcome of a platform operation: a success (with a value for `Result<T>`) or a failure
// holding its exception. Immutable; made only through `Success` and `Error`. `Result<>` (that is,
// `Result<void>`) carries no value.
template <class T = void>
class Result;

namespace detail {
ExceptionPtr UnknownResultState(OperationResult state);
}

template <>
class Result<void> {
public:
    // The default value is a success without exception.
    Result() = default;
    // The state becomes Error even when the pointer is null, so a failure may carry no exception
    // and callbacks must allow for that.
    explicit Result(ExceptionPtr exception) : exceptionValue(std::move(exception)), state(OperationResult::Error) {}

    static Result Success() { return Result(); }
    static Result Error(ExceptionPtr exception) { return Result(std::move(exception)); }

    bool IsSuccessful() const { return state == OperationResult::Success; }
    const ExceptionPtr& Exception() const { return exceptionValue; }
    [[deprecated("Please use Result.Exception instead.")]] const ExceptionPtr& exception() const {
        return exceptionValue;
    }

    // Both callbacks should be set: calling an empty std::function throws std::bad_function_call.
    void Match(const std::function<void()>& onSuccess,
               const std::function<void(const ExceptionPtr&)>& onFailure) const {
        switch (state) {
            case OperationResult::Success: onSuccess(); break;
            case OperationResult::Error: onFailure(exceptionValue); break;
            // A state outside the enumeration counts as a failure here, whereas IfSuccess and
            // IfError then call nothing.
            default: onFailure(detail::UnknownResultState(state)); break;
        }
    }
    void IfSuccess(const std::function<void()>& onSuccess) const {
        if (state == OperationResult::Success) onSuccess();
    }
    void IfError(const std::function<void(const ExceptionPtr&)>& onError) const {
        if (state == OperationResult::Error) onError(exceptionValue);
    }

    std::string ToString() const {
        // TextForm prints a null pointer as "null" and otherwise uses the exception's own virtual
        // ToString.
        return engine::Format("Result: IsSuccessful={0} ", IsSuccessful()) + "Exception=" + TextForm(exceptionValue);
    }

    // Exceptions are compared by pointer, not by content: two failures made from separate
    // exceptions with the same message are unequal, while copies of one result are equal.
    friend bool operator==(const Result& a, const Result& b) {
        return a.state == b.state && a.exceptionValue == b.exceptionValue;
    }

private:
    ExceptionPtr exceptionValue;
    OperationResult state = OperationResult::Success;
};

template <class T>
class Result {
public:
    // The default value is a success holding the default of T.
    Result() = default;

    static Result Success(T value) { return Result(std::move(value)); }
    static Result Error(ExceptionPtr exception) { return Result(ErrorTag{}, std::move(exception)); }

    bool IsSuccessful() const { return state == OperationResult::Success; }
    // After a failure this is the default of T, for example 0 for an int, so check IsSuccessful
    // first.
    const T& Value() const { return valueHeld; }
    const ExceptionPtr& Exception() const { return exceptionValue; }
    [[deprecated("Please use Result.Value instead.")]] const T& value() const { return valueHeld; }
    [[deprecated("Please use Result.Exception instead.")]] const ExceptionPtr& exception() const {
        return exceptionValue;
    }

    void Match(const std::function<void(const T&)>& onSuccess,
               const std::function<void(const ExceptionPtr&)>& onFailure) const {
        switch (state) {
            case OperationResult::Success: onSuccess(valueHeld); break;
            case OperationResult::Error: onFailure(exceptionValue); break;
            default: onFailure(detail::UnknownResultState(state)); break;
        }
    }
    void IfSuccess(const std::function<void(const T&)>& onSuccess) const {
        if (state == OperationResult::Success) onSuccess(valueHeld);
    }
    void IfError(const std::function<void(const ExceptionPtr&)>& onError) const {
        if (state == OperationResult::Error) onError(exceptionValue);
    }

    std::string ToString() const {
        return engine::Format("Result: IsSuccessful={0}, ", IsSuccessful()) + "Exception={ " +
               TextForm(exceptionValue) + " }, Value={ " + TextForm(valueHeld) + " }";
    }

    // The constraint applies to this operator only, so a T without equality can still be held in a
    // result.
    friend bool operator==(const Result& a, const Result& b)
        requires std::equality_comparable<T>
    {
        return a.state == b.state && a.exceptionValue == b.exceptionValue && a.valueHeld == b.valueHeld;
    }

private:
    // Keeps the two private constructors apart when T is itself ExceptionPtr; without the tag both
    // would take the same single parameter.
    struct ErrorTag {};
    explicit Result(T value) : valueHeld(std::move(value)) {}
    Result(ErrorTag, ExceptionPtr exception)
        : valueHeld(), exceptionValue(std::move(exception)), state(OperationResult::Error) {}

    // A failure fills this too, so T must be default-constructible even if it is only ever used
    // for errors.
    T valueHeld{};
    ExceptionPtr exceptionValue;
    OperationResult state = OperationResult::Success;
};

}  // namespace Orvane::Platform
