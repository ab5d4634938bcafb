#pragma once

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/events/Subscription.h"
#include "game/meta/RedBadgeComponent.h"

// The base of every main-menu screen, shown and hidden through the menu stack. Each screen carries
// the home dot on its own home button, kept in step with the home badge.
class MenuBase : public engine::Cloneable<MenuBase> {
public:
    // Designer references; each may be absent.
    engine::ObjRef<Orvane::Localization::LocalizedText> TitleText;
    engine::ObjRef<RedBadgeComponent> HomeRedBadge;

    // Refreshes the home dot, then shows the screen.
    virtual void Open();
    // The screen is the top of the stack again: the same as Open.
    virtual void ReOpen();
    // Another screen was pushed over it.
    virtual void Hide() { gameObject()->SetActive(false); }
    // The screen was popped.
    virtual void Close() { gameObject()->SetActive(false); }

    // Lights the screen's home dot exactly while the home badge is lit.
    void RefreshHomeRedBadge();

protected:
    // Follows every change of the home badge, shown or hidden. A screen whose own creation does
    // other work overrides this and refreshes its dot only when opened.
    void Awake() override;
    void OnDestroy() override { homeBadgeChanged.Unsubscribe(); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::ComponentSubscription homeBadgeChanged;
};
