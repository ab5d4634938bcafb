/*
 * Keeps two separate paths for links, both keyed by action id. A stored session link waits until
 * it is read, while an opened link goes at once to whoever is subscribed to its action at that
 * moment. Storing raises nothing and opening stores nothing, so a test must subscribe first and
 * open afterwards. Link requests made with callbacks wait in a public list until the test calls
 * one of them.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Services/DeepLink/IDeepLinkService.h"

// A deep-link service whose session links the test sets and whose new links the test opens;
// link requests are kept for the test to answer.
class ScriptedDeepLinkService : public Orvane::Platform::DeepLink::IDeepLinkService {
public:
    using DeepLink = Orvane::Platform::DeepLink::DeepLink;

    // One request for a link, with the two callbacks that can answer it; neither is called by this
    // class.
    struct LinkRequest {
        std::string domain;
        std::string actionId;
        std::int32_t expirationTimeInSeconds = 0;
        std::string payloadJson;
        LinkCreated success;
        LinkFailed failure;
    };

    // Keeps a link of the action for this session, as one opened at start.
    void StoreSessionLink(const std::string& actionId, std::string payloadJson) {
        // Keeps one link per action: storing again for the same action replaces the earlier one.
        sessionLinks[actionId] = DeepLink{actionId, "short-1", "", "", "", std::move(payloadJson), 0};
    }
    // Opens a link of the action now; subscribers whose payload does not read skip it.
    void Open(const std::string& actionId, std::string payloadJson) {
        // Indexing creates the action's event when nobody has subscribed yet, so opening an
        // unknown action is allowed and reaches no one.
        actions[actionId].Raise(DeepLink{actionId, "short-2", "", "", "", std::move(payloadJson), 0});
    }

    std::optional<Orvane::Platform::DeepLink::Attribution> Attribution() const override { return std::nullopt; }
    engine::Event<const Orvane::Platform::DeepLink::Attribution&>& OnAttribution() override { return attribution; }
    // Open raises only the event of its action, not this general one.
    engine::Event<const DeepLink&>& OnDeepLink() override { return deepLink; }
    engine::Task<Orvane::Platform::Result<std::vector<Orvane::Platform::Attribution::InstallEvent>>>
    FetchInstallEvents(std::string) override {
        // The task is already complete and holds an empty list, so awaiting it needs no frames.
        return engine::FromResult(
            Orvane::Platform::Result<std::vector<Orvane::Platform::Attribution::InstallEvent>>::Success({}));
    }
    void Dispose() override {}

    std::vector<LinkRequest> linkRequests;

protected:
    void ReadSessionParameter(const std::string& actionId, const std::function<void(const DeepLink&)>& read) override {
        const auto it = sessionLinks.find(actionId);
        // Without a stored link `read` isn't called, and the caller gets no other sign of it.
        if (it == sessionLinks.end()) return;
        // A payload that can't be read counts as no link: standard exceptions from `read` end
        // here. The link stays stored, so it can be read again.
        try {
            read(it->second);
        } catch (const std::exception&) {
        }
    }
    engine::Subscription SubscribeToAction(std::string actionId,
                                           std::function<void(const DeepLink&)> handler) override {
        // The handler is wrapped so that a standard exception from it stays out of Raise.
        // References to map elements survive later insertions, so subscribing to further actions
        // doesn't move this event.
        return actions[actionId].Subscribe([handler = std::move(handler)](const DeepLink& link) {
            try {
                handler(link);
            } catch (const std::exception&) {
            }
        });
    }
    engine::Task<Orvane::Platform::Result<DeepLink>> GenerateLinkFromJson(std::string, std::string, std::int32_t,
                                                                           std::string) override {
        // The task form always completes with an error and records nothing; only the callback form
        // below can be answered by a test.
        return engine::FromResult(Orvane::Platform::Result<DeepLink>::Error(
            Orvane::Platform::MakeException<Orvane::Platform::Exception>("not scripted")));
    }
    void GenerateLinkFromJson(std::string domain, std::string actionId, std::int32_t expirationTimeInSeconds,
                              std::string payloadJson, LinkCreated success, LinkFailed failure) override {
        // Returns without calling either callback, so the caller sees a request still under way
        // until the test answers it.
        linkRequests.push_back({std::move(domain), std::move(actionId), expirationTimeInSeconds,
                                std::move(payloadJson), std::move(success), std::move(failure)});
    }

private:
    std::map<std::string, DeepLink> sessionLinks;
    std::map<std::string, engine::Event<const DeepLink&>> actions;
    engine::Event<const Orvane::Platform::DeepLink::Attribution&> attribution;
    engine::Event<const DeepLink&> deepLink;
};
