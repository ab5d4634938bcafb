#include "Runtime/Core/Networking/PlatformNetworkResponse.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using Orvane::Platform::Networking::IPlatformNetworkResponse;
using Orvane::Platform::Networking::NetworkResponseError;
using Orvane::Platform::Networking::PlatformNetworkResponse;

struct Reply {
    std::string name;
};

// How a caller tells the outcomes apart from the response alone.
std::string Classify(IPlatformNetworkResponse<Reply>& r) {
    if (!r.Error) return r.DeserializationException ? "unreadable" : "ok";
    if (r.StatusCode == PlatformNetworkResponse<Reply>::RefusedStatusCode) return "refused";
    if (r.StatusCode == PlatformNetworkResponse<Reply>::TimeoutStatusCode) return "timeout";
    return "http " + std::to_string(r.StatusCode);
}

TEST(PlatformNetworkResponse, DefaultIsEmptyAndOutcomesAreDistinct) {
    const PlatformNetworkResponse<Reply> empty;
    EXPECT_EQ(empty.Data.name, "");
    EXPECT_FALSE(empty.RawData.has_value());
    EXPECT_EQ(empty.StatusCode, 0);
    EXPECT_FALSE(empty.Error.has_value());
    EXPECT_EQ(empty.DeserializationException, nullptr);

    PlatformNetworkResponse<Reply> refused;
    refused.StatusCode = -1;
    refused.Error = NetworkResponseError{"GET method does not allow payload"};
    PlatformNetworkResponse<Reply> timeout;
    timeout.StatusCode = -2;
    timeout.Error = NetworkResponseError{"ConnectionError"};
    PlatformNetworkResponse<Reply> server;
    server.StatusCode = 500;
    server.Error = NetworkResponseError{"ProtocolError"};
    server.RawData = R"({"name":"e"})";
    server.Data.name = "e";
    PlatformNetworkResponse<Reply> unreadable;
    unreadable.StatusCode = 200;
    unreadable.DeserializationException = Orvane::Platform::MakeException<Orvane::Platform::Exception>("bad");

    EXPECT_EQ(Classify(refused), "refused");
    EXPECT_EQ(Classify(timeout), "timeout");
    EXPECT_EQ(Classify(server), "http 500");
    EXPECT_EQ(Classify(unreadable), "unreadable");
    EXPECT_EQ(Classify(empty), "ok");
}

}  // namespace
