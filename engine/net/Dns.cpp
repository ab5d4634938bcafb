/*
 * Resolves a host name to distinct IPv4 strings through the system resolver, which blocks. The
 * asynchronous form does this on a detached thread and posts the answer, so the callback runs when
 * the main-thread queue is drained.
 */
#include "engine/net/Dns.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <memory>
#include <thread>

#include "engine/async/MainThread.h"

namespace engine::net {

DnsResult Dns::GetHostAddresses(const std::string& host) {
    DnsResult result;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps getaddrinfo from listing the same address once for each type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* list = nullptr;
    const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &list);
    if (rc != 0) {
        result.error = ::gai_strerror(rc);
        return result;
    }
    for (addrinfo* it = list; it != nullptr; it = it->ai_next) {
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(it->ai_addr);
        if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) != nullptr) {
            std::string address(text);
            bool seen = false;
            for (const auto& a : result.addresses) seen = seen || a == address;
            if (!seen) result.addresses.push_back(std::move(address));
        }
    }
    ::freeaddrinfo(list);
    return result;
}

void Dns::GetHostAddressesAsync(const std::string& host, std::function<void(const DnsResult&)> done) {
    (void)MainThread::Pending();  // the queue outlives a lookup still running at exit
    // The name is captured by value because the detached thread can outlive the caller's string.
    std::thread([host, done = std::move(done)]() mutable {
        // Shared ownership lets copies of the posted closure refer to one result.
        auto result = std::make_shared<DnsResult>(GetHostAddresses(host));
        MainThread::Post([result, done = std::move(done)] {
            if (done) done(*result);
        });
    }).detach();
}

}  // namespace engine::net
