#include "platform/java/JavaProxy.h"

#include "platform/java/JavaVm.h"

namespace platform::java {

JavaProxy::JavaProxy(std::string interfaceName_) : interfaceName(std::move(interfaceName_)) {}

void JavaProxy::On(std::string method, Handler handler) {
    std::lock_guard lock(mutex);
    handlers[std::move(method)] = std::move(handler);
}

Value JavaProxy::Invoke(const std::string& method, const std::vector<Value>& args) {
    Handler handler;
    {
        std::lock_guard lock(mutex);
        auto it = handlers.find(method);
        if (it != handlers.end()) handler = it->second;
    }
    if (!handler) throw JavaException("java.lang.NoSuchMethodError", "No such proxy method: " + interfaceName + "." + method);
    return handler(args);
}

ObjectPtr JavaProxy::JavaObjectOf() {
    std::lock_guard lock(mutex);
    if (auto existing = object.lock()) return existing;
    auto created = std::make_shared<Instance>("java.lang.reflect.Proxy", shared_from_this());
    object = created;
    return created;
}

}  // namespace platform::java
