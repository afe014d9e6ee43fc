/*
 * Shows and hides the tint by fading the image's alpha and switching the image on or off. Show
 * enables it before fading in, while Hide disables it only once the fade has ended. Each call
 * stops the running fade first, so two never drive the alpha together.
 */
#include "game/ui/BackgroundTintUI.h"

#include "engine/ui/Image.h"
#include "game/easing/EasingExtensions.h"

namespace Fernhollow::UI {

using Easing::EasingExtensions;

void BackgroundTintUI::SetImageAlpha(float value)
{
    Engine::Core::Color color = image->GetColor();
    color.a = value;
    image->SetColor(color);
}

void BackgroundTintUI::Show(bool instantly)
{
    if (!image) {
        return;
    }
    EasingExtensions::StopIfExists(fade);
    fade.reset();
    image->SetEnabled(true);
    if (instantly) {
        SetImageAlpha(alpha);
        return;
    }
    fade = EasingExtensions::DoAlpha(image, alpha, duration)->SetUnscaledTime(true);
}

void BackgroundTintUI::Hide(bool instantly)
{
    if (!image) {
        return;
    }
    EasingExtensions::StopIfExists(fade);
    fade.reset();
    if (instantly) {
        SetImageAlpha(0.0f);
        image->SetEnabled(false);
        return;
    }
    Engine::UI::Image* target = image;
    // The image may be destroyed before the fade ends, so the callback holds a reference it can
    // check.
    auto ref = image->SelfRef<Engine::UI::Image>();
    fade = EasingExtensions::DoAlpha(target, 0.0f, duration)->SetUnscaledTime(true)->SetOnFinish([ref] {
        if (Engine::UI::Image* tint = ref.Get()) {
            tint->SetEnabled(false);
        }
    });
}

// Stays true during a fade-out.
bool BackgroundTintUI::IsShown() const { return image && image->Enabled(); }

void BackgroundTintUI::OnDestroy()
{
    EasingExtensions::StopIfExists(fade);
    fade.reset();
}

} // namespace Fernhollow::UI
