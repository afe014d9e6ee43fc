#pragma once

#include "engine/core/Component.h"
#include "game/input/InputType.h"
#include "game/ui/WindowInputHooks.h"

#include <functional>
#include <memory>

namespace Engine::UI {
class Button;
class Canvas;
class CanvasGroup;
} // namespace Engine::UI
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::UI {

// What the two screens at the end of a run share: their own canvas over the
// hidden HUD, a fade in and out on real time (game time stands still behind
// them), and putting the selection back on their default button when the
// player leaves the on-screen joystick for a keyboard or gamepad.
class StageEndScreenBehavior : public Engine::Core::Component {
public:
    static constexpr float FADE_SECONDS = 0.3f;

    // Authored.
    Engine::UI::CanvasGroup* canvasGroup = nullptr;

    Engine::UI::Canvas* GetCanvas() const { return canvas; }

    // Fades out, then deactivates and calls onFinish; stops listening to input.
    void Hide(std::function<void()> onFinish);

    virtual void OnInputChanged(Input::InputType prev, Input::InputType current);

protected:
    void Awake() override;
    void OnDestroy() override;

    // Activates and fades in; onFinish (optional) once the fade ends.
    void FadeIn(std::function<void()> onFinish);
    // The button the selection goes to.
    virtual Engine::UI::Button* DefaultButton() const = 0;
    void SelectDefault();
    void SubscribeInputChanged();
    void UnsubscribeInputChanged();

    Engine::UI::Canvas* canvas = nullptr;

private:
    std::shared_ptr<Easing::IEasingCoroutine> fade;
    WindowInputHooks inputHooks;
};

} // namespace Fernhollow::UI
