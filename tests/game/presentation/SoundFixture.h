#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "game/presentation/CommonAudio.h"
#include "game/presentation/HapticFeedback.h"
#include "game/presentation/HapticManager.h"
#include "game/presentation/SFXManager.h"
#include "platform/java/AndroidDevice.h"
#include "platform/java/JavaVm.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

// A clean engine and phone with fresh preferences; managers are made with their designer values
// set before they wake, as a scene would load them.
class SoundFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::java::JavaVm::ResetForTests();
        HapticFeedback::ResetForTests();
        CommonAudio::ResetForTests();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        HapticFeedback::ResetForTests();
        CommonAudio::ResetForTests();
    }

    template <class T>
    static T* Make(const char* name, const std::function<void(T&)>& configure = {}) {
        engine::Object* o = engine::Object::Create(name);
        o->SetActive(false);
        T* component = o->AddComponent<T>();
        if (configure) configure(*component);
        o->SetActive(true);
        return component;
    }

    // Frames of `dt` seconds each.
    static void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) engine::Engine::Tick(dt);
    }

    static std::vector<platform::java::Vibration> Vibrations() {
        return platform::java::AndroidDevice::Get().Vibrations();
    }

    TempFolder data;
};
