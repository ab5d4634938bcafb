/*
 * Composes the text forms of the platform's exceptions. The base version starts from the run-time
 * type name, adds the message when there is one and recurses into the inner exception; a derived
 * class calls it first and appends its own facts.
 */
#include "Runtime/Core/Utilities/Exception.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace Orvane::Platform {

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    // With null buffer arguments the ABI call allocates the name with malloc, so it is copied and
    // then released with free.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status != 0 || name == nullptr) {
        return type.name();
    }
    std::string out(name);
    std::free(name);
    return out;
}

Exception::Exception(std::string message, std::shared_ptr<const Exception> inner)
    : message(std::move(message)), inner(std::move(inner)) {}

std::string Exception::TypeName() const { return DemangledTypeName(typeid(*this)); }

std::string Exception::ToString() const {
    std::string out = TypeName();
    if (!message.empty()) {
        out += ": " + message;
    }
    if (inner) {
        out += " ---> " + inner->ToString();
    }
    return out;
}

// The base is initialised before the members, so paramName is still whole while the message is
// composed and is moved from only afterwards.
ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string paramName, std::string actualValue,
                                                         std::string message)
    : Exception(message + " (Parameter '" + paramName + "')"),
      paramName(std::move(paramName)),
      actualValue(std::move(actualValue)) {}

std::string ArgumentOutOfRangeException::ToString() const {
    std::string out = Exception::ToString();
    if (!actualValue.empty()) {
        out += "\nActual value was " + actualValue + ".";
    }
    return out;
}

}  // namespace Orvane::Platform
