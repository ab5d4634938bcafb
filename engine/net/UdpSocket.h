#pragma once

#include <cstdint>
#include <string>

namespace engine::net {

// How a socket call ended.
enum class SocketStatus : int32_t {
    Ok = 0,
    TimedOut = 1,   // nothing arrived within the receive time-out
    Error = 2,      // see `LastError()`
};

// An IPv4 UDP socket bound to one peer. Calls block the calling thread, so they belong on a
// worker thread, never on the main thread.
class UdpSocket {
public:
    UdpSocket();
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // `address` is a dotted IPv4 address (resolve names with `Dns` first).
    bool Connect(const std::string& address, uint16_t port);
    // 0 or less waits for ever.
    void SetReceiveTimeout(int32_t milliseconds) { receiveTimeoutMs = milliseconds; }

    SocketStatus Send(const void* bytes, size_t count);
    // Receives one datagram into `buffer` (a longer one is cut); `received` gets its length.
    SocketStatus Receive(void* buffer, size_t capacity, size_t& received);
    void Close();

    bool IsOpen() const { return fd >= 0; }
    const std::string& LastError() const { return lastError; }

private:
    SocketStatus Fail(const char* what);

    int fd = -1;
    int32_t receiveTimeoutMs = 0;
    std::string lastError;
};

}  // namespace engine::net
