/*
 * Asks Android's package manager, through the current activity, for the running application's own
 * package name and version.
 */
#include "Runtime/Core/Identification/GameData.h"

#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"

namespace Orvane::Platform {

GameData::GameData() {
    const platform::java::JavaObject& activity = AndroidActivityAccessor::Instance().Context();
    bundleId = activity.Call<std::string>("getPackageName");
    const auto packageManager = activity.Call<platform::java::JavaObject>("getPackageManager");
    // Needs bundleId from the call above as its lookup key.
    const auto info = packageManager.Call<platform::java::JavaObject>("getPackageInfo", bundleId, std::int32_t{0});
    // Android gives a null versionName when the package declares none; it becomes empty text.
    version = info.Get<std::optional<std::string>>("versionName").value_or("");
}

}  // namespace Orvane::Platform
