#include "tests/support/FakeSntpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

void PutBe32(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value >> 24);
    at[1] = static_cast<uint8_t>(value >> 16);
    at[2] = static_cast<uint8_t>(value >> 8);
    at[3] = static_cast<uint8_t>(value);
}

}  // namespace

FakeSntpServer::FakeSntpServer() {
    fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("FakeSntpServer could not bind");
    }
    port = ntohs(address.sin_port);
    thread = std::thread([this] { Run(); });
}

FakeSntpServer::~FakeSntpServer() {
    stop = true;
    thread.join();
    ::close(fd);
}

void FakeSntpServer::SetTransmitTime(uint32_t secondsSince1900, uint32_t fractionOfSecond) {
    seconds = secondsSince1900;
    fraction = fractionOfSecond;
}

std::vector<FakeSntpServer::Packet> FakeSntpServer::Requests() const {
    std::lock_guard lock(mutex);
    return requests;
}

void FakeSntpServer::Run() {
    while (!stop) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        Packet packet{};
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t got = ::recvfrom(fd, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (got <= 0) continue;
        {
            std::lock_guard lock(mutex);
            requests.push_back(packet);
        }
        if (quiet || got != 48) continue;
        Packet reply{};
        reply[0] = header;        // leap indicator 0, version 4, mode 4 (server) unless set
        reply[1] = replyStratum;  // stratum 1 unless set
        PutBe32(&reply[32], seconds);  // receive timestamp
        PutBe32(&reply[36], fraction);
        PutBe32(&reply[40], seconds);  // transmit timestamp
        PutBe32(&reply[44], fraction);
        ::sendto(fd, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), fromLength);
    }
}
