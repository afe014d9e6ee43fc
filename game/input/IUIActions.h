/*
 * Callback interface with one pure virtual method per action, so a receiver has to define them
 * all, even those it ignores.
 */
#pragma once

#include "engine/input/InputAction.h"

namespace Fernhollow::Input {

// Receives every phase of every action of the "UI" map.
class IUIActions {
public:
    using Context = Engine::Input::InputAction::CallbackContext;

    virtual void OnNavigate(const Context& context) = 0;
    virtual void OnSubmit(const Context& context) = 0;
    virtual void OnCancel(const Context& context) = 0;
    virtual void OnPoint(const Context& context) = 0;
    virtual void OnClick(const Context& context) = 0;
    virtual void OnScrollWheel(const Context& context) = 0;
    virtual void OnMiddleClick(const Context& context) = 0;
    virtual void OnRightClick(const Context& context) = 0;
    virtual void OnTrackedDevicePosition(const Context& context) = 0;
    virtual void OnTrackedDeviceOrientation(const Context& context) = 0;
    virtual void OnSettings(const Context& context) = 0;
    virtual void OnBack(const Context& context) = 0;

protected:
    // Protected and non-virtual: a receiver cannot be deleted through this interface, so code
    // holding just an IUIActions pointer does not own it.
    ~IUIActions() = default;
};

} // namespace Fernhollow::Input
