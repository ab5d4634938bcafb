/*
 * Builds the metadata of the start-up request from version constants, a time-zone offset and the
 * selected language.
 */
#include "protocol/CoreMetadata.h"

#include <ctime>
#include <exception>
#include <stdexcept>

#include "engine/log/Log.h"

namespace protos {

int32_t DeviceBaseUtcOffsetMinutes() {
    tzset();
    // `timezone` counts seconds west of UTC, hence the minus: at UTC+5:30 it is -19800, giving
    // 330.
    return static_cast<int32_t>(-timezone / 60);
}

ProtoCoreMetadata FillCoreMetadata(const std::function<std::string()>& readLanguage,
                                   const std::function<int32_t()>& baseOffsetMinutes) {
    std::string locale = "en";
    try {
        // Thrown into the handler below, so a missing reader also leaves "en".
        if (!readLanguage) throw std::runtime_error("no language source");
        locale = readLanguage();
    } catch (const std::exception& e) {
        engine::Log::Write(engine::LogLevel::Error,
                           std::string("Could not read the selected language, using \"en\": ") + e.what());
    } catch (...) {
        engine::Log::Write(engine::LogLevel::Error, "Could not read the selected language, using \"en\"");
    }
    ProtoCoreMetadata metadata;
    metadata.set_client_major_version(kClientMajorVersion);
    metadata.set_client_minor_version(kClientMinorVersion);
    // Outside the try: an exception from baseOffsetMinutes reaches the caller.
    metadata.set_timezone_offset(baseOffsetMinutes ? baseOffsetMinutes() : DeviceBaseUtcOffsetMinutes());
    metadata.set_locale(locale);
    return metadata;
}

}  // namespace protos
