#pragma once

#include <functional>
#include <string>

#include "engine/io/File.h"

// The disk is full for the atomic writes while the object lives: every one of them, or those that
// `full` names (called with each target path, in order).
class DiskFull {
public:
    explicit DiskFull(std::function<bool(const std::string&)> full = [](const std::string&) { return true; }) {
        engine::SetWriteFault(std::move(full));
    }
    ~DiskFull() { engine::SetWriteFault(nullptr); }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;
};
