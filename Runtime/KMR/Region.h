#pragma once

#include <string>

#include "Runtime/KMR/Singleton.h"

namespace KMR {

// The device's region, language and time zone, read from the phone when the region object is
// made and again whenever the application is paused or resumed.
class Region : public AutoCreateSingleton<Region> {
public:
    static constexpr const char* FullTypeName = "KMR.Region";

    static std::string Locale();
    static std::string Id();
    static std::string TimeZone();
    // Reads the three values from the device; a failing Java call propagates once the class is released.
    static void UpdateInfo();

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    void Fill();

    std::string timeZone;
    std::string id;
    std::string locale;
};

}  // namespace KMR
