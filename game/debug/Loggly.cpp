#include "game/debug/Loggly.h"

#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "engine/text/Format.h"
#include "engine/web/WebRequest.h"
#include "game/meta/SessionData.h"
#include "game/mission/Consts.h"
#include "platform/java/AndroidDevice.h"

std::string Loggly::URL() {
    const auto config = Orvane::Platform::DeploymentConfig::Current();
    const auto base = config->String("loggly.base_url");
    const auto token = config->String("loggly.customer_token");
    if (!base || base->empty() || !token || token->empty()) return {};
    return *base + "/inputs/" + *token + "/tag/http/";
}

engine::WebForm Loggly::PurchaseForm(const std::string& inIAPId, float inPrice) {
    engine::WebForm form;
    form.AddField("Price", engine::Format("{0}", inPrice));
    form.AddField("inIAPId", inIAPId);
    form.AddField("Purchase", "true");
    form.AddField("Game", Consts::Game);
    form.AddField("Retail Build", "True");
    form.AddField("ReleaseTag", Consts::ReleaseTag);
    form.AddField("Version", engine::Format("{0}.{1}", Consts::ClientVersionNumber, Consts::ClientMinorVersion));
    if (SessionData::ServerPlayerData) form.AddField("Player Name", SessionData::ServerPlayerData->name());
    if (!SessionData::JSONPlayerIdentifier.empty()) form.AddField("Player ID", SessionData::JSONPlayerIdentifier);
    form.AddField("Device_Model", platform::java::AndroidDevice::Get().State().deviceModel);
    return form;
}

void Loggly::LogglyPurchase(const std::string& inIAPId, float inPrice) {
    const std::string url = URL();
    if (url.empty()) return;
    engine::WebRequest::Post(url, PurchaseForm(inIAPId, inPrice))->SendWebRequest();
}
