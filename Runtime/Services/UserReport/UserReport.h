#pragma once

#include <memory>
#include <stdexcept>

#include "Runtime/Core/DeviceInfo/PlatformDeviceInfo.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"

namespace Orvane::Platform::UserReport {

// Client of the user-report backend.
class UserReportApi {
public:
    explicit UserReportApi(std::shared_ptr<IPlatformNetworking> networking) : networking(std::move(networking)) {}

private:
    std::shared_ptr<IPlatformNetworking> networking;
};

// The user-report service, as the facade hands it out.
class IUserReport {
public:
    virtual ~IUserReport() = default;
};

// Files the player's reports. Holds what it is given; filing comes with the user-report
// service's own work.
class UserReport : public IUserReport {
public:
    // Throws `std::invalid_argument` naming the first missing argument.
    UserReport(std::shared_ptr<Logging::IPlatformLogger> logger, std::shared_ptr<UserReportApi> api,
               std::shared_ptr<IPlatformIdentification> identification, std::shared_ptr<IPlatformDeviceInfo> deviceInfo)
        : logger(Required(std::move(logger), "logger")),
          api(Required(std::move(api), "userReportApi")),
          identification(Required(std::move(identification), "identification")),
          deviceInfo(Required(std::move(deviceInfo), "deviceInfo")) {}

private:
    template <class T>
    static std::shared_ptr<T> Required(std::shared_ptr<T> value, const char* name) {
        if (!value) throw std::invalid_argument(std::string("Value cannot be null. (Parameter '") + name + "')");
        return value;
    }

    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<UserReportApi> api;
    std::shared_ptr<IPlatformIdentification> identification;
    std::shared_ptr<IPlatformDeviceInfo> deviceInfo;
};

}  // namespace Orvane::Platform::UserReport
