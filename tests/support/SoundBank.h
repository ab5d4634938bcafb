#pragma once

#include <initializer_list>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "game/presentation/SFXManager.h"

// A sound manager that knows a ten-second clip for each of `ids` and counts how often each started.
inline SFXManager* MakeSoundBank(std::initializer_list<const char*> ids) {
    engine::Object* holder = engine::Object::Create("Sound");
    holder->SetActive(false);
    auto* sound = holder->AddComponent<SFXManager>();
    sound->SourceContainer = engine::Object::Create("Sources");
    for (const char* id : ids) {
        auto record = std::make_shared<SFXData>();
        record->InternalIdentifier = id;
        record->AudioData = engine::AudioClip::Create(id, 10.0f);
        sound->SFXList.push_back(record);
    }
    holder->SetActive(true);
    return sound;
}
