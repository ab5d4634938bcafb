/*
 * Wraps one datagram socket whose descriptor doubles as the open flag: -1 means closed. Connect
 * must succeed before Send or Receive; each failure leaves its text in lastError for the caller to
 * read.
 */
#include "engine/net/UdpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::net {

UdpSocket::UdpSocket() = default;

UdpSocket::~UdpSocket() { Close(); }

SocketStatus UdpSocket::Fail(const char* what) {
    lastError = std::string(what) + ": " + std::strerror(errno);
    return SocketStatus::Error;
}

bool UdpSocket::Connect(const std::string& address, uint16_t port) {
    // Dropping the old socket first means a failed Connect leaves the object closed, not tied to
    // its former peer.
    Close();
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &peer.sin_addr) != 1) {
        lastError = "Not an IPv4 address: " + address;
        return false;
    }
    fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        Fail("socket");
        return false;
    }
    // For UDP this sends nothing: it fixes the peer, so send needs no address and recv takes
    // datagrams from that peer only.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
        // The error text is built before Close, which could overwrite errno.
        Fail("connect");
        Close();
        return false;
    }
    return true;
}

SocketStatus UdpSocket::Send(const void* bytes, size_t count) {
    if (fd < 0) {
        lastError = "Socket is not open";
        return SocketStatus::Error;
    }
    const ssize_t sent = ::send(fd, bytes, count, MSG_NOSIGNAL);
    if (sent < 0) return Fail("send");
    return SocketStatus::Ok;
}

SocketStatus UdpSocket::Receive(void* buffer, size_t capacity, size_t& received) {
    received = 0;
    if (fd < 0) {
        lastError = "Socket is not open";
        return SocketStatus::Error;
    }
    pollfd p{fd, POLLIN, 0};
    for (;;) {
        // poll returns at once for 0 and waits without limit for a negative value, hence the
        // mapping to -1.
        const int ready = ::poll(&p, 1, receiveTimeoutMs > 0 ? receiveTimeoutMs : -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return Fail("poll");
        if (ready == 0) {
            lastError = "Receive timed out";
            return SocketStatus::TimedOut;
        }
        break;
    }
    const ssize_t got = ::recv(fd, buffer, capacity, 0);
    if (got < 0) return Fail("recv");
    // An empty datagram is valid and ends as Ok with a length of 0.
    received = static_cast<size_t>(got);
    return SocketStatus::Ok;
}

void UdpSocket::Close() {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

}  // namespace engine::net
