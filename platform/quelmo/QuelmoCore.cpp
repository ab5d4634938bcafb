#include "platform/quelmo/QuelmoCore.h"

#include <utility>

#include <nlohmann/json.hpp>

namespace platform::quelmo {

namespace {

std::string Address(const std::string& host, int32_t port) { return host + ":" + std::to_string(port); }

const char* OrNull(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

}  // namespace

Core& Core::Get() {
    // Never destroyed: the library thread may still be parked when static destructors run.
    static Core* core = new Core();
    return *core;
}

Core::Core() {
    thread = std::thread([this] { Run(); });
    threadId = thread.get_id();
    thread.detach();
}

void Core::QueueDueTimers() {
    const int64_t now = clock->NowMs();
    while (!timers.empty() && timers.begin()->first <= now) {
        tasks.push_back(std::move(timers.begin()->second));
        timers.erase(timers.begin());
    }
}

void Core::Run() {
    std::unique_lock lock(queueMutex);
    for (;;) {
        QueueDueTimers();
        if (tasks.empty()) {
            idleCv.notify_all();
            if (timers.empty() || clock->IsManual()) {
                // A manual clock queues what came due itself when it moves.
                queueCv.wait(lock);
            } else {
                const int64_t wait = timers.begin()->first - clock->NowMs();
                queueCv.wait_for(lock, std::chrono::milliseconds(std::max<int64_t>(wait, 1)));
            }
            continue;
        }
        auto task = std::move(tasks.front());
        tasks.pop_front();
        running = true;
        lock.unlock();
        try {
            task();
        } catch (const std::exception& e) {
            Log(QC_LOG_ERROR, std::string("library task failed: ") + e.what());
        } catch (...) {
            Log(QC_LOG_ERROR, "library task failed");
        }
        lock.lock();
        running = false;
    }
}

void Core::Post(std::function<void()> task) {
    {
        std::lock_guard lock(queueMutex);
        tasks.push_back(std::move(task));
    }
    queueCv.notify_one();
}

void Core::PostAfter(std::chrono::milliseconds delay, std::function<void()> task) {
    {
        std::lock_guard lock(queueMutex);
        timers.emplace(clock->NowMs() + delay.count(), std::move(task));
    }
    queueCv.notify_one();
}

void Core::SetClock(std::shared_ptr<engine::TimerClock> newClock) {
    if (!newClock) newClock = std::make_shared<engine::SystemTimerClock>();
    std::shared_ptr<engine::TimerClock> old;
    int oldListener = 0;
    {
        std::lock_guard lock(queueMutex);
        old = std::exchange(clock, newClock);
        oldListener = std::exchange(clockListener, 0);
    }
    if (oldListener != 0) static_cast<engine::ManualTimerClock&>(*old).RemoveListener(oldListener);
    if (newClock->IsManual()) {
        // Called from Advance, before it returns: the timers that came due are queued by then,
        // so a WaitIdle after Advance waits for them.
        const int id = static_cast<engine::ManualTimerClock&>(*newClock).AddListener([this] {
            {
                std::lock_guard lock(queueMutex);
                QueueDueTimers();
            }
            queueCv.notify_one();
        });
        std::lock_guard lock(queueMutex);
        clockListener = id;
    }
    queueCv.notify_one();
}

bool Core::WaitIdle(std::chrono::milliseconds limit) {
    if (OnLibraryThread())
        return false;
    std::unique_lock lock(queueMutex);
    return idleCv.wait_for(lock, limit, [this] { return tasks.empty() && !running; });
}

void Core::Log(int32_t level, const std::string& text) {
    auto fn = logFunction.load();
    int32_t threshold = logLevel.load();
    if (fn == nullptr || level < threshold || threshold >= QC_LOG_DISABLE)
        return;
    fn(level, text.c_str());
}

void Core::CallLogFunction(int32_t level, const std::string& text) {
    if (auto fn = logFunction.load())
        fn(level, text.c_str());
}

int32_t Core::InitLogFunction(qc_log_function_t fn) {
    int32_t rc = logFunctionResult.load();
    if (rc != QC_RC_OK)
        return rc;
    logFunction = fn;
    return QC_RC_OK;
}

void Core::LibInit(LibInitRecord record, qc_assert_callback_t cb) {
    record.called = true;
    record.assertCallback = cb != nullptr;
    logLevel = record.logLevel;
    {
        std::lock_guard lock(mutex);
        libInit = std::move(record);
        assertCb = cb;
    }
    Log(QC_LOG_INFO, "library initialised");
}

void Core::SetDefaultLogLevel(int32_t level) { logLevel = level; }

qc_client_t* Core::Create(bool tls, bool polling, bool reconnect, int32_t timeout) {
    if (createFails)
        return nullptr;
    uint64_t id;
    {
        std::lock_guard lock(mutex);
        id = nextClientId++;
        auto client = std::make_unique<Client>();
        client->tls = tls;
        client->polling = polling;
        client->reconnect = reconnect;
        client->connTimeout = timeout;
        client->serializer = defaultSerializer;
        clients.emplace(id, std::move(client));
    }
    Log(QC_LOG_DEBUG, "client " + std::to_string(id) + " created");
    return ToHandle(id);
}

int32_t Core::AddEventHandler(qc_client_t* handle, qc_event_cb_t cb, void* exData, qc_ex_data_destructor_t dtor) {
    if (cb == nullptr)
        return QC_RC_INVALID_ARG;
    std::lock_guard lock(mutex);
    auto it = clients.find(ToId(handle));
    if (it == clients.end())
        return QC_RC_INVALID_ARG;
    int32_t id = it->second->nextHandlerId++;
    it->second->handlers.push_back({id, cb, exData, dtor});
    return id;
}

int32_t Core::SetPushHandler(qc_client_t* handle, qc_push_cb_t cb) {
    std::lock_guard lock(mutex);
    auto it = clients.find(ToId(handle));
    if (it == clients.end())
        return QC_RC_INVALID_ARG;
    it->second->push = cb;
    return QC_RC_OK;
}

int32_t Core::Connect(qc_client_t* handle, const char* host, int32_t port, const char* handshake) {
    if (host == nullptr)
        return QC_RC_INVALID_ARG;
    std::string text = "{}";
    if (handshake != nullptr) {
        auto parsed = nlohmann::json::parse(handshake, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object())
            return QC_RC_INVALID_JSON;
        text = handshake;
    }
    uint64_t id = ToId(handle);
    uint64_t epoch;
    {
        std::lock_guard lock(mutex);
        auto it = clients.find(id);
        if (it == clients.end())
            return QC_RC_INVALID_ARG;
        Client& client = *it->second;
        if (client.state != QC_ST_INITED)
            return QC_RC_INVALID_STATE;
        client.state = QC_ST_CONNECTING;
        epoch = ++client.epoch;
    }
    // The handshake carries the player's credentials: it is never written to the log.
    Log(QC_LOG_INFO, "client " + std::to_string(id) + " connecting to " + Address(host, port));
    Post([this, id, epoch, address = Address(host, port), text = std::move(text)]() mutable {
        ConnectTask(id, epoch, std::move(address), std::move(text));
    });
    return QC_RC_OK;
}

void Core::ConnectTask(uint64_t id, uint64_t epoch, std::string address, std::string handshake) {
    std::shared_ptr<ServerEndpoint> server;
    int32_t connTimeout = 0;
    {
        std::lock_guard lock(mutex);
        auto it = clients.find(id);
        if (it == clients.end() || it->second->epoch != epoch || it->second->state != QC_ST_CONNECTING)
            return;
        connTimeout = it->second->connTimeout;
        auto found = servers.find(address);
        if (found != servers.end())
            server = found->second.lock();
    }
    ConnectAnswer answer;
    if (!server) {
        answer.kind = ConnectAnswer::Reject;
        answer.rejection = ConnectRejection{QC_EV_CONNECT_FAILED, "connection refused", "no game server at " + address};
    } else {
        answer = server->Connect(id, handshake);
    }

    bool current = false;
    {
        std::lock_guard lock(mutex);
        auto it = clients.find(id);
        current = it != clients.end() && it->second->epoch == epoch && it->second->state == QC_ST_CONNECTING;
        if (current) {
            if (answer.kind == ConnectAnswer::Reject) {
                it->second->state = QC_ST_INITED;
            } else {
                it->second->server = server;
                if (answer.kind == ConnectAnswer::Accept)
                    it->second->state = QC_ST_CONNECTED;
            }
        }
    }
    if (!current) {
        // Disconnected or destroyed while the server was answering.
        if (server && answer.kind != ConnectAnswer::Reject)
            server->ClientGone(id);
        return;
    }
    switch (answer.kind) {
        case ConnectAnswer::Accept:
            Log(QC_LOG_INFO, "client " + std::to_string(id) + " connected");
            FireEvent(id, QC_EV_CONNECTED, std::nullopt, std::nullopt);
            break;
        case ConnectAnswer::Reject:
            Log(QC_LOG_WARN, "client " + std::to_string(id) + " failed to connect: " + answer.rejection.first);
            FireEvent(id, answer.rejection.event, answer.rejection.first, answer.rejection.second);
            break;
        case ConnectAnswer::Hold:
            if (connTimeout > 0) {
                PostAfter(std::chrono::seconds(connTimeout),
                          [this, id, epoch, address] { ConnectTimeoutTask(id, epoch, address); });
            }
            break;
    }
}

void Core::ConnectTimeoutTask(uint64_t id, uint64_t epoch, const std::string& address) {
    std::shared_ptr<ServerEndpoint> server;
    int32_t connTimeout = 0;
    {
        std::lock_guard lock(mutex);
        auto it = clients.find(id);
        if (it == clients.end() || it->second->epoch != epoch || it->second->state != QC_ST_CONNECTING)
            return;
        it->second->state = QC_ST_INITED;
        connTimeout = it->second->connTimeout;
        server = it->second->server.lock();
        it->second->server.reset();
    }
    if (server)
        server->ClientGone(id);
    Log(QC_LOG_WARN, "client " + std::to_string(id) + " timed out connecting");
    FireEvent(id, QC_EV_CONNECT_FAILED, std::string("connect timeout"),
              "no answer from " + address + " in " + std::to_string(connTimeout) + " s");
}

void Core::AcceptHeldConnect(uint64_t id) {
    Post([this, id] {
        {
            std::lock_guard lock(mutex);
            auto it = clients.find(id);
            if (it == clients.end() || it->second->state != QC_ST_CONNECTING)
                return;  // timed out, disconnected or destroyed meanwhile
            auto server = it->second->server.lock();
            if (!server)
                return;
            it->second->state = QC_ST_CONNECTED;
            server->HeldConnectAccepted(id);
        }
        Log(QC_LOG_INFO, "client " + std::to_string(id) + " connected");
        FireEvent(id, QC_EV_CONNECTED, std::nullopt, std::nullopt);
    });
}

int32_t Core::Disconnect(qc_client_t* handle) {
    uint64_t id = ToId(handle);
    uint64_t epoch;
    {
        std::lock_guard lock(mutex);
        auto it = clients.find(id);
        if (it == clients.end())
            return QC_RC_INVALID_ARG;
        Client& client = *it->second;
        if (client.state != QC_ST_CONNECTED && client.state != QC_ST_CONNECTING)
            return QC_RC_INVALID_STATE;
        client.state = QC_ST_DISCONNECTING;
        epoch = client.epoch;
    }
    Post([this, id, epoch] { DisconnectTask(id, epoch); });
    return QC_RC_OK;
}

void Core::DisconnectTask(uint64_t id, uint64_t epoch) {
    DropConnection(
        id, [epoch](const Client& client) { return client.epoch == epoch && client.state == QC_ST_DISCONNECTING; },
        QC_LOG_INFO, "disconnected", QC_EV_DISCONNECTED, std::nullopt, std::nullopt);
}

void Core::EndConnection(uint64_t id, int32_t event, std::optional<std::string> first,
                         std::optional<std::string> second) {
    Post([this, id, event, first = std::move(first), second = std::move(second)] {
        DropConnection(
            id, [](const Client& client) { return client.state == QC_ST_CONNECTED; }, QC_LOG_WARN,
            "lost its connection", event, first, second);
    });
}

void Core::DropConnection(uint64_t id, const std::function<bool(const Client&)>& applies, int32_t logLevel,
                          const std::string& logText, int32_t event, const std::optional<std::string>& first,
                          const std::optional<std::string>& second) {
    std::shared_ptr<ServerEndpoint> server;
    std::map<uint64_t, Pending> pending;
    {
        std::lock_guard lock(mutex);
        auto it = clients.find(id);
        if (it == clients.end() || !applies(*it->second))
            return;
        Client& client = *it->second;
        client.state = QC_ST_INITED;
        server = client.server.lock();
        client.server.reset();
        pending.swap(client.pending);
    }
    if (server)
        server->ClientGone(id);
    Log(logLevel, "client " + std::to_string(id) + " " + logText);
    FinishConnection(id, std::move(pending), event, first, second);
}

void Core::FinishConnection(uint64_t id, std::map<uint64_t, Pending> pending, int32_t event,
                            const std::optional<std::string>& first, const std::optional<std::string>& second) {
    Outcome reset{QC_RC_RESET, {}};
    for (auto& [seq, request] : pending)
        CallRequestCallback(id, request, reset);
    FireEvent(id, event, first, second);
}

void Core::RaiseEvent(uint64_t id, int32_t event, std::optional<std::string> first,
                      std::optional<std::string> second) {
    Post([this, id, event, first = std::move(first), second = std::move(second)] { FireEvent(id, event, first, second); });
}

void Core::FireEvent(uint64_t id, int32_t event, const std::optional<std::string>& first,
                     const std::optional<std::string>& second) {
    std::lock_guard deliver(delivery);
    std::vector<EventHandler> handlers;
    {
        std::lock_guard lock(mutex);
        auto it = clients.find(id);
        if (it == clients.end())
            return;
        handlers = it->second->handlers;
    }
    for (const auto& handler : handlers)
        handler.cb(ToHandle(id), event, handler.exData, OrNull(first), OrNull(second));
}

int32_t Core::Request(qc_client_t* handle, const char* route, const char* data, int64_t len, uint32_t requestId,
                      int32_t timeout, qc_request_cb_t cb, qc_request_error_cb_t errorCb) {
    if (route == nullptr || *route == '\0' || len < 0 || (data == nullptr && len > 0))
        return QC_RC_INVALID_ARG;
    uint64_t id = ToId(handle);
    uint64_t seq;
    std::shared_ptr<ServerEndpoint> server;
    IncomingRequest request;
    {
        std::lock_guard lock(mutex);
        auto it = clients.find(id);
        if (it == clients.end())
            return QC_RC_INVALID_ARG;
        Client& client = *it->second;
        if (client.state != QC_ST_CONNECTED)
            return QC_RC_NOT_CONNECTED;
        server = client.server.lock();
        if (!server)
            return QC_RC_NOT_CONNECTED;
        if (server->RefusesSends())
            return QC_RC_SEND_REFUSED;
        seq = nextSeq++;
        client.pending.emplace(seq, Pending{requestId, cb, errorCb});
        request.serializer = client.serializer;
    }
    request.route = route;
    if (len > 0)
        request.body.assign(data, static_cast<size_t>(len));
    request.requestId = requestId;
    request.timeout = timeout;
    Post([server, id, seq, request = std::move(request)]() mutable { server->Request(id, seq, std::move(request)); });
    if (timeout > 0) {
        PostAfter(std::chrono::seconds(timeout), [this, id, seq] {
            Complete(id, seq, Outcome{QC_RC_TIMEOUT, {}});
        });
    }
    return QC_RC_OK;
}

void Core::Complete(uint64_t id, uint64_t seq, Outcome outcome) {
    auto finish = [this, id, seq, outcome = std::move(outcome)] {
        std::lock_guard deliver(delivery);
        Pending pending;
        {
            std::lock_guard lock(mutex);
            auto it = clients.find(id);
            if (it == clients.end())
                return;
            auto found = it->second->pending.find(seq);
            if (found == it->second->pending.end())
                return;  // already answered, timed out or reset
            pending = found->second;
            it->second->pending.erase(found);
        }
        CallRequestCallback(id, pending, outcome);
    };
    if (OnLibraryThread())
        finish();
    else
        Post(std::move(finish));
}

void Core::CallRequestCallback(uint64_t id, const Pending& pending, const Outcome& outcome) {
    std::lock_guard deliver(delivery);
    QuelmoBuffer buffer{outcome.bytes.data(), static_cast<int64_t>(outcome.bytes.size())};
    if (outcome.code == QC_RC_OK) {
        if (pending.cb != nullptr)
            pending.cb(ToHandle(id), pending.requestId, &buffer);
    } else if (pending.errorCb != nullptr) {
        QuelmoBindingError error{outcome.code, buffer, 0};
        pending.errorCb(ToHandle(id), pending.requestId, &error);
    }
}

void Core::Push(uint64_t id, std::string route, std::string bytes) {
    Post([this, id, route = std::move(route), bytes = std::move(bytes)] {
        std::lock_guard deliver(delivery);
        qc_push_cb_t push = nullptr;
        {
            std::lock_guard lock(mutex);
            auto it = clients.find(id);
            if (it == clients.end() || it->second->state != QC_ST_CONNECTED)
                return;
            push = it->second->push;
        }
        if (push == nullptr)
            return;
        QuelmoBuffer buffer{bytes.data(), static_cast<int64_t>(bytes.size())};
        push(ToHandle(id), route.c_str(), &buffer);
    });
}

int32_t Core::State(qc_client_t* handle) {
    std::lock_guard lock(mutex);
    auto it = clients.find(ToId(handle));
    return it == clients.end() ? QC_ST_UNKNOWN : it->second->state;
}

std::string Core::Serializer(qc_client_t* handle) { return ClientSerializer(ToId(handle)); }

std::string Core::ClientSerializer(uint64_t id) {
    std::lock_guard lock(mutex);
    auto it = clients.find(id);
    return it == clients.end() ? std::string() : it->second->serializer;
}

int32_t Core::RemoveEventHandler(qc_client_t* handle, int32_t handlerId) {
    std::lock_guard deliver(delivery);
    EventHandler removed;
    {
        std::lock_guard lock(mutex);
        auto it = clients.find(ToId(handle));
        if (it == clients.end())
            return QC_RC_INVALID_ARG;
        auto& handlers = it->second->handlers;
        auto found = std::find_if(handlers.begin(), handlers.end(),
                                  [&](const EventHandler& h) { return h.id == handlerId; });
        if (found == handlers.end())
            return QC_RC_INVALID_ARG;
        removed = *found;
        handlers.erase(found);
    }
    if (removed.destructor != nullptr)
        removed.destructor(removed.exData);
    return QC_RC_OK;
}

int32_t Core::Destroy(qc_client_t* handle) {
    std::lock_guard deliver(delivery);
    uint64_t id = ToId(handle);
    std::unique_ptr<Client> client;
    {
        std::lock_guard lock(mutex);
        auto it = clients.find(id);
        if (it == clients.end())
            return QC_RC_INVALID_ARG;
        client = std::move(it->second);
        clients.erase(it);
    }
    if (auto server = client->server.lock())
        server->ClientGone(id);
    for (const auto& handler : client->handlers) {
        if (handler.destructor != nullptr)
            handler.destructor(handler.exData);
    }
    Log(QC_LOG_DEBUG, "client " + std::to_string(id) + " destroyed");
    return QC_RC_OK;
}

void Core::SetCaFile(const char* file, const char* path) {
    std::lock_guard lock(mutex);
    caFile = CaFileRecord{file != nullptr ? file : "", path != nullptr ? std::optional<std::string>(path) : std::nullopt};
}

bool Core::RegisterServer(const std::string& address, std::weak_ptr<ServerEndpoint> server) {
    std::lock_guard lock(mutex);
    auto it = servers.find(address);
    if (it != servers.end() && !it->second.expired())
        return false;
    servers[address] = std::move(server);
    return true;
}

void Core::UnregisterServer(const std::string& address) {
    std::lock_guard lock(mutex);
    servers.erase(address);
}

void Core::SetDefaultSerializer(std::string name) {
    std::lock_guard lock(mutex);
    defaultSerializer = std::move(name);
}

bool Core::SetClientSerializer(qc_client_t* handle, std::string name) {
    std::lock_guard lock(mutex);
    auto it = clients.find(ToId(handle));
    if (it == clients.end())
        return false;
    it->second->serializer = std::move(name);
    return true;
}

void Core::CallAssert(const std::string& expression, const std::string& file, int32_t line) {
    Post([this, expression, file, line] {
        qc_assert_callback_t cb;
        {
            std::lock_guard lock(mutex);
            cb = assertCb;
        }
        if (cb != nullptr)
            cb(expression.c_str(), file.c_str(), line);
    });
}

LibInitRecord Core::LibInitCapture() {
    std::lock_guard lock(mutex);
    return libInit;
}

std::optional<CaFileRecord> Core::CaFileCapture() {
    std::lock_guard lock(mutex);
    return caFile;
}

std::optional<ClientInfo> Core::Info(qc_client_t* handle) {
    std::lock_guard lock(mutex);
    auto it = clients.find(ToId(handle));
    if (it == clients.end())
        return std::nullopt;
    const Client& c = *it->second;
    return ClientInfo{c.tls,     c.polling,           c.reconnect,          c.connTimeout,  c.serializer,
                      c.state,   c.handlers.size(),   c.push != nullptr,    c.pending.size()};
}

size_t Core::LiveClients() {
    std::lock_guard lock(mutex);
    return clients.size();
}

void Core::ResetForTests() {
    WaitIdle(std::chrono::seconds(5));
    std::vector<uint64_t> ids;
    {
        std::lock_guard lock(mutex);
        for (const auto& [id, client] : clients)
            ids.push_back(id);
    }
    for (uint64_t id : ids)
        Destroy(ToHandle(id));
    {
        std::lock_guard queue(queueMutex);
        timers.clear();
    }
    SetClock(nullptr);
    std::lock_guard lock(mutex);
    defaultSerializer = "protobuf";
    caFile.reset();
    createFails = false;
    logFunctionResult = QC_RC_OK;
}

}  // namespace platform::quelmo
