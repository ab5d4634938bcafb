#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Runtime/Core/DeviceInfo/PlatformDeviceInfo.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Utilities/Result.h"
#include "Runtime/Services/UserReport/UserReportApi.h"
#include "Runtime/Services/UserReport/UserReportRequests.h"
#include "engine/async/Task.h"

namespace Orvane::Platform::UserReport {

// Abuse reports about a player, a clan or one chat message. Each ends on the main thread with the
// backend's report id, or a failure carrying the error of the call.
class IUserReport {
public:
    virtual ~IUserReport() = default;

    virtual engine::Task<Result<UserReportResult>> SendChatMessageReport(
        std::vector<ReportReason> reasons, std::string message, std::string reportedAccountId,
        std::string chatMessageId, std::string chatMessage, std::int64_t chatMessageTimestamp,
        std::optional<std::string> email) = 0;
    virtual engine::Task<Result<UserReportResult>> SendClanReport(std::vector<ReportReason> reasons, std::string message,
                                                                  std::string reportedClanId, std::string clanName,
                                                                  std::string clanDescription, std::string clanTag,
                                                                  std::optional<std::string> email) = 0;
    virtual engine::Task<Result<UserReportResult>> SendPlayerReport(std::vector<ReportReason> reasons,
                                                                    std::string message, std::string reportedAccountId,
                                                                    std::string reportedAccountName,
                                                                    std::optional<std::string> email) = 0;
};

// Fills in who reports (the current player and tenant) and from where (the device's country),
// files the report and logs how it went under "[User Report]".
class UserReport : public IUserReport {
public:
    // Throws `std::invalid_argument` naming the first missing argument.
    UserReport(std::shared_ptr<Logging::IPlatformLogger> logger, std::shared_ptr<IUserReportApi> userReportApi,
               std::shared_ptr<IPlatformIdentification> identification, std::shared_ptr<IPlatformDeviceInfo> device)
        : _logger(Required(std::move(logger), "logger")),
          _userReportApi(Required(std::move(userReportApi), "userReportApi")),
          _identification(Required(std::move(identification), "identification")),
          _device(Required(std::move(device), "device")) {}

    engine::Task<Result<UserReportResult>> SendChatMessageReport(std::vector<ReportReason> reasons, std::string message,
                                                                 std::string reportedAccountId,
                                                                 std::string chatMessageId, std::string chatMessage,
                                                                 std::int64_t chatMessageTimestamp,
                                                                 std::optional<std::string> email) override;
    engine::Task<Result<UserReportResult>> SendClanReport(std::vector<ReportReason> reasons, std::string message,
                                                          std::string reportedClanId, std::string clanName,
                                                          std::string clanDescription, std::string clanTag,
                                                          std::optional<std::string> email) override;
    engine::Task<Result<UserReportResult>> SendPlayerReport(std::vector<ReportReason> reasons, std::string message,
                                                            std::string reportedAccountId,
                                                            std::string reportedAccountName,
                                                            std::optional<std::string> email) override;

private:
    template <class T>
    static std::shared_ptr<T> Required(std::shared_ptr<T> value, const char* name) {
        if (!value) throw std::invalid_argument(std::string("Value cannot be null. (Parameter '") + name + "')");
        return value;
    }

    // The reporting player's part of a report: the current account and the tenant.
    ReportRequest Reporter(const std::vector<ReportReason>& reasons, const std::string& message,
                           const std::optional<std::string>& email) const;
    std::string Country() const { return _device->Region().CountryCode; }

    std::shared_ptr<Logging::IPlatformLogger> _logger;
    std::shared_ptr<IUserReportApi> _userReportApi;
    std::shared_ptr<IPlatformIdentification> _identification;
    std::shared_ptr<IPlatformDeviceInfo> _device;
};

}  // namespace Orvane::Platform::UserReport
