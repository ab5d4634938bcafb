#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Runtime/Services/Quelmo/IQuelmoBinding.h"
#include "Runtime/Services/Quelmo/QuelmoException.h"

namespace Quelmo {

enum class QuelmoLogLevel : int32_t {
    Debug = 0,
    Info = 1,
    Warn = 2,
    Error = 3,
    Disable = 4,
};

// The platform the game runs on, as the native library is told at initialisation.
enum class RuntimePlatform : int32_t {
    OSXEditor,
    OSXPlayer,
    WindowsPlayer,
    WindowsEditor,
    IPhonePlayer,
    Android,
    LinuxPlayer,
    LinuxEditor,
    WebGLPlayer,
};

// What the library is told about the host: the platform and the application's version. The
// game is an Android build; tests may pretend otherwise.
struct QuelmoHostInfo {
    RuntimePlatform Platform = RuntimePlatform::Android;
    std::string ApplicationVersion = "3.0";
};

// The process-wide binding to the native game-server library: it initialises the library once,
// keeps the handle -> listener table, and turns the library's callbacks (on its own thread) into
// work for the queue dispatcher. Listeners are held weakly; one lock guards both tables and is
// never held while a listener or a blocking native call runs.
class StaticQuelmoBinding {
public:
    static std::shared_ptr<IQuelmoQueueDispatcher> QueueDispatcher();
    static void QueueDispatcher(std::shared_ptr<IQuelmoQueueDispatcher> dispatcher);

    static QuelmoClientHandle CreateClient(bool enableTls, bool enablePolling, bool enableReconnect,
                                           int32_t connTimeout, std::shared_ptr<IQuelmoListener> listener);
    static void Connect(QuelmoClientHandle handle, const std::string& host, int32_t port,
                        const std::optional<std::string>& handshakeOpts);
    static void Disconnect(QuelmoClientHandle handle);
    static void SetCertificateName(const std::string& name);
    static void Request(QuelmoClientHandle handle, const std::string& route, const std::optional<std::string>& msg,
                        uint32_t requestId, int32_t timeout);
    static QuelmoClientState State(QuelmoClientHandle handle);
    static void Dispose(QuelmoClientHandle handle);
    static ProtobufSerializer::SerializationFormat ClientSerializer(QuelmoClientHandle handle);

    static void SetLogLevel(QuelmoLogLevel level);
    static QuelmoLogLevel LogLevel();

    // "mac", "windows", "ios", "android", "linux", else the platform's own name.
    static std::string PlatformName(RuntimePlatform platform);

    // Set before the first use of the binding; read at library initialisation.
    static void SetHostInfo(QuelmoHostInfo info);
    static QuelmoHostInfo HostInfo();

    // Forgets every client and the initialisation, so the next use initialises again.
    static void ResetForTests();
};

}  // namespace Quelmo
