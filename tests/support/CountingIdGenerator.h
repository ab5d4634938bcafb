#pragma once

#include <string>
#include <utility>

#include "Runtime/Core/Utilities/Generators.h"

// Hands out "<prefix>1", "<prefix>2", … so each generated id is known.
class CountingIdGenerator : public Orvane::Platform::IIdGenerator {
public:
    explicit CountingIdGenerator(std::string prefix = "gen-") : prefix(std::move(prefix)) {}
    std::string GenerateId() override { return prefix + std::to_string(++count); }

    std::string prefix;
    int count = 0;
};
