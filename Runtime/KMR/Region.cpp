#include "Runtime/KMR/Region.h"

#include "platform/java/JavaObject.h"

namespace KMR {

std::string Region::Locale() {
    Region* region = Instance();
    return region ? region->locale : std::string();
}

std::string Region::Id() {
    Region* region = Instance();
    return region ? region->id : std::string();
}

std::string Region::TimeZone() {
    Region* region = Instance();
    return region ? region->timeZone : std::string();
}

void Region::UpdateInfo() {
    if (Region* region = Singleton<Region>::Instance()) region->Fill();
}

void Region::Fill() {
    // The class handle is a scoped value: it is released on every way out, the failing one too.
    platform::java::JavaClass retriever("com.kmr.libs.core.DeviceInfoRetriever");
    id = retriever.CallStatic<std::string>("getRegionCode");
    locale = retriever.CallStatic<std::string>("getLanguageCode");
    timeZone = retriever.CallStatic<std::string>("getRegionTimezone");
}

// The object is being made: fill this one, before it is stored as the instance.
void Region::Awake() { Fill(); }

void Region::OnApplicationPause(bool /*paused*/) { UpdateInfo(); }

}  // namespace KMR
