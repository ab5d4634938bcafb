/*
 * Turns both ways of sending an event into one kind of record, kept in a single list in sending
 * order. A named event is stored as given, while a message goes through the parser for its name
 * and parameters and is also cloned. Tests read the list directly or through the lookups by name,
 * which return copies.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <google/protobuf/message.h>

#include "Runtime/Services/Analytics/IAnalytics.h"
#include "Runtime/Services/Analytics/ProtobufZarvoParser.h"

// An analytics service that keeps every event it is sent; the rest does nothing. An event message
// is kept as the service turns it into a named event, with a copy of the message beside it.
class RecordingAnalytics : public Orvane::Platform::Analytics::IAnalytics {
public:
    // One sent event; `message` is null when it was sent by name.
    struct Event {
        std::string eventId;
        std::vector<std::pair<std::string, std::string>> parameters;
        bool oneTime = false;
        std::shared_ptr<const google::protobuf::Message> message;

        // The kept message as M; null for a named event or another message type.
        template <class M>
        const M* As() const {
            // The cast gives null both for a null message and for a type that doesn't match. The
            // pointer is valid only while some copy of the event still shares the message.
            return dynamic_cast<const M*>(message.get());
        }
    };

    void SendEvent(const std::string& eventId,
                   const std::optional<Orvane::Platform::Analytics::AnalyticsParameters>& parameters,
                   bool oneTime) override {
        Event event{eventId, {}, oneTime, nullptr};
        // Without parameters the list stays empty, so a missing set and an empty set look the same
        // in the record.
        if (parameters) event.parameters.assign(parameters->begin(), parameters->end());
        events.push_back(std::move(event));
    }
    void SendEvent(const google::protobuf::Message* message, bool oneTime) override {
        // A null message is dropped without a record.
        if (message == nullptr) return;
        using Orvane::Platform::Analytics::ProtobufZarvoParser;
        const auto parameters = ProtobufZarvoParser::ToStringMap(message);
        // New() makes an empty message of the same concrete type, which CopyFrom needs. The record
        // then no longer depends on the caller's message, which may be changed or destroyed after
        // the call.
        std::shared_ptr<google::protobuf::Message> copy(message->New());
        copy->CopyFrom(*message);
        events.push_back({ProtobufZarvoParser::GetProtoName(message), {parameters.begin(), parameters.end()}, oneTime,
                          std::move(copy)});
    }
    void SetIdentifier(const std::string&, const Orvane::Platform::Utilities::MetadataValue&) override {}
    void AddLogger(std::shared_ptr<Orvane::Platform::Analytics::IAnalyticsLogger>) override {}
    void RemoveLogger(const std::shared_ptr<Orvane::Platform::Analytics::IAnalyticsLogger>&) override {}
    void TriggerAllEventsUpload() override {}
    void AddTrackingConsentListener(std::function<void(bool)>) override {}
    void Dispose() override {}
    Orvane::Platform::PlatformLogLevel LogLevel() const override { return Orvane::Platform::PlatformLogLevel::Error; }
    void SetLogLevel(Orvane::Platform::PlatformLogLevel) override {}
    // Reports ready from the start, so no initialization step is needed before events are sent.
    bool IsInitialized() const override { return true; }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.eventId);
        return names;
    }
    // Matches the exact name and keeps sending order; the result is empty when nothing matches.
    // The copied events share their messages with the originals.
    std::vector<Event> Named(const std::string& eventId) const {
        std::vector<Event> out;
        for (const auto& e : events) {
            if (e.eventId == eventId) out.push_back(e);
        }
        return out;
    }

    std::vector<Event> events;
};
