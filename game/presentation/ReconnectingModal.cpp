/*
 * Keeps a single modal open while the connection is being rebuilt. It closes in one of two ways:
 * through the flag that Reconnected raises, or through its own check once the countdown has run
 * out and the server is ready and connected. The flag is tested first in each Update, before the
 * cog turns or the countdown moves.
 */
#include "game/presentation/ReconnectingModal.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Quaternion.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "game/meta/ServerWrapper.h"
#include "game/mission/App.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/UIAnimManager.h"
#include "game/ui/SafeAreaResizer.h"

void ReconnectingModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(Cog);
    map.Remap(RectToResizeForSafeArea);
}

void ReconnectingModal::Init() {
    // A duplicate leaves before it touches the shared flag or starts a reset, so the first modal
    // carries on undisturbed.
    if (Instance && Instance.Get() != this) {
        engine::Log::Error("Trying to spawn more than one reconnect modal -- INSIDE INIT");
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    attemptReconnectIn = reconnectionTimer;
    // Lowered before the reset starts, so a flag left over from an earlier reconnect can't close
    // this modal on its first frame.
    bShouldClose = false;
    if (UIAnimManager::Instance) UIAnimManager::Instance->Stop();
    if (ModalManager::Instance && ModalManager::Instance->SafeAreaResizer && RectToResizeForSafeArea)
        ModalManager::Instance->SafeAreaResizer->ManualRefreshRect(RectToResizeForSafeArea.Get(),
                                                                   SafeAreaResizer::AllEdges);
    App::ResetConnectionAndGame(App::CurState() == App::GameState::MainMenu);
}

void ReconnectingModal::Update() {
    if (bShouldClose) {
        OnClose();
        return;
    }
    const float dt = engine::Time::deltaTime;
    if (Cog) {
        auto& rotation = Cog->transform()->localRotation;
        rotation = rotation * engine::Quaternion::AngleAxis(dt * RotationSpeed, engine::Vector3{0.0f, 0.0f, -1.0f});
    }
    attemptReconnectIn -= dt;
    // Only a restart rearms the countdown. Once it has run out with the server ready, the
    // connection is checked again on every frame.
    if (attemptReconnectIn > 0.0f) return;
    if (ServerWrapper::ServerReady) {
        const auto connection = App::GameServerConnection();
        if (connection && connection->IsConnected()) OnClose();
        return;
    }
    App::RestartOrvanePlatform();
    attemptReconnectIn = reconnectionTimer;
}

void ReconnectingModal::OnClose() {
    if (bClosing) return;
    ModalManager::ShouldShowReconnectModal = false;
    CloseAndDestroyInstantly();
}
