#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Runtime/Core/Identification/InstallInfo.h"
#include "Runtime/Core/Player/IPlatformPlayer.h"

namespace Orvane::Platform {

// What "platform_identification.json" keeps: the player, the two installs, the session count and
// the stored session start.
struct IdentificationRecord {
    std::shared_ptr<IPlatformPlayer> player;
    InstallInfo currentInstall;
    InstallInfo firstInstall;
    std::int64_t sessionCount = 0;
    std::int64_t lastSessionStartTimestamp = 0;
};

// The stored JSON form. Each player is written as a record of the one type the file may hold,
// tagged "$type": "PlatformPlayer", without its authentication token.
struct IdentificationRecordJson {
    static constexpr std::string_view TypeKey = "$type";
    static constexpr std::string_view PlayerTypeTag = "PlatformPlayer";

    static std::string Write(const IdentificationRecord& record);
    // Reads `text` over `record`: members the text leaves out keep their values. The file is
    // outside input, so anything else than the stored form throws `SerializationException` and
    // leaves `record` unchanged: a player of another (or no) type tag, a member of the wrong
    // type, a negative session count.
    static void Read(std::string_view text, IdentificationRecord& record);
};

}  // namespace Orvane::Platform
