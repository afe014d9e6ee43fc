#pragma once

#include <functional>

namespace Fernhollow::Menu {

// A window of the main-menu screen that the lobby hands over to and gets back
// from: the upgrades, characters and settings windows. The component that
// implements it sits on the window's root object.
//
// The screen calls Init once, on its first frame, while the window is still
// closed (inactive); Open and Close come in pairs after that; Clear once,
// when the screen is destroyed, to drop any subscription to save records.
class IMenuWindow {
public:
    virtual ~IMenuWindow() = default;

    // The back button (and UI/Back while open) runs the callback.
    virtual void Init(std::function<void()> onBackButtonClicked) = 0;
    // Activates the window and takes the UI selection (on the next frame).
    virtual void Open() = 0;
    // Lets go of every input subscription and deactivates the window.
    virtual void Close() = 0;
    virtual void Clear() = 0;
};

} // namespace Fernhollow::Menu
