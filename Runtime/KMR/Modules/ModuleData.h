#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/io/Resources.h"

namespace KMR::Modules {

// Base of the library's data assets, each a built-in resource named after its type, with a
// per-platform variant ("Localization_Android") tried first.
class ModuleData {
public:
    enum class Platform { Android, IOS, Other };

    static constexpr const char* m_moduleDataRootPath = "Assets/KMR/Resources/";
    // The engine runs as the Android build; tests may choose another.
    static inline Platform CurrentPlatform = Platform::Android;

    virtual ~ModuleData() = default;
    virtual const void* configObject() const { return nullptr; }

    // The resource text of the asset (platform variant first), or none when neither exists.
    static std::optional<std::string> LoadText(const std::string& simpleName) {
        std::optional<std::string> text;
        if (CurrentPlatform == Platform::Android) text = engine::Resources::LoadExact(simpleName + "_Android");
        if (CurrentPlatform == Platform::IOS) text = engine::Resources::LoadExact(simpleName + "_iOS");
        if (!text) text = engine::Resources::LoadExact(simpleName);
        return text;
    }

protected:
    // T names itself by T::SimpleName and reads its resource in Read(text); none when the
    // resource is missing or unreadable.
    template <class T>
    static std::shared_ptr<T> Load() {
        const auto text = LoadText(T::SimpleName);
        if (!text) return nullptr;
        auto asset = std::make_shared<T>();
        if (!asset->Read(*text)) return nullptr;
        return asset;
    }
};

}  // namespace KMR::Modules
