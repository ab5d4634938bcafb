#pragma once

namespace KMR {

// The device keychain; this platform keeps nothing in it.
class Keychain {
public:
    static void Clear() {}
};

}  // namespace KMR
