/*
 * Exposes the client library as plain C functions. Calls that act on the library or a client pass
 * straight to the Core reached through Core::Get(), and this layer only adapts C arguments:
 * nullable texts, 0/1 flags and a heap copy for a returned string. Nothing is stored here, so
 * client handles and callbacks go on as given and result codes come back unchanged. The two
 * code-to-name lookups and the release of a serializer text work without Core.
 */
#include "platform/quelmo/QuelmoNative.h"

#include <cstdlib>
#include <cstring>

#include "platform/quelmo/QuelmoCore.h"

using platform::quelmo::Core;

namespace {

// Keeps null apart from an empty text: null becomes nullopt, while "" becomes a present, empty
// string. The check has to come first, because building a std::string from a null pointer is
// undefined.
std::optional<std::string> Text(const char* text) {
    return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

}  // namespace

extern "C" {

int32_t qc_binding_init_log_function(qc_log_function_t log_function) {
    return Core::Get().InitLogFunction(log_function);
}

void qc_binding_lib_init(int32_t log_level, const char* ca_file, const char* ca_path, qc_assert_callback_t assert_cb,
                         const char* platform, const char* build_number, const char* app_version) {
    platform::quelmo::LibInitRecord record;
    record.logLevel = log_level;
    record.caFile = Text(ca_file);
    record.caPath = Text(ca_path);
    // These three fields drop the difference between null and empty, unlike the two CA fields
    // above, which keep it through Text.
    record.platform = platform != nullptr ? platform : "";
    record.buildNumber = build_number != nullptr ? build_number : "";
    record.appVersion = app_version != nullptr ? app_version : "";
    Core::Get().LibInit(std::move(record), assert_cb);
}

void qc_lib_set_default_log_level(int32_t level) { Core::Get().SetDefaultLogLevel(level); }

qc_client_t* qc_binding_create(int32_t enable_tls, int32_t enable_polling, int32_t enable_reconnect,
                               int32_t conn_timeout) {
    // Any nonzero flag counts as true, so 2 or -1 enables an option just as 1 does.
    return Core::Get().Create(enable_tls != 0, enable_polling != 0, enable_reconnect != 0, conn_timeout);
}

// The one return value carries either an id or an error, so test for a negative number before
// keeping it for qc_client_rm_ev_handler.
int32_t qc_client_add_ev_handler(qc_client_t* client, qc_event_cb_t cb, void* ex_data,
                                 qc_ex_data_destructor_t destructor) {
    return Core::Get().AddEventHandler(client, cb, ex_data, destructor);
}

int32_t qc_client_set_push_handler(qc_client_t* client, qc_push_cb_t cb) {
    return Core::Get().SetPushHandler(client, cb);
}

int32_t qc_client_connect(qc_client_t* client, const char* host, int32_t port, const char* handshake_opts) {
    return Core::Get().Connect(client, host, port, handshake_opts);
}

int32_t qc_client_disconnect(qc_client_t* client) { return Core::Get().Disconnect(client); }

// The payload travels as pointer plus length and is not measured as a C string here, so zero bytes
// inside it do not shorten it.
int32_t qc_binding_binary_request(qc_client_t* client, const char* route, const char* data, int64_t len,
                                  uint32_t request_id, int32_t timeout, qc_request_cb_t cb,
                                  qc_request_error_cb_t error_cb) {
    return Core::Get().Request(client, route, data, len, request_id, timeout, cb, error_cb);
}

int32_t qc_client_state(qc_client_t* client) { return Core::Get().State(client); }

char* qc_client_serializer(qc_client_t* client) {
    std::string name = Core::Get().Serializer(client);
    // The name is a local string that dies on return, so the caller gets its own copy. The extra
    // byte holds the terminator: "json" takes 5 bytes. If the allocation fails, the caller
    // receives null.
    char* copy = static_cast<char*>(std::malloc(name.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, name.c_str(), name.size() + 1);
    return copy;
}

// Pairs with the malloc in qc_client_serializer, so the memory is released by the same C runtime
// that allocated it. Null is accepted and does nothing.
void qc_client_free_serializer(char* serializer) { std::free(serializer); }

int32_t qc_client_rm_ev_handler(qc_client_t* client, int32_t handler_id) {
    return Core::Get().RemoveEventHandler(client, handler_id);
}

int32_t qc_binding_destroy(qc_client_t* client) { return Core::Get().Destroy(client); }

const char* qc_client_rc_str(int32_t rc) {
    switch (rc) {
        case QC_RC_OK: return "QC_RC_OK";
        case QC_RC_ERROR: return "QC_RC_ERROR";
        case QC_RC_NOT_INITIALIZED: return "QC_RC_NOT_INITIALIZED";
        case QC_RC_INVALID_JSON: return "QC_RC_INVALID_JSON";
        case QC_RC_INVALID_ARG: return "QC_RC_INVALID_ARG";
        case QC_RC_NOT_CONNECTED: return "QC_RC_NOT_CONNECTED";
        case QC_RC_INVALID_STATE: return "QC_RC_INVALID_STATE";
        case QC_RC_TIMEOUT: return "QC_RC_TIMEOUT";
        case QC_RC_INVALID_ROUTE: return "QC_RC_INVALID_ROUTE";
        case QC_RC_SEND_REFUSED: return "QC_RC_SEND_REFUSED";
        case QC_RC_RESET: return "QC_RC_RESET";
        case QC_RC_SERVER_ERROR: return "QC_RC_SERVER_ERROR";
        default: return "QC_RC_UNKNOWN";
    }
}

// Returns string literals, which the caller must not free. A number outside the listed events,
// such as 0 or 8, gives "QC_EV_UNKNOWN".
const char* qc_client_ev_str(int32_t ev) {
    switch (ev) {
        case QC_EV_CONNECTED: return "QC_EV_CONNECTED";
        case QC_EV_CONNECT_ERROR: return "QC_EV_CONNECT_ERROR";
        case QC_EV_CONNECT_FAILED: return "QC_EV_CONNECT_FAILED";
        case QC_EV_DISCONNECTED: return "QC_EV_DISCONNECTED";
        case QC_EV_KICKED: return "QC_EV_KICKED";
        case QC_EV_CONNECTION_LOST: return "QC_EV_CONNECTION_LOST";
        case QC_EV_PROTOCOL_ERROR: return "QC_EV_PROTOCOL_ERROR";
        default: return "QC_EV_UNKNOWN";
    }
}

void tr_uv_tls_set_ca_file(const char* ca_file, const char* ca_path) { Core::Get().SetCaFile(ca_file, ca_path); }

}  // extern "C"
