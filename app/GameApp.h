#pragma once

#include "app/CommandLine.h"

#include <memory>
#include <string>

namespace Engine::Input {
class InputSystem;
class ScriptedInputBackend;
} // namespace Engine::Input
namespace Engine::Audio {
class AudioSystem;
}

namespace Fernhollow::App {

// Brings the engine up for the chosen backends, starts the game in the main
// menu and drives the frame loop until quit.
class GameApp {
public:
    explicit GameApp(CommandLine options);
    ~GameApp();
    // Process exit code: 0 on a normal quit.
    int Run();

private:
    bool StartUp();
    std::string ContentDir() const;
    void ShutDown();
    void RunLoop();

    // Temporary files of the save and preferences that a crash mid-write left behind.
    void RemoveStaleTemporaries();
    bool StartRender();
    void StartAudio();
    void StartInput();
    // --stage / --continue: skip the lobby once the main menu has read the save.
    void ApplyStartOptions();
    // Fullscreen as the player left it, and F11 or Alt+Enter to switch.
    void RestoreWindowMode();
    void UpdateWindowMode();

    CommandLine options;
    bool started = false;
    std::unique_ptr<Engine::Input::InputSystem> input;
    Engine::Input::ScriptedInputBackend* scripted = nullptr;
    int exitCode = 0;
};

} // namespace Fernhollow::App
