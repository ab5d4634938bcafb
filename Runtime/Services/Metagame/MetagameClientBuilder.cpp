#include "Runtime/Services/Metagame/MetagameClientBuilder.h"

#include <stdexcept>

#include "Runtime/Services/Metagame/SnakeCaseContractResolver.h"
#include "Runtime/Services/Quelmo/QuelmoBinding.h"
#include "Runtime/Services/Quelmo/QuelmoClient.h"

namespace Orvane::Platform::Metagame {

MetagameClientBuilder::MetagameClientBuilder(std::shared_ptr<IMetagameClientOptions> clientOptions,
                                             std::shared_ptr<Logging::IPlatformLogger> logger,
                                             std::shared_ptr<IPlatformDeviceInfo> platformDeviceInfo,
                                             std::shared_ptr<IPlatformIdentification> identification,
                                             std::shared_ptr<Telemetry::IHistogram> requestDurationHistogram)
    : ClientOptions(std::move(clientOptions)),
      Logger(std::move(logger)),
      PlatformDeviceInfo(std::move(platformDeviceInfo)),
      Identification(std::move(identification)),
      QuelmoBinding(std::make_shared<Quelmo::QuelmoBinding>()),
      RequestDurationHistogram(std::move(requestDurationHistogram)),
      dispatcher(QuelmoBinding->QueueDispatcher()) {}

std::shared_ptr<MetagameClient> MetagameClientBuilder::Build() const {
    if (!ClientOptions) throw std::invalid_argument("The game-server client cannot be built without client options.");
    if (!PlatformDeviceInfo || !Identification)
        throw std::invalid_argument("The game-server client cannot be built without device info and identification.");
    const std::string& certificate = ClientOptions->CertificateName();
    auto framework = Quelmo::QuelmoClient::Create(
        ClientOptions->EnableReconnect(), certificate.empty() ? std::nullopt : std::optional<std::string>(certificate),
        ClientOptions->ConnectionTimeout(), dispatcher, QuelmoBinding);
    Quelmo::JsonSerializerSettings settings;
    settings.ContractResolver = std::make_shared<SnakeCaseContractResolver>();
    framework->SetSerializerFactory(std::make_shared<Quelmo::SerializerFactory>(settings));
    return std::make_shared<MetagameClient>(ClientOptions->Host(), ClientOptions->Port(), framework, *PlatformDeviceInfo,
                                            *Identification, Logger,
                                            RequestDurationHistogram, ClientOptions->ConnectionRetries(),
                                            ClientOptions->HandshakeParameters());
}

}  // namespace Orvane::Platform::Metagame
