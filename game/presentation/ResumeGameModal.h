#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/ModalBase.h"

// The main-menu prompt for an interrupted mission: the stored squad and the attempts left; it
// resumes the mission or abandons it as lost.
class ResumeGameModal : public engine::Cloneable<ResumeGameModal, ModalBase> {
public:
    // Designer data: one image per squad position (five expected) and the attempts label.
    std::vector<engine::ObjRef<engine::Image>> CharImages;
    engine::ObjRef<engine::Text> AttemptsText;

    // False, and nothing shown, when the resume save holds no valid squad.
    bool Init(int32_t attemptsRemaining);
    // The buttons.
    void OnResumeGame();
    void OnCancel();

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
