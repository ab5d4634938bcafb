#include "Runtime/KMR/BootTimePlugin.h"

#include <memory>

#include "platform/java/AndroidDevice.h"
#include "platform/java/JavaObject.h"

namespace KMR {

int64_t BootTimePlugin::GetUtcBootTime() {
    // The class handle is made once and kept.
    static const auto retriever = std::make_unique<platform::java::JavaClass>(platform::java::classes::KmrDeviceInfoRetriever);
    return retriever->CallStatic<int64_t>("getSystemBootTime");
}

}  // namespace KMR
