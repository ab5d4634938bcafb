#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

// The main menu's player labels: the player's user id once the login has told it, and the
// client version.
class PlayerInfo : public engine::Cloneable<PlayerInfo> {
public:
    // Shows the user id on the player label. The login may come before the main menu exists, so
    // the text is kept and a label that comes later shows it too.
    static void SetUser(std::string text);

    // The label shown; absent once its scene is gone.
    static engine::ObjRef<PlayerInfo> Instance;
    static inline std::string user;

    engine::ObjRef<engine::Text> userText;     // designer-set
    engine::ObjRef<engine::Text> versionText;  // designer-set, optional

    static void ResetForTests() {
        user.clear();
        Instance.Reset();
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Show();
};
