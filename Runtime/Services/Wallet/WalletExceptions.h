#pragma once

#include <cstdint>
#include <string>

#include "Runtime/Core/Utilities/Exception.h"

namespace Orvane::Platform::Wallet {

// The wallet's local failures form one family: handlers catch either a specific kind or this
// general one. Negative amounts given to the cache and conversions without a usable rate raise
// the general kind itself.
class SystemException : public Platform::Exception {
public:
    using Exception::Exception;
};

class KeyNotFoundException : public SystemException {
public:
    using SystemException::SystemException;
};

class InvalidArgumentException : public SystemException {
public:
    using SystemException::SystemException;
};

// An amount whose result does not fit a signed 64-bit integer.
class OverflowException : public SystemException {
public:
    OverflowException() : SystemException("Arithmetic operation resulted in an overflow.") {}
};

// "Currency type gold does not exist."
class NonExistingCurrencyException : public KeyNotFoundException {
public:
    explicit NonExistingCurrencyException(const std::string& type);
};

// "Currency amount -1 is invalid."
class InvalidCurrencyAmountException : public InvalidArgumentException {
public:
    explicit InvalidCurrencyAmountException(std::int64_t amount);
};

// The failure of a conversion without a usable rate, a general one:
// "Cannot convert from currency 'gold' to currency 'gems'".
SystemException ConversionFailure(const std::string& source, const std::string& destination);

}  // namespace Orvane::Platform::Wallet
