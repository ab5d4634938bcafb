#pragma once

#include <memory>

#include "Runtime/Services/ABTest/ABTestOptions.h"

namespace Orvane::Platform::ABTest {

// Keeps the known tests in the preferences, Base64 of their binary object form under
// "ABTest.KnowTests". An optional second serializer gets every save and clear too.
class DefaultSerializer : public ITestSerializer {
public:
    static constexpr const char* KnownTestsKey = "ABTest.KnowTests";
    static constexpr const char* LastSavedHashKey = "KMR.ABTests.DefaultSerializer.LastSavedHash";

    explicit DefaultSerializer(std::shared_ptr<ITestSerializer> remoteTestSerializer = nullptr)
        : remoteTestSerializer(std::move(remoteTestSerializer)) {}

    void Save(const std::vector<ABTestTest>& tests) override;
    // Unreadable stored tests are cleared and read as none.
    std::vector<ABTestTest> Load() override;
    void Clear() override;

private:
    std::shared_ptr<ITestSerializer> remoteTestSerializer;
};

// A 32-bit hash of a test list that does not depend on its order.
struct HashCalculator {
    // The text forms sorted by name (ordinal) and joined, hashed over UTF-16 units.
    static std::int32_t CalculateTestsHash(const std::vector<ABTestTest>& tests);
    // Two interleaved djb2-xor hashes over the UTF-16 units, up to the first zero unit.
    static std::int32_t HashText(const std::u16string& units);
};

}  // namespace Orvane::Platform::ABTest
