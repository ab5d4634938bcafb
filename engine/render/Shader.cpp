#include "engine/render/Shader.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct PropertyTable {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;  // index = id - 1
};

PropertyTable& Table() {
    // Never freed: ids are handed to statics of other classes that outlive this file's statics.
    static PropertyTable* table = new PropertyTable();
    return *table;
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
    PropertyTable& t = Table();
    std::lock_guard lock(t.mutex);
    auto [it, added] = t.ids.try_emplace(std::string(name), static_cast<int>(t.names.size()) + 1);
    if (added) t.names.emplace_back(name);
    return it->second;
}

std::string Shader::IDToName(int id) {
    PropertyTable& t = Table();
    std::lock_guard lock(t.mutex);
    if (id < 1 || static_cast<size_t>(id) > t.names.size()) return {};
    return t.names[static_cast<size_t>(id) - 1];
}

}  // namespace engine
