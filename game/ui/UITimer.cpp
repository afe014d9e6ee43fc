/*
 * Turns the stage director's time into an mm:ss label and a saved time. Update polls the director
 * but goes on just when the whole second differs from lastSeconds, so label and record change
 * together. Show and Hide fade the label's alpha through one shared handle, and Hide switches the
 * object off once its fade ends.
 */
#include "game/ui/UITimer.h"

#include "engine/core/GameObject.h"
#include "engine/timeline/TimelineDirector.h"
#include "engine/ui/Text.h"
#include "game/easing/EasingExtensions.h"
#include "game/run/GameController.h"
#include "game/run/StageController.h"
#include "game/save/ISaveManager.h"
#include "game/save/StageSave.h"

#include <cmath>
#include <cstdio>

namespace Fernhollow::UI {

using Easing::EasingExtensions;

std::string UITimer::Format(double seconds)
{
    // Negative and NaN times fail the comparison and show 00:00. For 3725 s the 62 whole minutes
    // wrap to 2 and 5 seconds remain, giving 02:05.
    const long long whole = seconds > 0.0 ? static_cast<long long>(std::floor(seconds)) : 0;
    const long long minutes = (whole / 60) % 60;
    const long long secs = whole % 60;
    char text[8];
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, secs);
    return text;
}

void UITimer::Awake()
{
    if (Save::ISaveManager* saves = GameController::SaveManager()) {
        stageSave = saves->GetSave<StageSave>("Stage");
    }
}

void UITimer::Update()
{
    const double t = StageController::Director()->Time();
    const long long whole = t > 0.0 ? static_cast<long long>(std::floor(t)) : 0;
    // whole is never below 0, so the initial -1 makes the first frame write even at time 0.
    if (whole == lastSeconds) {
        return;
    }
    lastSeconds = whole;
    if (timerText) {
        timerText->SetText(Format(t));
    }
    if (stageSave) {
        stageSave->SetTime(static_cast<float>(t));
    }
}

void UITimer::Show()
{
    EasingExtensions::StopIfExists(fade);
    GetGameObject()->SetActive(true);
    if (timerText) {
        fade = EasingExtensions::DoAlpha(timerText, 1.0f, FADE_SECONDS);
    }
}

void UITimer::Hide()
{
    EasingExtensions::StopIfExists(fade);
    if (!timerText) {
        GetGameObject()->SetActive(false);
        return;
    }
    // The object may be gone before the fade ends, so the callback looks it up again through this
    // reference.
    auto self = GetGameObject()->SelfRef();
    fade = EasingExtensions::DoAlpha(timerText, 0.0f, FADE_SECONDS)->SetOnFinish([self] {
        if (Engine::Core::GameObject* object = self.Get()) {
            object->SetActive(false);
        }
    });
}

void UITimer::OnDestroy() { EasingExtensions::StopIfExists(fade); }

} // namespace Fernhollow::UI
