#include "game/debug/Loggly.h"

#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "engine/text/Format.h"
#include "engine/web/WebRequest.h"
#include "game/debug/ReportText.h"
#include "game/meta/SessionData.h"
#include "game/mission/Consts.h"
#include "platform/java/AndroidDevice.h"

namespace {

// The fields both posts carry after their own: the build, then the player when known.
void AddBuildAndPlayer(engine::WebForm& form) {
    form.AddField("Game", Consts::Game);
    form.AddField("Retail Build", "True");
    form.AddField("ReleaseTag", Consts::ReleaseTag);
    form.AddField("Version", ReportText::ClientVersion());
    if (SessionData::ServerPlayerData) form.AddField("Player Name", SessionData::ServerPlayerData->name());
    if (!SessionData::JSONPlayerIdentifier.empty()) form.AddField("Player ID", SessionData::JSONPlayerIdentifier);
}

std::string DeviceModel() { return platform::java::AndroidDevice::Get().State().deviceModel; }

void Send(const engine::WebForm& form) {
    const std::string url = Loggly::URL();
    if (url.empty()) return;
    engine::WebRequest::Post(url, form)->SendWebRequest();
}

}  // namespace

std::string Loggly::URL() {
    const auto config = Orvane::Platform::DeploymentConfig::Current();
    const auto base = config->String("loggly.base_url");
    const auto token = config->String("loggly.customer_token");
    if (!base || base->empty() || !token || token->empty()) return {};
    return *base + "/inputs/" + *token + "/tag/http/";
}

void Loggly::Awake() {
    logsThisSession = 0;
    Instance = this;
    logStream = engine::Log::OnMessageReceived(
        [this](const std::string& logString, const std::string& stackTrace, engine::LogType type) {
            HandleLog(logString, stackTrace, type);
        });
}

void Loggly::HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
    if (type != engine::LogType::Exception) return;
    // The count goes on past the limit, so the limit holds until the next component is created.
    if (logsThisSession < INT32_MAX) ++logsThisSession;
    if (logsThisSession > LogsPerSession) return;
    level = engine::LogTypeName(type);
    Send(ExceptionForm(logString, stackTrace));
}

engine::WebForm Loggly::ExceptionForm(const std::string& logString, const std::string& stackTrace) const {
    engine::WebForm form;
    form.AddField("LEVEL", level);
    form.AddField("Message", logString);
    form.AddField("Stack_Trace", stackTrace);
    AddBuildAndPlayer(form);
    form.AddField("Editor", "false");
    if (!ReportText::IsBlank(customKey)) form.AddField(customKey, "true");
    form.AddField("Device_Model", DeviceModel());
    return form;
}

engine::WebForm Loggly::PurchaseForm(const std::string& inIAPId, float inPrice) {
    engine::WebForm form;
    form.AddField("Price", engine::Format("{0}", inPrice));
    form.AddField("inIAPId", inIAPId);
    form.AddField("Purchase", "true");
    AddBuildAndPlayer(form);
    form.AddField("Device_Model", DeviceModel());
    return form;
}

void Loggly::LogglyPurchase(const std::string& inIAPId, float inPrice) { Send(PurchaseForm(inIAPId, inPrice)); }

void Loggly::ResetForTests() {
    logsThisSession = 0;
    Instance = nullptr;
}
