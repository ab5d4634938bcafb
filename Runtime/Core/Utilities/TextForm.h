#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "Runtime/Core/Utilities/Exception.h"
#include "engine/text/Format.h"

namespace Orvane::Platform {

// The text form of a value as the SDK prints it in results and errors: texts as they are,
// "True"/"False", numbers in invariant form, "null" for a missing reference, a value's own
// `ToString()` when it has one, and otherwise the qualified name of its type.
template <class T>
std::string TextForm(const T& value);

namespace detail {

template <class T>
concept HasToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <class T>
struct IsSmartPointer : std::false_type {};
template <class U>
struct IsSmartPointer<std::shared_ptr<U>> : std::true_type {};
template <class U, class D>
struct IsSmartPointer<std::unique_ptr<U, D>> : std::true_type {};

}  // namespace detail

template <class T>
std::string TextForm(const T& value) {
    if constexpr (std::is_same_v<T, std::nullptr_t>) {
        return "null";
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_pointer_v<T>) {
        if (value == nullptr) return "null";
        if constexpr (std::is_convertible_v<T, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            return TextForm(*value);
        }
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return engine::ToText(value);
    } else if constexpr (std::is_enum_v<T>) {
        return engine::ToText(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (detail::IsOptional<T>::value) {
        return value.has_value() ? TextForm(*value) : std::string("null");
    } else if constexpr (detail::IsSmartPointer<T>::value) {
        return value ? TextForm(*value) : std::string("null");
    } else if constexpr (detail::HasToString<T>) {
        return value.ToString();
    } else {
        return DemangledTypeName(typeid(T));
    }
}

}  // namespace Orvane::Platform
