#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "game/debug/ObjectJson.h"
#include "game/meta/ServerWrapper.h"

// A debug panel's server call: the reply is logged at info level as `responsePrefix` followed by
// its object JSON, whatever its success flag says, then handed to `then` (when given); a failure
// is logged as an error, `errorPrefix` followed by the exception's message.
template <class TReply>
void LoggedServerCall(const std::string& module, const std::string& function,
                      const google::protobuf::Message& request, std::string responsePrefix, std::string errorPrefix,
                      std::function<void(const TReply&)> then = {}) {
    ServerWrapper::ServerCall<TReply>(
        module, function, request,
        [responsePrefix = std::move(responsePrefix), then = std::move(then)](const TReply& reply) {
            engine::Log::Info("{0}{1}", responsePrefix, ToObjectJson(reply));
            if (then) then(reply);
        },
        [errorPrefix = std::move(errorPrefix)](const ServerWrapper::Error& error) {
            engine::Log::Error("{0}{1}", errorPrefix, error ? error->Message() : std::string());
        },
        false);
}
