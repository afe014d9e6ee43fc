/*
 * Gives the end screens their shared fade, default selection and reaction to input changes. A
 * derived screen calls FadeIn, SelectDefault and SubscribeInputChanged when it is shown, and
 * supplies the button through DefaultButton. FadeIn and Hide share one fade handle, so starting
 * either stops the other. Both fades use unscaled time because these screens can appear while game
 * time is stopped.
 */
#include "game/ui/StageEndScreenBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "game/easing/EasingExtensions.h"

namespace Fernhollow::UI {

using Easing::EasingExtensions;

void StageEndScreenBehavior::Awake() { canvas = GetComponent<Engine::UI::Canvas>(); }

void StageEndScreenBehavior::OnDestroy()
{
    inputHooks.UnsubscribeAll();
    EasingExtensions::StopIfExists(fade);
}

void StageEndScreenBehavior::FadeIn(std::function<void()> onFinish)
{
    GetGameObject()->SetActive(true);
    EasingExtensions::StopIfExists(fade);
    // With no canvas group the screen appears at once, and the callback runs before this call
    // returns.
    if (!canvasGroup) {
        if (onFinish) {
            onFinish();
        }
        return;
    }
    canvasGroup->SetAlpha(0.0f);
    fade = EasingExtensions::DoAlpha(canvasGroup, 1.0f, FADE_SECONDS)->SetUnscaledTime(true);
    if (onFinish) {
        fade->SetOnFinish(std::move(onFinish));
    }
}

void StageEndScreenBehavior::Hide(std::function<void()> onFinish)
{
    // An unfinished fade-in would otherwise keep raising the alpha against the fade-out.
    EasingExtensions::StopIfExists(fade);
    UnsubscribeInputChanged();
    // The finish step holds a Ref to the object instead of `this`, so it can run after the screen
    // has been destroyed; onFinish is then still called.
    auto self = GetGameObject()->SelfRef();
    auto finish = [self, onFinish = std::move(onFinish)] {
        // The object is deactivated before onFinish runs, so the callback finds the screen already
        // hidden.
        if (Engine::Core::GameObject* object = self.Get()) {
            object->SetActive(false);
        }
        if (onFinish) {
            onFinish();
        }
    };
    if (!canvasGroup) {
        finish();
        return;
    }
    fade = EasingExtensions::DoAlpha(canvasGroup, 0.0f, FADE_SECONDS)->SetUnscaledTime(true)->SetOnFinish(finish);
}

void StageEndScreenBehavior::SelectDefault()
{
    Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
    Engine::UI::Button* button = DefaultButton();
    // Without an event system or a default button the current selection stays as it is.
    if (events && button) {
        events->SetSelectedGameObject(button->GetGameObject());
    }
}

void StageEndScreenBehavior::OnInputChanged(Input::InputType prev, Input::InputType current)
{
    (void)current;
    // Leaving UIJoystick puts the selection back on the default button; entering it changes
    // nothing here.
    if (prev == Input::InputType::UIJoystick) {
        SelectDefault();
    }
}

void StageEndScreenBehavior::SubscribeInputChanged()
{
    // The hook can outlive a single call, so it looks the screen up each time and does nothing
    // once the screen is gone.
    auto self = SelfRef<StageEndScreenBehavior>();
    inputHooks.SubscribeInputChanged([self](Input::InputType previous, Input::InputType current) {
        if (StageEndScreenBehavior* screen = self.Get()) {
            screen->OnInputChanged(previous, current);
        }
    });
}

void StageEndScreenBehavior::UnsubscribeInputChanged() { inputHooks.UnsubscribeInputChanged(); }

} // namespace Fernhollow::UI
