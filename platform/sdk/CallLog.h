#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sdk {

// The calls an outside SDK's stand-in received, as "Name(arg1,arg2)" lines in arrival order.
// Written from any thread (some SDKs are called from their own threads).
class CallLog {
public:
    void Add(std::string line) {
        std::lock_guard lock(mutex);
        lines.push_back(std::move(line));
    }
    std::vector<std::string> All() const {
        std::lock_guard lock(mutex);
        return lines;
    }
    // Lines of calls to one operation ("Name(" prefix).
    std::vector<std::string> Of(std::string_view name) const {
        std::lock_guard lock(mutex);
        std::vector<std::string> out;
        for (const auto& l : lines) {
            if (l.size() > name.size() && l.compare(0, name.size(), name) == 0 && l[name.size()] == '(') out.push_back(l);
        }
        return out;
    }
    size_t Count(std::string_view name) const { return Of(name).size(); }
    void Clear() {
        std::lock_guard lock(mutex);
        lines.clear();
    }

private:
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

}  // namespace platform::sdk
