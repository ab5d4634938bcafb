/*
 * Sends game-server requests in two ways: queued ones strictly one after another, and independent
 * ones side by side. The head of the queue stays in place while it is in flight; its success
 * removes it and triggers the next, while its failure goes to a replaceable error policy. Requests
 * made while disconnected wait until ResumeRequests is called on a connection. A request carries a
 * delivered flag, so that a reply, a cancellation and a dropped queue cannot both reach its
 * success or failure callback.
 */
#include "Runtime/Services/Metagame/MetagameRequestHandler.h"

#include <vector>

#include "engine/async/MainThread.h"

namespace Orvane::Platform::Metagame {

namespace {

// Lists the entries for the log, so two entries a=1 and b=2 give {a: 1, b: 2} and an empty map
// gives {}.
std::string MetadataText(const Utilities::ErrorMetadata& metadata) {
    std::string text = "{";
    for (const auto& [key, value] : metadata) {
        // The text is one character long until the first entry is added, so the separator is left
        // out before it.
        if (text.size() > 1) text += ", ";
        text += key + ": " + value.ToString();
    }
    return text + "}";
}

}  // namespace

void MetagameRequest::Cancel() {
    cancelled = true;
    // A canceled request that fails on the server should not count against the queue: the default
    // policy then finishes it instead of disconnecting.
    options.ShouldHandleError = false;
    // Marks the request as answered, so a reply that still arrives updates the bookkeeping but
    // calls neither success nor failure.
    delivered = true;
    if (OnCancel) OnCancel();
}

// Used for requests dropped on this side. One whose reply or cancellation came first keeps that
// outcome.
void MetagameRequest::Fail(const std::shared_ptr<IMetagameError>& error) {
    if (delivered) return;
    delivered = true;
    if (failure) failure(error);
}

// The completion must hold a reference to this request, because the callbacks below use a plain
// pointer to it. They run the completion before the game's callback, so the game sees a queue that
// has already moved on.
void MetagameRequest::Execute(IMetagameClient& client,
                              std::function<void(const std::shared_ptr<IMetagameError>&)> completion) {
    inFlight = true;
    // The handler's completion holds the request until the client reports back.
    auto self = this;
    auto decoder = success;
    Quelmo::ResponseDecoder onReply = [self, completion, decoder](const std::string& bytes,
                                                                  const Quelmo::IQuelmoSerializer& serializer) {
        // Decoding happens in this outer step, while the returned function changes the state and
        // delivers. Without a success decoder that function still runs, so the queue advances.
        Quelmo::DecodedReply deliver = decoder ? decoder(bytes, serializer) : Quelmo::DecodedReply();
        return Quelmo::DecodedReply([self, completion, deliver] {
            self->inFlight = false;
            // Read before the flag is set. The flag must be set before the completion, which may
            // reset the queue and would otherwise fail this request as dropped too.
            const bool first = !self->delivered;
            self->delivered = true;
            completion(nullptr);
            if (first && deliver) deliver();
        });
    };
    // The message is built at this moment, not when the request was made.
    client.Request(route, parameters ? parameters() : Quelmo::QuelmoMessage(), std::move(onReply),
                   [self, completion](const std::shared_ptr<IMetagameError>& error) {
                       self->inFlight = false;
                       const bool first = !self->delivered;
                       self->delivered = true;
                       completion(error);
                       // The game gets the server's own error here, after the policy has dealt
                       // with the queue.
                       if (first && self->failure) self->failure(error);
                   });
}

// Decides whether a failure empties the queue. A code ending in 404 is read as 4, 40, 404 and is
// critical; one ending in 200 is critical only if it comes with a message; one ending in INT has
// no status and is critical.
bool IsCriticalError(const IMetagameError& error) {
    // The code ends in a three-digit status; the code comes from the server.
    const std::string& code = error.Code();
    // Also keeps size() - 3 below from wrapping around, as the size is unsigned.
    if (code.size() < 3) return true;
    int status = 0;
    for (size_t i = code.size() - 3; i < code.size(); ++i) {
        if (code[i] < '0' || code[i] > '9') return true;
        status = status * 10 + (code[i] - '0');
    }
    if (status >= 400) return true;
    return !error.Message().empty();
}

void MetagameQueueServerErrorHandler::HandleQueuedRequestFailed(const MetagameRequest& request,
                                                                const std::shared_ptr<IMetagameError>& error) {
    if (!request.ShouldHandleError()) {
        // The failure is accepted: the request leaves the head and the next one is sent.
        queue.FinishQueuedRequest(request);
        return;
    }
    if (!error || IsCriticalError(*error)) {
        logger->LogWarning("<MetagameRequestHandler> Invalid queued request {0} in context. Invoking abort callback.",
                           request.ToString());
        // Fails the waiting requests as dropped. After a non-critical error the queue is kept with
        // this request at its head, so the next ResumeRequests sends it again.
        queue.ResetQueue();
    }
    // The request may be gone from the queue by the time this runs.
    engine::MainThread::Dispatch([abort = abort, copy = std::make_shared<MetagameRequest>(request), error] {
        if (abort) abort(*copy, error);
    });
}

MetagameRequestHandler::MetagameRequestHandler(std::shared_ptr<IMetagameClient> client,
                                               std::shared_ptr<Logging::IPlatformLogger> logger,
                                               bool removeCanceledQueuedRequests)
    : client(std::move(client)), logger(std::move(logger)), removeCanceled(removeCanceledQueuedRequests) {
    // The members are named through this-> because the parameters of the same name have been moved
    // from. The abort action captures the client, not the handler, as it runs later and may
    // outlive the handler.
    errorHandler = std::make_shared<MetagameQueueServerErrorHandler>(
        *this, this->logger, [target = this->client](const MetagameRequest&, const std::shared_ptr<IMetagameError>&) {
            target->ForceDisconnect();
        });
}

MetagameRequestHandler::~MetagameRequestHandler() { *alive = false; }

std::shared_ptr<IMetagameError> MetagameRequestHandler::DroppedError() {
    return std::make_shared<MetagameError>("QLM-LIB-INT", "Request dropped");
}

// Identifiers come from one counter shared with the independent requests, which lets CancelRequest
// search both by number.
MetagameRequestPtr MetagameRequestHandler::Request(const std::string& route, QueuedRequestOptions options,
                                                   ParametersFactory parameters, Quelmo::ResponseDecoder success,
                                                   MetagameFailureCallback failure) {
    auto request = std::make_shared<MetagameRequest>(++counter, route, std::move(parameters), std::move(success),
                                                     std::move(failure), options);
    const bool wasEmpty = queue.empty();
    queue.push_back(request);
    logger->LogDebug("<MetagameRequestHandler> Add new request on route {0}. Queue size: {1}.", route,
                     static_cast<std::int64_t>(queue.size()));
    // With other requests ahead, the head is either in flight or waiting for a connection, and
    // sending now would break the order.
    if (wasEmpty && client->IsConnected()) TriggerNext();
    return request;
}

MetagameRequestPtr MetagameRequestHandler::RequestOffQueue(const std::string& route, ParametersFactory parameters,
                                                           Quelmo::ResponseDecoder success,
                                                           MetagameFailureCallback failure) {
    auto request = std::make_shared<MetagameRequest>(++counter, route, std::move(parameters), std::move(success),
                                                     std::move(failure), QueuedRequestOptions{true});
    // Stored before sending, so that the completion finds it to remove, and so that it waits here
    // while disconnected.
    independent[request->Identifier()] = request;
    logger->LogDebug("<MetagameRequestHandler> Start new request {0}. List size: {1}.", request->ToString(),
                     static_cast<std::int64_t>(independent.size()));
    if (client->IsConnected()) ExecuteIndependent(request);
    return request;
}

void MetagameRequestHandler::ExecuteIndependent(const MetagameRequestPtr& request) {
    logger->LogDebug("<MetagameRequestHandler> Requesting {0}", request->ToString());
    std::weak_ptr<bool> weak = alive;
    // The request object is kept alive by the completion until its reply or error arrives.
    request->Execute(*client, [this, weak, request](const std::shared_ptr<IMetagameError>& error) {
        // After the handler is destroyed the weak pointer no longer locks, and a late reply must
        // not touch its members.
        if (!weak.lock()) return;
        if (error) {
            logger->LogWarning("<MetagameRequestHandler> Request {0} failed. Error code: {1}, message: {2}. Response:\n{3}\n",
                               request->ToString(), error->Code(), error->Message(), MetadataText(error->Metadata()));
        }
        auto it = independent.find(request->Identifier());
        if (it != independent.end() && it->second == request) independent.erase(it);
        logger->LogDebug(
            "<MetagameRequestHandler> Received independent request response {0}. Clean corresponding request. List size: {1}.",
            request->ToString(), static_cast<std::int64_t>(independent.size()));
    });
}

// Sends the head without removing it. The caller must make sure that the head is not already in
// flight.
void MetagameRequestHandler::TriggerNext() {
    if (removeCanceled) {
        // Takes off a whole run of canceled requests at once: with 5 and 6 canceled and 7 not, 7
        // is sent next.
        while (!queue.empty() && queue.front()->IsCancelled()) {
            if (auto withId = logger->WithField("requestId", static_cast<std::int64_t>(queue.front()->Identifier())))
                withId->LogDebug("<MetagameRequestHandler> Removing cancelled request.");
            queue.pop_front();
        }
    }
    if (queue.empty()) return;
    logger->LogDebug("<MetagameRequestHandler> Triggered new request.");
    auto head = queue.front();
    logger->LogDebug("<MetagameRequestHandler> Requesting {0}", head->ToString());
    std::weak_ptr<bool> weak = alive;
    head->Execute(*client, [this, weak, head](const std::shared_ptr<IMetagameError>& error) {
        if (!weak.lock()) return;
        if (error) {
            // The copy keeps the policy alive through its own call, even if the game replaces it
            // from inside.
            auto policy = errorHandler;
            if (policy) policy->HandleQueuedRequestFailed(*head, error);
        } else {
            FinishQueuedRequest(*head);
        }
    });
}

// Removes the request only if it is at the head, so a late reply to a dropped request cannot push
// out another one. The caller must hold the request, because the log line reads it after the queue
// has let go of its reference.
void MetagameRequestHandler::FinishQueuedRequest(const MetagameRequest& request) {
    if (!queue.empty() && queue.front()->Identifier() == request.Identifier()) {
        queue.pop_front();
        logger->LogDebug(
            "<MetagameRequestHandler> Finished queued request response {0}. Clean corresponding request. Queue size: {1}.",
            request.ToString(), static_cast<std::int64_t>(queue.size()));
        TriggerNext();
        return;
    }
    for (const auto& queued : queue) {
        if (queued->Identifier() == request.Identifier()) {
            logger->LogWarning("<MetagameRequestHandler> {0} is not in the head of the queue and cannot be finished.",
                               request.ToString());
            return;
        }
    }
    logger->LogDebug("<MetagameRequestHandler> FinishQueuedRequest called for a non-existent request {0}.",
                     request.ToString());
}

void MetagameRequestHandler::ResetQueue() {
    std::deque<MetagameRequestPtr> dropped;
    // The queue is emptied before the callbacks run, so a request made from a failure callback
    // enters the new queue and is not dropped with the old ones.
    dropped.swap(queue);
    for (const auto& request : dropped) request->Fail(DroppedError());
}

void MetagameRequestHandler::ClearAllRequests() {
    ResetQueue();
    std::map<std::int32_t, MetagameRequestPtr> dropped;
    dropped.swap(independent);
    for (const auto& [id, request] : dropped) request->Fail(DroppedError());
}

// Requests already in flight are skipped, so calling this on a connection does not send them
// twice.
void MetagameRequestHandler::ResumeRequests() {
    if (!queue.empty() && !queue.front()->IsInFlight()) TriggerNext();
    // Collected first, because a completion or a game callback may change the map while requests
    // are being sent.
    std::vector<MetagameRequestPtr> waiting;
    for (const auto& [id, request] : independent)
        if (!request->IsInFlight()) waiting.push_back(request);
    for (const auto& request : waiting) ExecuteIndependent(request);
}

void MetagameRequestHandler::CancelRequest(std::int32_t identifier) {
    if (auto it = independent.find(identifier); it != independent.end()) {
        logger->LogDebug("<MetagameRequestHandler> canceled independent request: {0}.", it->second->ToString());
        // The entry stays in the map until its reply or error arrives. If it is still waiting for
        // a connection it is sent all the same, without calling success or failure.
        it->second->Cancel();
        return;
    }
    for (std::size_t i = 0; i < queue.size(); ++i) {
        // The copied pointer keeps the request alive for the log line after the pop below.
        auto request = queue[i];
        if (request->Identifier() != identifier) continue;
        request->Cancel();
        logger->LogDebug("<MetagameRequestHandler> Canceled queued request: {0}.", request->ToString());
        // A canceled request further back stays in place and is taken off when TriggerNext reaches
        // it. If the removed head was in flight, its late reply finds no entry and is just logged.
        if (removeCanceled && i == 0) {
            queue.pop_front();
            logger->LogDebug("<MetagameRequestHandler> Removed canceled request from the queue: {0}. Queue size: {1}.",
                             request->ToString(), static_cast<std::int64_t>(queue.size()));
            TriggerNext();
        }
        return;
    }
    logger->LogWarning("MetagameRequestHandler attempted to cancel request with identifier '{0}' but it wasn't found.",
                       static_cast<std::int64_t>(identifier));
}

}  // namespace Orvane::Platform::Metagame
