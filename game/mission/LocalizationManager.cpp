#include "game/mission/LocalizationManager.h"

#include "Runtime/Services/Localization/Localization.h"

using Orvane::Localization::Localization;

void LocalizationManager::Start() {
    // The completion touches no member: the manager may be gone by then.
    Localization::LoadMetaDataAsync([] {
        Localization::SetPreferredLanguageAsync(Localization::GetSelectedLanguageId()).Forget();
    }).Forget();
}

void LocalizationManager::SetLanguageToEn() { Localization::SetPreferredLanguageAsync("en").Forget(); }

void LocalizationManager::SetLanguageToPtBr() { Localization::SetPreferredLanguageAsync("pt-BR").Forget(); }
