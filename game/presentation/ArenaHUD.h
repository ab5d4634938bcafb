#pragma once

#include "engine/core/ObjRef.h"
#include "game/presentation/HUDBase.h"

// The HUD of an arena fight.
class ArenaHUD : public engine::Cloneable<ArenaHUD, HUDBase> {
public:
    // The HUD of the running fight; absent once its scene has gone.
    static engine::ObjRef<ArenaHUD> Instance;

    bool IntroFinished = false;  // the countdown before the fight has played

    // Registers the HUD; a second live one warns and changes nothing.
    void Init() override;

    void SetTeamData() {}
    // The countdown before the fight.
    virtual void StartIntro() {}
    // A knock-out icon has reached the avatar of the team that scored it.
    virtual void KOLanded(bool homeTeam) { (void)homeTeam; }

    // Designer: the two teams' avatars, where the knock-out icons fly to.
    engine::ObjRef<engine::Transform> HomeTeamAvatar;
    engine::ObjRef<engine::Transform> AwayTeamAvatar;

    static void ResetForTests() { Instance = nullptr; }
};
