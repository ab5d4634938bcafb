#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/Player/FileSaver.h"

namespace Orvane::Platform {

class IPlatformIdentification;
class PlatformIdentification;

// Keeps the identification's stored record in one file.
class IIdentificationService {
public:
    virtual ~IIdentificationService() = default;
    virtual bool StoreIdentificationData(const PlatformIdentification& identification) = 0;
    virtual std::optional<std::string> FetchIdentificationData() = 0;
    virtual bool LoadIdentificationData(const std::string& text, PlatformIdentification& identification) = 0;
    virtual bool VerifyIdentificationData(const IPlatformIdentification& identification) = 0;
};

class IdentificationService : public IIdentificationService {
public:
    explicit IdentificationService(std::shared_ptr<IFileSaver> fileSaver);
    // A `FileSaver` on `fileName` in the folder `storagePath`.
    IdentificationService(std::string fileName, std::string storagePath);

    // An I/O failure logs a warning and gives false; other failures propagate.
    bool StoreIdentificationData(const PlatformIdentification& identification) override;
    // None when there is no file or it holds only white space. A file that cannot be read throws
    // `IOException`.
    std::optional<std::string> FetchIdentificationData() override;
    // Reads the text over the identification's stored members; a bad text changes nothing, logs
    // why and gives false.
    bool LoadIdentificationData(const std::string& text, PlatformIdentification& identification) override;
    // Logs every missing identifier and gives false when there is any.
    bool VerifyIdentificationData(const IPlatformIdentification& identification) override;

private:
    std::shared_ptr<IFileSaver> fileSaver;
};

}  // namespace Orvane::Platform
