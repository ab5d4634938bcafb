/*
 * Holds a process-wide map from name to shared sprite, which Register fills and Find and Frames
 * read.
 */
#include "engine/render/SpriteLibrary.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, SpritePtr, std::less<>>& Table() {
    // The transparent std::less<> lets Find search by string_view without building a string.
    static auto* table = new std::map<std::string, SpritePtr, std::less<>>();
    return *table;
}

}  // namespace

void SpriteLibrary::Register(SpritePtr sprite) {
    if (!sprite || sprite->name.empty()) return;
    // The key is a copy of the name, so renaming a sprite later doesn't move its entry.
    Table()[sprite->name] = std::move(sprite);
}

SpritePtr SpriteLibrary::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second;
}

std::vector<SpritePtr> SpriteLibrary::Frames(const std::vector<std::string>& names) {
    std::vector<SpritePtr> out;
    out.reserve(names.size());
    for (const auto& n : names) out.push_back(Find(n));
    return out;
}

void SpriteLibrary::ResetForTests() { Table().clear(); }

}  // namespace engine
