#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

// A pooled knock-out icon of the arena: it flies from where a character fell to the other
// team's avatar.
class KOIcon : public engine::Cloneable<KOIcon> {
public:
    virtual void PoolCreationInit() { gameObject()->SetActive(false); }
    virtual void Init(const engine::Vector3& position, const engine::Vector3& target, bool isHomeTeam) {
        (void)target;
        transform()->SetPosition(position);
        bIsHomeTeam = isHomeTeam;
        gameObject()->SetActive(true);
    }
    // True once it has landed.
    virtual bool LateFrameUpdate(float dt) { return (void)dt, true; }
    virtual void ReturnToPoolInit() { gameObject()->SetActive(false); }
    bool IsHomeTeam() const { return bIsHomeTeam; }

protected:
    bool bIsHomeTeam = false;
};
