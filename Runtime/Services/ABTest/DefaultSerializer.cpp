/*
 * Stores the known tests as Base64 text in the preferences, passes saves and clears on to an
 * optional second serializer, and computes a hash of a test list. Loading reverses the two
 * encoding steps and reads the preferences alone.
 */
#include "Runtime/Services/ABTest/DefaultSerializer.h"

#include <algorithm>
#include <cstdint>

#include "Runtime/Core/Utilities/Base64.h"
#include "Runtime/Services/ABTest/ABTestBinaryFormat.h"
#include "engine/io/Prefs.h"
#include "engine/text/Utf.h"

namespace Orvane::Platform::ABTest {

void DefaultSerializer::Save(const std::vector<ABTestTest>& tests) {
    engine::Prefs::SetString(KnownTestsKey, Base64Encode(ABTestBinaryFormat::Write(tests)));
    if (remoteTestSerializer) {
        remoteTestSerializer->Save(tests);
        // The hash is recorded after the second serializer's save returns, so an exception there
        // leaves the old hash in place.
        engine::Prefs::SetInt(LastSavedHashKey, HashCalculator::CalculateTestsHash(tests));
    }
    engine::Prefs::Save();
}

std::vector<ABTestTest> DefaultSerializer::Load() {
    const std::string stored = engine::Prefs::GetString(KnownTestsKey);
    if (stored.empty()) return {};
    const auto bytes = Base64Decode(stored);
    // Text that is not Base64 and bytes of the wrong shape both end up as none here.
    auto tests = bytes ? ABTestBinaryFormat::Read(*bytes) : std::nullopt;
    if (!tests) {
        Clear();
        return {};
    }
    return std::move(*tests);
}

void DefaultSerializer::Clear() {
    engine::Prefs::DeleteKey(KnownTestsKey);
    if (remoteTestSerializer) remoteTestSerializer->Clear();
}

std::int32_t HashCalculator::CalculateTestsHash(const std::vector<ABTestTest>& tests) {
    // Sorting pointers leaves the caller's list untouched and copies no tests.
    std::vector<const ABTestTest*> sorted;
    sorted.reserve(tests.size());
    for (const auto& test : tests) sorted.push_back(&test);
    std::stable_sort(sorted.begin(), sorted.end(), [](const ABTestTest* a, const ABTestTest* b) {
        return engine::CompareOrdinalUtf16(a->name.value_or(""), b->name.value_or("")) < 0;
    });
    std::string text;
    for (const ABTestTest* test : sorted) text += test->ToString();
    return HashText(engine::Utf8ToUtf16(text));
}

// Units at even positions feed h1 and those at odd positions h2. For "a", h1 is (5381 * 33) ^ 97 =
// 177604 and h2 stays 5381. Unsigned arithmetic is needed because the products wrap around.
std::int32_t HashCalculator::HashText(const std::u16string& units) {
    std::uint32_t h1 = 5381;
    std::uint32_t h2 = 5381;
    for (std::size_t i = 0; i < units.size() && units[i] != 0; i += 2) {
        h1 = (h1 * 33u) ^ units[i];
        if (i + 1 < units.size()) {
            if (units[i + 1] == 0) break;
            h2 = (h2 * 33u) ^ units[i + 1];
        }
    }
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

}  // namespace Orvane::Platform::ABTest
