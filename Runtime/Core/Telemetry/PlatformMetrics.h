#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/DeviceInfo/DeviceInfoTypes.h"
#include "Runtime/Core/Environment/PlatformEnvironment.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Telemetry/IPlatformMetrics.h"

namespace Orvane::Platform::Telemetry {

// The registry of the SDK's instruments. Every instrument carries the global tags (game, SDK
// environment, platform and the options' additional tags) before its own creation tags.
class PlatformMetrics : public IPlatformMetrics, public IPlatformMetricsInternal {
public:
    // An additional tag repeating a global key throws std::invalid_argument.
    PlatformMetrics(std::shared_ptr<IPlatformIdentification> identification, PlatformType platformType,
                    PlatformEnvironment environment, const TelemetryTags& additionalTags);

    std::shared_ptr<ICounter> CreateCounter(const std::string& name, const std::string& description = "",
                                            const std::string& unit = "",
                                            const std::optional<TelemetryTags>& tags = std::nullopt) override;
    std::shared_ptr<IGauge> CreateGauge(const std::string& name, const std::string& description = "",
                                        const std::string& unit = "",
                                        const std::optional<TelemetryTags>& tags = std::nullopt) override;
    std::shared_ptr<IHistogram> CreateHistogram(const std::string& name, const std::string& description,
                                                const std::string& unit,
                                                const std::optional<TelemetryTags>& tags = std::nullopt,
                                                const std::optional<std::vector<double>>& explicitBounds =
                                                    std::nullopt) override;
    std::vector<std::shared_ptr<ICounter>> GetCounterList() override;
    std::vector<std::shared_ptr<IInstrumentBase>> GetInstrumentList() override;

    const TelemetryTags& GlobalAttributes() const { return globalAttributes; }
    // The global tags plus the creation tags; a creation tag repeating a global key throws.
    TelemetryTags GetMetricTags(const std::optional<TelemetryTags>& tags) const;

private:
    template <class Kind>
    std::shared_ptr<Kind> Register(const std::string& name, std::shared_ptr<Kind> made, const char* typeName);

    TelemetryTags globalAttributes;
    std::vector<std::pair<std::string, std::shared_ptr<IInstrumentBase>>> instrumentDictionary;
    std::shared_ptr<IPlatformIdentification> identification;
    std::mutex registryLock;
};

}  // namespace Orvane::Platform::Telemetry
