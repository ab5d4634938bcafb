#pragma once

#include <memory>

namespace KMR::AppQuitter {

// Leaves the application the way the platform expects.
class Quitter {
public:
    class IAppQuitter {
    public:
        virtual ~IAppQuitter() = default;
        virtual void Quit() = 0;
    };

    // Sends the activity to the background instead of ending the process.
    class AndroidMoveTaskToBackQuitter : public IAppQuitter {
    public:
        static constexpr const char* PlayerClass = "engine.player.EnginePlayer";
        void Quit() override;
    };

    // Asks the engine to end the application.
    class EngineAppQuitter : public IAppQuitter {
    public:
        void Quit() override;
    };

    explicit Quitter(std::unique_ptr<IAppQuitter> quitter = nullptr) : appQuitter(std::move(quitter)) {}

    void Quit();

private:
    std::unique_ptr<IAppQuitter> appQuitter;
};

class QuitUtil {
public:
    static void Quit();
    static void ResetForTests() { quitter.reset(); }

private:
    static inline std::unique_ptr<Quitter> quitter;
};

}  // namespace KMR::AppQuitter
