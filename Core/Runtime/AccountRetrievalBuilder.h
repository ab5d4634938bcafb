#pragma once

#include <memory>

#include "Runtime/Core/Persistency/FilePersistency.h"

// Sets account retrieval up after each build of the platform SDK.
class AccountRetrievalBuilder {
public:
    // A platform-backed facade over the account file's persistency, stored in the application
    // object (replacing the one of the previous build).
    static void Setup(std::shared_ptr<Orvane::Persistency::IFilePersistency> accountFilePersistency);
};
