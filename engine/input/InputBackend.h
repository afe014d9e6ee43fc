#pragma once

namespace Engine::Input {

class InputSystem;

// Where device input comes from: SDL events or a test's script.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Called once when the system takes the backend: add the devices present.
    virtual void Attach(InputSystem& system) { (void)system; }
    // Called once per frame by InputSystem::Update: feed what happened since the last call.
    virtual void Poll(InputSystem& system) = 0;
    // Called when the system is destroyed, before its devices go.
    virtual void Detach(InputSystem& system) { (void)system; }
};

} // namespace Engine::Input
