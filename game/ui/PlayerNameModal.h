#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "game/presentation/ModalBase.h"

// The rename dialog: the player types a name on the on-screen keyboard and saves it on the game
// server. A player without a name gets a "Survivor" name with a number as soon as it opens.
class PlayerNameModal : public engine::Cloneable<PlayerNameModal, ModalBase> {
public:
    // Designer reference.
    engine::ObjRef<engine::InputField> nameInputField;

    // Fills the field with the player's name, or gives a nameless player a default one.
    void Initialize();
    // Bound to the input area: opens the on-screen keyboard.
    void EditName();
    // Bound to the save button: saves, then closes.
    void Save();
    // Sends the field's name when it differs from the record's or was edited; the record takes
    // it only once the server has it.
    void SaveToServer();
    std::string GetInputFieldUsername() const;

    void OnAppearFinished() override;
    // Also closes the keyboard; before the tutorial is done the menu's input goes off again.
    void OnClose() override;

    std::shared_ptr<engine::TouchScreenKeyboard> keyboard;
    std::string cachedInputField;
    bool bKeyboardOpened = false;
    bool bProfileChanged = false;

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
