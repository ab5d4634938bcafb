// The preferences file as the engine finds it on start: any bytes. Whatever it reads, a save
// and a reload must give back the same values.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/Folders.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

struct Seen {
    bool has;
    int32_t i;
    float f;
    std::string s;
};

Seen Look(const std::string& key) {
    return {engine::Prefs::HasKey(key), engine::Prefs::GetInt(key, -7), engine::Prefs::GetFloat(key, -7.5f),
            engine::Prefs::GetString(key, "\x01")};
}

bool Same(float a, float b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Folders::SetPrefsFile(fuzz::DataFolder() + "/prefs.json");
    engine::Log::SetEchoToStderr(false);  // every bad file is logged: millions of lines otherwise
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::PlaceFile(engine::Folders::PrefsFile(), text);
    engine::Prefs::Reload();

    std::vector<std::string> keys{"", "key"};
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_object())
        for (const auto& [key, value] : document.items()) keys.push_back(key);
    std::vector<Seen> before;
    for (const auto& key : keys) before.push_back(Look(key));

    if (!engine::Prefs::Save()) std::abort();
    engine::Prefs::Reload();
    for (size_t k = 0; k < keys.size(); ++k) {
        const Seen after = Look(keys[k]);
        if (after.has != before[k].has || after.i != before[k].i || !Same(after.f, before[k].f) || after.s != before[k].s)
            std::abort();
    }
    return 0;
}
