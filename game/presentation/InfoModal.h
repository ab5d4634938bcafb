/*
 * Fills a modal's title and body from two strings, skipping a text whose reference is null.
 */
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/CloneMap.h"
#include "engine/ui/Text.h"
#include "game/presentation/ModalBase.h"

// A title and a text.
class InfoModal : public engine::Cloneable<InfoModal, ModalBase> {
public:
    // Designer references.
    engine::Text* Title = nullptr;
    engine::Text* Info = nullptr;

    void Initalize(const std::string& title, const std::string& info) {
        if (Title) Title->SetText(title);
        if (Info) Info->SetText(info);
    }

protected:
    void RemapReferences(const engine::CloneMap& map) override {
        // The base remaps its own references; the two below belong to this class, so the base
        // cannot cover them.
        ModalBase::RemapReferences(map);
        map.Remap(Title);
        map.Remap(Info);
    }
};
