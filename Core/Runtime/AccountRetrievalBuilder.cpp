/*
 * Builds the platform-backed facade and hands it to the application object; without an application
 * object the new facade is dropped with a warning and nothing else changes.
 */
#include "Core/Runtime/AccountRetrievalBuilder.h"

#include "Core/Runtime/AccountRetrievalPlatformFacade.h"
#include "engine/log/Log.h"
#include "game/mission/App.h"

void AccountRetrievalBuilder::Setup(std::shared_ptr<Orvane::Persistency::IFilePersistency> accountFilePersistency) {
    auto facade = AccountRetrievalPlatformFacade::Setup(std::move(accountFilePersistency));
    if (!App::Instance) {
        engine::Log::Warning("Account retrieval is not set up: there is no application object.");
        return;
    }
    App::Instance->AccountRetrievalFacade = std::move(facade);
}
