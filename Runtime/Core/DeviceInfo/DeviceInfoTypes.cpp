#include "Runtime/Core/DeviceInfo/DeviceInfoTypes.h"

#include <array>
#include <string_view>

#include "Runtime/Core/Utilities/EnumNames.h"
#include "engine/text/Format.h"

namespace Orvane::Platform {

std::string ToString(PlatformType type) {
    static constexpr std::array<std::string_view, 6> kNames{"Android", "Editor", "iOS", "Linux", "Mac", "Windows"};
    return Utilities::EnumName(kNames, type);
}

std::string SystemAndroidInfo::ToString() const { return engine::Format("SystemAndroidInfo: APILevel={0}", APILevel); }

std::string SystemInfo::ToString() const {
    return engine::Format("SystemInfo: Platform={0}, Version={1}, ", Orvane::Platform::ToString(Platform), Version) +
           engine::Format("Android={{ {0} }}", Android ? Android->ToString() : std::string());
}

std::string RegionInfo::ToString() const {
    return "RegionInfo: CountryCode=" + CountryCode + ", LanguageCode=" + LanguageCode +
           ", TimeZoneOffset=" + TimeZoneOffset;
}

}  // namespace Orvane::Platform
