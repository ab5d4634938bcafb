#pragma once

#include <string>

#include "platform/java/JavaObject.h"

namespace Orvane::Platform {

// Where the player's generated display name comes from.
class IPlayerNativeBinding {
public:
    virtual ~IPlayerNativeBinding() = default;
    virtual std::string PlayerName() = 0;
};

// The device name from the maker's Android library, asked at every read.
class PlayerAndroidBinding : public IPlayerNativeBinding {
public:
    // Opens the Java class; a missing class throws the bridge's exception.
    PlayerAndroidBinding();
    std::string PlayerName() override;

private:
    platform::java::JavaClass playerClass;
};

// A desktop host without Android.
class PlayerEditorBinding : public IPlayerNativeBinding {
public:
    std::string PlayerName() override { return "player-editor"; }
};

}  // namespace Orvane::Platform
