#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

namespace Orvane::Platform {

// The platform's base exception: a message, an optional inner exception and a text form. Results
// and failure callbacks carry these as shared, immutable objects (`ExceptionPtr`); only
// programming mistakes are thrown.
class Exception : public std::exception {
public:
    explicit Exception(std::string message = {}, std::shared_ptr<const Exception> inner = nullptr);
    ~Exception() override = default;

    const std::string& Message() const { return message; }
    const std::shared_ptr<const Exception>& InnerException() const { return inner; }
    const char* what() const noexcept override { return message.c_str(); }

    // The qualified name of the run-time type, e.g. "Orvane::Platform::Exception".
    std::string TypeName() const;
    // "<type>: <message>", followed by " ---> " and the inner exception's text form.
    virtual std::string ToString() const;

private:
    std::string message;
    std::shared_ptr<const Exception> inner;
};

using ExceptionPtr = std::shared_ptr<const Exception>;

template <class E, class... Args>
std::shared_ptr<const E> MakeException(Args&&... args) {
    return std::make_shared<const E>(std::forward<Args>(args)...);
}

// An argument outside its valid range; carries the parameter name and the offending value.
class ArgumentOutOfRangeException : public Exception {
public:
    ArgumentOutOfRangeException(std::string paramName, std::string actualValue,
                                std::string message = "Specified argument was out of the range of valid values.");

    const std::string& ParamName() const { return paramName; }
    const std::string& ActualValue() const { return actualValue; }
    std::string ToString() const override;

private:
    std::string paramName;
    std::string actualValue;
};

// A value of one type was asked for as another.
class InvalidCastException : public Exception {
public:
    using Exception::Exception;
};

// A value broke a constraint of the record it was meant for (too long, missing, empty).
class ConstraintException : public Exception {
public:
    using Exception::Exception;
};

// An operation was asked for in a state that does not allow it.
class InvalidOperationException : public Exception {
public:
    using Exception::Exception;
};

// An argument that is not valid for the operation (for example text that does not parse).
class ArgumentException : public Exception {
public:
    using Exception::Exception;
};

// A file-system failure (missing folder, no permission, full disk).
class IOException : public Exception {
public:
    using Exception::Exception;
};

// Text that could not be parsed or written as the expected serialized form.
class SerializationException : public Exception {
public:
    using Exception::Exception;
};

// The qualified, demangled name of a type ("Orvane::Platform::Exception").
std::string DemangledTypeName(const std::type_info& type);

}  // namespace Orvane::Platform
