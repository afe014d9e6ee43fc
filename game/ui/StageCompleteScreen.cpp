#include "game/ui/StageCompleteScreen.h"

#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/IAudioManager.h"
#include "game/run/GameController.h"
#include "game/save/CurrencySave.h"
#include "game/save/ISaveManager.h"
#include "game/save/StageSave.h"
#include "game/ui/UITimer.h"

#include <string>

namespace Fernhollow::UI {

void StageCompleteScreen::Awake()
{
    StageEndScreenBehavior::Awake();
    if (button) {
        subscribedButton = button->SelfRef<Engine::UI::Button>();
        clickToken = button->OnClick().Subscribe([this] { OnButtonClicked(); });
    }
}

void StageCompleteScreen::OnDestroy()
{
    if (Engine::UI::Button* b = subscribedButton.Get(); b && clickToken != 0) {
        b->OnClick().Unsubscribe(clickToken);
    }
    clickToken = 0;
    StageEndScreenBehavior::OnDestroy();
}

void StageCompleteScreen::Show(std::function<void()> onFinish)
{
    leaving = false;
    FadeIn(std::move(onFinish));
    FillResults();
    if (Audio::IAudioManager* audio = GameController::AudioManager()) {
        audio->PlaySound(STAGE_COMPLETE_HASH, 1.0f, 1.0f);
    }
    SelectDefault();
    SubscribeInputChanged();
}

void StageCompleteScreen::FillResults()
{
    Save::ISaveManager* saves = GameController::SaveManager();
    const StageSave* stage = saves ? saves->GetSave<StageSave>("Stage") : nullptr;
    const CurrencySave* gold = saves ? saves->GetSave<CurrencySave>("temp_gold") : nullptr;
    if (timeText) {
        timeText->SetText(UITimer::Format(stage ? stage->Time() : 0.0));
    }
    if (killsText) {
        killsText->SetText(std::to_string(stage ? stage->EnemiesKilled() : 0));
    }
    if (goldText) {
        goldText->SetText(std::to_string(gold ? gold->Amount() : 0));
    }
}

// The click sound comes from the button's click hook.
void StageCompleteScreen::OnButtonClicked()
{
    // The scene change takes a few frames; a second click must not start another.
    if (leaving) {
        return;
    }
    leaving = true;
    Engine::Time::Clock::SetTimeScale(1.0f);
    UnsubscribeInputChanged();
    GameController::LoadMainMenu();
}

} // namespace Fernhollow::UI
