/*
 * Fills one material widget and reports whether the player holds enough of it, then leads to the
 * finder through the material it remembered. Init must run before OpenFinder, which does nothing
 * without a material.
 */
#include "game/ui/GameMatUI.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/GearInventory.h"
#include "game/mission/GameMaterial.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/BorderFrame.h"
#include "game/ui/MenuManager.h"

void GameMatUI::RemapReferences(const engine::CloneMap& map) {
    map.Remap(BorderFrame);
    map.Remap(Pin);
    map.Remap(AmountText);
    map.Remap(FinderIcon);
}

bool GameMatUI::Init(std::shared_ptr<const GameMaterial> material, int32_t requirement) {
    mat = std::move(material);
    std::int32_t held = 0;
    // HasItem also writes the held amount. Without a material the call is skipped, so held stays 0
    // and the widget shows as insufficient.
    const bool enough = mat && GearInventory::HasItem(*mat, requirement, held);
    if (AmountText) {
        AmountText->color = enough ? engine::Color::white : InsufficientTextColor;
        AmountText->text = StaticUtils::ColorStringIfInsufficient(held, requirement, true);
        const engine::MaterialPtr& font = enough ? ColorTextMat : BlackAndWhiteTextMat;
        // The label gets its own copy of the font material, so changes made to it don't reach the
        // shared one.
        AmountText->fontMaterial = font ? engine::Material::Copy(*font) : nullptr;
    }
    if (FinderIcon) FinderIcon->SetActive(!enough);
    if (BorderFrame && mat) {
        BorderFrame->gameObject()->SetActive(true);
        BorderFrame->Initialize(mat->BorderColor, mat->Image, enough);
    }
    if (Pin) Pin->sprite = enough ? FullPin : EmptyPin;
    return enough;
}

void GameMatUI::OpenFinder() {
    if (!mat) return;
    // The top modal is closed before the finder opens, so this call can't close the finder
    // instead.
    if (ModalManager::Instance) ModalManager::Instance->CloseLastModal(false);
    if (MenuManager::Instance) MenuManager::Instance->OpenFinderMenu(mat);
}
