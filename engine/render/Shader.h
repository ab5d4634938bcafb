#pragma once

#include <string>
#include <string_view>

namespace engine {

// Shader property names and their ids. An id stands for its name for the life of the process:
// the same name always gives the same id, different names different ids, from any thread.
class Shader {
public:
    static int PropertyToID(std::string_view name);
    // The name behind an id, or empty for an id never handed out.
    static std::string IDToName(int id);
};

}  // namespace engine
