#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/java/JavaObject.h"

namespace Orvane::Platform::Purchases::Binding {

// Static calls into one Java class.
class IAndroidNativeBridge {
public:
    virtual ~IAndroidNativeBridge() = default;
    // A static method that returns nothing.
    virtual void CallStatic(const std::string& methodName, const std::vector<platform::java::Value>& args) = 0;
    // A static method that returns text; Java null gives none.
    virtual std::optional<std::string> CallStaticText(const std::string& methodName,
                                                      const std::vector<platform::java::Value>& args) = 0;
};

// Opens the class at construction; an unknown class throws as the Java bridge does.
class AndroidNativeBridge : public IAndroidNativeBridge {
public:
    explicit AndroidNativeBridge(std::string className) : javaClass(std::move(className)) {}

    void CallStatic(const std::string& methodName, const std::vector<platform::java::Value>& args) override;
    std::optional<std::string> CallStaticText(const std::string& methodName,
                                              const std::vector<platform::java::Value>& args) override;

private:
    platform::java::JavaClass javaClass;
};

}  // namespace Orvane::Platform::Purchases::Binding
