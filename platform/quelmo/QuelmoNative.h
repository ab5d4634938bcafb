#pragma once

// C interface of the game-server client library. Every callback runs on the library's own
// thread; buffers and texts handed to a callback are valid only while it runs.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Opaque client handle. It is an identifier, never dereferenced by the library; a destroyed
// handle is never handed out again, so a stale one is refused instead of reaching freed memory.
typedef struct qc_client_s qc_client_t;

typedef struct QuelmoBuffer {
    const char* Data;
    int64_t Len;
} QuelmoBuffer;

typedef struct QuelmoBindingError {
    int32_t Code;         // QC_RC_SERVER_ERROR (-12) carries the server's payload in Buffer
    QuelmoBuffer Buffer;
    int32_t Uvcode;       // transport error code; always 0 here
} QuelmoBindingError;

// Result codes.
enum {
    QC_RC_OK = 0,
    QC_RC_ERROR = -1,
    QC_RC_NOT_INITIALIZED = -2,
    QC_RC_INVALID_JSON = -3,
    QC_RC_INVALID_ARG = -4,
    QC_RC_NOT_CONNECTED = -5,
    QC_RC_INVALID_STATE = -6,
    QC_RC_TIMEOUT = -7,
    QC_RC_INVALID_ROUTE = -8,
    QC_RC_SEND_REFUSED = -9,
    QC_RC_RESET = -10,
    QC_RC_HANDLER_ERROR = -11,
    QC_RC_SERVER_ERROR = -12
};

// Network events handed to event handlers.
enum {
    QC_EV_CONNECTED = 1,
    QC_EV_CONNECT_ERROR = 2,
    QC_EV_CONNECT_FAILED = 3,
    QC_EV_DISCONNECTED = 4,
    QC_EV_KICKED = 5,
    QC_EV_CONNECTION_LOST = 6,
    QC_EV_PROTOCOL_ERROR = 7
};

// Client states returned by qc_client_state.
enum {
    QC_ST_INITED = 0,
    QC_ST_CONNECTING = 1,
    QC_ST_CONNECTED = 2,
    QC_ST_DISCONNECTING = 3,
    QC_ST_UNKNOWN = 4
};

// Log levels.
enum {
    QC_LOG_DEBUG = 0,
    QC_LOG_INFO = 1,
    QC_LOG_WARN = 2,
    QC_LOG_ERROR = 3,
    QC_LOG_DISABLE = 4
};

typedef void (*qc_log_function_t)(int32_t level, const char* msg);
typedef void (*qc_assert_callback_t)(const char* expression, const char* file, int32_t line);
typedef void (*qc_request_cb_t)(qc_client_t* client, uint32_t request_id, const QuelmoBuffer* response);
typedef void (*qc_request_error_cb_t)(qc_client_t* client, uint32_t request_id, const QuelmoBindingError* error);
typedef void (*qc_push_cb_t)(qc_client_t* client, const char* route, const QuelmoBuffer* payload);
typedef void (*qc_event_cb_t)(qc_client_t* client, int32_t ev, void* ex_data, const char* arg1, const char* arg2);
typedef void (*qc_ex_data_destructor_t)(void* ex_data);

int32_t qc_binding_init_log_function(qc_log_function_t log_function);
void qc_binding_lib_init(int32_t log_level, const char* ca_file, const char* ca_path, qc_assert_callback_t assert_cb,
                         const char* platform, const char* build_number, const char* app_version);
void qc_lib_set_default_log_level(int32_t level);

// Booleans are 0/1. Returns 0 when the client cannot be created.
qc_client_t* qc_binding_create(int32_t enable_tls, int32_t enable_polling, int32_t enable_reconnect,
                               int32_t conn_timeout);
// Returns the handler id (>= 1) or a negative result code.
int32_t qc_client_add_ev_handler(qc_client_t* client, qc_event_cb_t cb, void* ex_data,
                                 qc_ex_data_destructor_t destructor);
int32_t qc_client_set_push_handler(qc_client_t* client, qc_push_cb_t cb);
// handshake_opts: a JSON object, or null for none. QC_RC_INVALID_JSON when it is not one.
int32_t qc_client_connect(qc_client_t* client, const char* host, int32_t port, const char* handshake_opts);
int32_t qc_client_disconnect(qc_client_t* client);
// timeout in seconds; 0 or negative waits for the reply as long as the connection lasts.
int32_t qc_binding_binary_request(qc_client_t* client, const char* route, const char* data, int64_t len,
                                  uint32_t request_id, int32_t timeout, qc_request_cb_t cb,
                                  qc_request_error_cb_t error_cb);
int32_t qc_client_state(qc_client_t* client);
// The client's serializer name ("json" or "protobuf"); release it with qc_client_free_serializer.
char* qc_client_serializer(qc_client_t* client);
void qc_client_free_serializer(char* serializer);
int32_t qc_client_rm_ev_handler(qc_client_t* client, int32_t handler_id);
int32_t qc_binding_destroy(qc_client_t* client);
// Library-owned texts, valid for the life of the process.
const char* qc_client_rc_str(int32_t rc);
const char* qc_client_ev_str(int32_t ev);
void tr_uv_tls_set_ca_file(const char* ca_file, const char* ca_path);

#ifdef __cplusplus
}
#endif
