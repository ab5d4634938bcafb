/*
 * Checks host lookup in its blocking form and in its callback form, using only names and addresses
 * that need no outside network. The callback form delivers through the main-thread queue, so the
 * test has to pump that queue before an answer can appear.
 */
#include "engine/net/Dns.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/async/MainThread.h"
#include "tests/support/PumpUntil.h"

namespace {

using engine::net::Dns;
using engine::net::DnsResult;

// Looks for one exact string anywhere in the list, since localhost may also resolve to other
// addresses, in any order.
bool Has(const DnsResult& r, const std::string& address) {
    return std::find(r.addresses.begin(), r.addresses.end(), address) != r.addresses.end();
}

TEST(Dns, ResolvesLocalNamesAndLiteralAddresses) {
    const DnsResult local = Dns::GetHostAddresses("localhost");
    EXPECT_EQ(local.error, "");
    EXPECT_TRUE(Has(local, "127.0.0.1"));

    const DnsResult literal = Dns::GetHostAddresses("127.0.0.1");
    EXPECT_EQ(literal.addresses, std::vector<std::string>{"127.0.0.1"});

    const DnsResult empty = Dns::GetHostAddresses("");
    EXPECT_FALSE(empty.error.empty());
    EXPECT_TRUE(empty.addresses.empty());
}

TEST(Dns, AsyncLookupAnswersOnTheMainThread) {
    // Starts from a fresh main-thread state, which the later IsMainThread check depends on.
    engine::MainThread::ResetForTests();
    bool answered = false;
    bool onMain = false;
    DnsResult answer;
    Dns::GetHostAddressesAsync("localhost", [&](const DnsResult& r) {
        answered = true;
        onMain = engine::MainThread::IsMainThread();
        answer = r;
    });
    EXPECT_FALSE(answered);  // never inline
    ASSERT_TRUE(PumpUntil([&] { return answered; }, Pump::MainQueue));
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(Has(answer, "127.0.0.1"));
}

}  // namespace
