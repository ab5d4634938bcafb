#include "Runtime/Services/UserReport/UserReport.h"

#include <functional>
#include <utility>

namespace Orvane::Platform::UserReport {

namespace {

using Sending = std::function<engine::Task<Result<CreateUserReportResponse>>()>;

// The three log lines of one kind of report.
struct ReportLines {
    const char* start;
    const char* success;
    const char* failure;
};

constexpr ReportLines PlayerLines{"[User Report] Sending player report...",
                                  "[User Report] Player report sent successfully.",
                                  "[User Report] Failed to send player report."};
constexpr ReportLines ClanLines{"[User Report] Sending clan report...", "[User Report] Clan report sent successfully.",
                                "[User Report] Failed to send clan report."};
constexpr ReportLines ChatMessageLines{"[User Report] Sending chat message report...",
                                       "[User Report] Chat message report sent successfully.",
                                       "[User Report] Failed to send chat message report."};

// Logs the start, files the report and turns the backend's answer into the caller's result. The
// logger is held by the task, so the answer may arrive after the service is gone.
engine::Task<Result<UserReportResult>> File(std::shared_ptr<Logging::IPlatformLogger> logger, ReportLines lines,
                                            Sending send) {
    logger->LogInfo(lines.start);
    const auto sent = co_await send();
    if (sent.IsSuccessful()) {
        logger->LogInfo(lines.success);
        co_return Result<UserReportResult>::Success(UserReportResult{sent.Value().ReportId});
    }
    const auto withError = logger->WithField("exception", sent.Exception());
    (withError ? withError : logger)->LogError(lines.failure);
    co_return Result<UserReportResult>::Error(sent.Exception());
}

}  // namespace

ReportRequest UserReport::Reporter(const std::vector<ReportReason>& reasons, const std::string& message,
                                   const std::optional<std::string>& email) const {
    const auto player = _identification->Player();
    return ReportRequest{player ? std::optional<std::string>(player->AccountId()) : std::nullopt, reasons,
                         _identification->TenantId(), message, email};
}

engine::Task<Result<UserReportResult>> UserReport::SendPlayerReport(std::vector<ReportReason> reasons,
                                                                    std::string message, std::string reportedAccountId,
                                                                    std::string reportedAccountName,
                                                                    std::optional<std::string> email) {
    return File(_logger, PlayerLines, [=, this] {
        return _userReportApi->CreatePlayerReport(
            CreatePlayerReportRequest{Reporter(reasons, message, email), reportedAccountId, reportedAccountName,
                                      Country()});
    });
}

engine::Task<Result<UserReportResult>> UserReport::SendClanReport(std::vector<ReportReason> reasons, std::string message,
                                                                  std::string reportedClanId, std::string clanName,
                                                                  std::string clanDescription, std::string clanTag,
                                                                  std::optional<std::string> email) {
    return File(_logger, ClanLines, [=, this] {
        return _userReportApi->CreateClanReport(CreateClanReportRequest{
            Reporter(reasons, message, email), reportedClanId, clanName, clanDescription, clanTag, Country()});
    });
}

engine::Task<Result<UserReportResult>> UserReport::SendChatMessageReport(
    std::vector<ReportReason> reasons, std::string message, std::string reportedAccountId, std::string chatMessageId,
    std::string chatMessage, std::int64_t chatMessageTimestamp, std::optional<std::string> email) {
    return File(_logger, ChatMessageLines, [=, this] {
        return _userReportApi->CreateChatMessageReport(CreateChatMessageReportRequest{
            Reporter(reasons, message, email), reportedAccountId, chatMessageId, chatMessage,
            std::to_string(chatMessageTimestamp), Country()});
    });
}

}  // namespace Orvane::Platform::UserReport
