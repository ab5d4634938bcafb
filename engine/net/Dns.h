#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine::net {

// The answer of a name lookup: IPv4 addresses in the resolver's order, or the resolver's error.
struct DnsResult {
    std::vector<std::string> addresses;
    std::string error;  // empty when the lookup itself succeeded (it may still yield no address)
};

class Dns {
public:
    // Blocks the calling thread; for worker threads only.
    static DnsResult GetHostAddresses(const std::string& host);
    // Looks the name up on a thread of its own and posts `done` to the main thread.
    static void GetHostAddressesAsync(const std::string& host, std::function<void(const DnsResult&)> done);
};

}  // namespace engine::net
