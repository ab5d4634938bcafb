/*
 * Sends real UDP datagrams over loopback to a fake time server and checks status, byte count and
 * packet content. Each socket must connect before it can send, and the receive timeout is set
 * before Receive so that a lost reply ends the wait.
 */
#include "engine/net/UdpSocket.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/support/FakeSntpServer.h"

namespace {

using engine::net::SocketStatus;
using engine::net::UdpSocket;

// Reads four bytes, highest first; at must be 44 or less. Each byte is widened before the shift,
// because a byte of 0x80 or more shifted by 24 would not fit a signed int.
uint32_t Be32(const std::array<uint8_t, 48>& b, size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | uint32_t{b[at + 3]};
}

TEST(UdpSocket, ExchangesAnSntpRequestWithTheFakeServer) {
    FakeSntpServer server;
    const uint32_t seconds = FakeSntpServer::kUnixEpochIn1900 + 1767225600u;  // 2026-01-01T00:00:00Z
    // The second argument is the fraction of a second in units of 1/2^32, so 0x80000000 is half a
    // second.
    server.SetTransmitTime(seconds, 0x80000000u);

    UdpSocket socket;
    ASSERT_TRUE(socket.Connect("127.0.0.1", server.Port())) << socket.LastError();
    socket.SetReceiveTimeout(5000);
    std::array<uint8_t, 48> packet{};
    // Leap indicator 0, version 4, mode 3 (client): 0x23 is 00 100 011 in binary.
    packet[0] = 0x23;
    ASSERT_EQ(socket.Send(packet.data(), packet.size()), SocketStatus::Ok);
    size_t received = 0;
    // The reply overwrites the request in the same buffer, so the checks below read the server's
    // bytes.
    ASSERT_EQ(socket.Receive(packet.data(), packet.size(), received), SocketStatus::Ok) << socket.LastError();

    EXPECT_EQ(received, 48u);
    EXPECT_EQ(packet[0] & 0x07, 4);  // server mode
    // The transmit timestamp fills bytes 40 to 47: whole seconds first, then the fraction.
    EXPECT_EQ(Be32(packet, 40), seconds);
    EXPECT_EQ(Be32(packet, 44), 0x80000000u);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0][0], 0x23);
}

TEST(UdpSocket, ReceiveTimesOutWhenNothingAnswers) {
    FakeSntpServer server;
    server.SetSilent(true);
    UdpSocket socket;
    ASSERT_TRUE(socket.Connect("127.0.0.1", server.Port()));
    socket.SetReceiveTimeout(50);
    const uint8_t request[48] = {0x23};
    ASSERT_EQ(socket.Send(request, sizeof request), SocketStatus::Ok);
    uint8_t reply[48];
    // Starts at a value other than zero, so the last check proves that Receive clears it on a
    // timeout.
    size_t received = 7;
    EXPECT_EQ(socket.Receive(reply, sizeof reply, received), SocketStatus::TimedOut);
    EXPECT_EQ(received, 0u);
}

TEST(UdpSocket, RefusesWhatIsNotAnOpenIpv4Peer) {
    UdpSocket socket;
    EXPECT_FALSE(socket.Connect("time.example", 123));  // names are resolved with Dns first
    EXPECT_FALSE(socket.IsOpen());
    const uint8_t byte = 0;
    EXPECT_EQ(socket.Send(&byte, 1), SocketStatus::Error);
    EXPECT_EQ(socket.LastError(), "Socket is not open");
}

}  // namespace
