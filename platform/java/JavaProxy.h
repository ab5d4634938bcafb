#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/java/JavaValue.h"

namespace platform::java {

// A C++ object that implements a named Java interface. Handed to Java as an argument, it
// becomes a Java object of that interface; the Java side calls its methods on threads of its
// own, so handlers must be safe to run off the main thread. Own it through std::shared_ptr.
class JavaProxy : public std::enable_shared_from_this<JavaProxy> {
public:
    using Handler = std::function<Value(const std::vector<Value>&)>;

    explicit JavaProxy(std::string interfaceName);
    virtual ~JavaProxy() = default;
    JavaProxy(const JavaProxy&) = delete;
    JavaProxy& operator=(const JavaProxy&) = delete;

    const std::string& InterfaceName() const { return interfaceName; }

    // Called by the Java side (through JavaVm::CallMethod). The default dispatches to the
    // handler registered under the method's name; an unknown name throws
    // java.lang.NoSuchMethodError, as the real bridge does.
    virtual Value Invoke(const std::string& method, const std::vector<Value>& args);

    // The Java object standing for this proxy (the same object on every call).
    ObjectPtr JavaObjectOf();

protected:
    // Registers a handler; call from the constructor, before Java can see the proxy.
    void On(std::string method, Handler handler);

private:
    std::string interfaceName;
    std::map<std::string, Handler> handlers;
    std::mutex mutex;
    std::weak_ptr<Instance> object;
};

}  // namespace platform::java
