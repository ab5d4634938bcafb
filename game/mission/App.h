#pragma once

#include "engine/core/Object.h"

// The application object: the first object of the boot scene, created once per process and kept
// alive across every scene load.
class App : public engine::Cloneable<App> {
public:
    // The one App; absent once its object has been destroyed.
    static engine::ObjRef<App> Instance;

    void BootGame();

protected:
    void Awake() override { BootGame(); }
};
