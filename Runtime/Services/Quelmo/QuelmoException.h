#pragma once

#include <stdexcept>
#include <string>

namespace Quelmo {

// A native call of the binding failed (initialisation, client creation, connect).
class QuelmoException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A null client handle was given where a live client is needed; nothing reached the library.
class QuelmoNullHandleException : public std::invalid_argument {
public:
    QuelmoNullHandleException() : std::invalid_argument("invalid client") {}
};

// The binding holds no client under the handle.
class QuelmoClientNotFoundException : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

}  // namespace Quelmo
