/*
 * Checks that a request turns down a server whose certificate it cannot verify, and accepts the
 * same server once verification is switched off for that request. A small OpenSSL server answers
 * on its own thread, one connection at a time. Its constructor prepares the certificate and the
 * listening socket before the thread starts, and its destructor joins the thread before releasing
 * them.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/async/MainThread.h"
#include "engine/web/WebRequest.h"
#include "tests/support/PumpUntil.h"

namespace {

using engine::WebRequest;
using engine::WebRequestResult;

// An HTTPS server on 127.0.0.1 with a self-signed certificate made on the spot: no client
// that checks certificates may trust it.
class SelfSignedHttpsServer {
public:
    SelfSignedHttpsServer() {
        ctx = SSL_CTX_new(TLS_server_method());
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name and the key signs its own certificate, which makes
        // it self-signed. The subject has to be filled in before it is copied here.
        X509_set_issuer_name(cert, name);
        // Signed last, because the signature covers the fields set above.
        X509_sign(cert, key, EVP_sha256());
        SSL_CTX_use_certificate(ctx, cert);
        SSL_CTX_use_PrivateKey(ctx, key);
        // The context holds its own references to the certificate and key, so the local ones can
        // be released.
        X509_free(cert);
        EVP_PKEY_free(key);

        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays 0, so the system picks a free one; getsockname then reads it back for
        // Url.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 8);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        thread = std::thread([this] { Run(); });
    }

    ~SelfSignedHttpsServer() {
        stop = true;
        // The join comes before the socket and context are released, because Run uses both until
        // it returns.
        thread.join();
        ::close(fd);
        SSL_CTX_free(ctx);
    }

    std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port) + path; }

private:
    void Run() {
        while (!stop) {
            pollfd p{fd, POLLIN, 0};
            // The 20 ms timeout lets the loop look at stop regularly, even when no client
            // connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int client = ::accept(fd, nullptr, nullptr);
            if (client < 0) continue;
            SSL* ssl = SSL_new(ctx);
            SSL_set_fd(ssl, client);
            // A client that rejects the certificate breaks off the handshake, and the loop simply
            // moves on to the next connection.
            if (SSL_accept(ssl) == 1) {
                std::string request;
                char buffer[1024];
                // The headers may arrive in several reads, so reading goes on until the blank line
                // that ends them.
                while (request.find("\r\n\r\n") == std::string::npos) {
                    const int got = SSL_read(ssl, buffer, sizeof buffer);
                    if (got <= 0) break;
                    request.append(buffer, static_cast<size_t>(got));
                }
                const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 6\r\nConnection: close\r\n\r\nsecure";
                SSL_write(ssl, reply.data(), static_cast<int>(reply.size()));
                SSL_shutdown(ssl);
            }
            SSL_free(ssl);
            ::close(client);
        }
    }

    SSL_CTX* ctx = nullptr;
    int fd = -1;
    int port = 0;
    std::atomic<bool> stop{false};
    std::thread thread;
};

std::shared_ptr<WebRequest> SendAndWait(std::shared_ptr<WebRequest> request) {
    bool completed = false;
    request->SendWebRequest([&](WebRequest&) { completed = true; });
    EXPECT_TRUE(PumpUntil([&] { return completed; }, Pump::MainQueue));
    return request;
}

TEST(WebRequestTls, CertificatesAreCheckedUnlessATestTurnsItOff) {
    engine::MainThread::ResetForTests();
    SelfSignedHttpsServer server;

    auto checked = WebRequest::Get(server.Url("/time"));
    // Verification has to be on without the caller asking for it.
    EXPECT_TRUE(checked->certificateVerification);
    SendAndWait(checked);
    EXPECT_EQ(checked->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(checked->responseCode(), 0);
    EXPECT_EQ(checked->error(), "Unable to complete SSL connection");
    EXPECT_EQ(checked->text(), "");

    auto unchecked = WebRequest::Get(server.Url("/time"));
    unchecked->certificateVerification = false;
    SendAndWait(unchecked);
    EXPECT_EQ(unchecked->result(), WebRequestResult::Success);
    EXPECT_EQ(unchecked->text(), "secure");
}

}  // namespace
