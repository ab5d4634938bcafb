#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Runtime/Services/ABTest/ABTestOptions.h"

namespace Orvane::Platform::ABTest {

// The known tests in the .NET binary object format ([MS-NRBF]) that earlier installs stored:
// one single-dimensional array of the class "Orvane.Platform.ABTestTest" with its five fields
// (name, group, version, state, isKivraExperiment).
struct ABTestBinaryFormat {
    static constexpr const char* ClassName = "Orvane.Platform.ABTestTest";
    static constexpr const char* LibraryName = "Orvane.Platform.ABTest, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    static std::string Write(const std::vector<ABTestTest>& tests);
    // Reads only that shape, strictly: any other record, class, field list, type, dangling
    // reference, duplicate id, bad UTF-8 or trailing byte gives none. Null array items are dropped.
    static std::optional<std::vector<ABTestTest>> Read(std::string_view bytes);
};

}  // namespace Orvane::Platform::ABTest
