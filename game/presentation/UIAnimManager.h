#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/presentation/UIAnimBase.h"

// Plays the full-screen win and lose animations over the screen, one clip at a time.
class UIAnimManager : public engine::Cloneable<UIAnimManager> {
public:
    enum class UIAnimType : int32_t { None = 0, WinAnim = 1, LoseAnim = 2, WinAnimOutro = 3 };

    // The first manager created; absent once its object has been destroyed.
    static inline engine::ObjRef<UIAnimManager> Instance;

    engine::ObjRef<UIAnimBase> WinAnim;
    engine::ObjRef<UIAnimBase> WinAnimOutro;
    engine::ObjRef<UIAnimBase> LoseAnim;
    engine::ObjRef<engine::Object> FullScreenContainer;
    engine::ObjRef<engine::Image> FullScreenImage;

    // Shows the container and plays the clip of the type; None plays nothing.
    void Play(UIAnimType inType, std::function<void()> inOnCompleteCallback,
              std::function<void()> inOnGenericTriggerA);
    // Ends the active clip at once, without its finished callback.
    void Stop();
    // Hides the container and the clip and clears the active clip.
    void Complete(UIAnimBase* clip);

    UIAnimBase* ActiveAnim() const { return curActiveAnim.Get(); }

    static void ResetForTests() { Instance = nullptr; }

protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::ObjRef<UIAnimBase> curActiveAnim;
};
