#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/abilities/IAbilityWindows.h"
#include "game/ui/WindowInputHooks.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine::UI {
class Button;
class Canvas;
class CanvasGroup;
} // namespace Engine::UI
namespace Fernhollow::Abilities {
class AbilitiesIndicatorsListBehavior;
class AbilitiesWindowBehavior;
class AbilityData;
} // namespace Fernhollow::Abilities
namespace Fernhollow::Input {
class JoystickBehavior;
}
namespace Fernhollow::Enemy {
class EnemyBehavior;
}
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::UI {

class BackgroundTintUI;
class BossfightHealthbarBehavior;
class ChestWindowBehavior;
class PauseWindowBehavior;

// The in-game screen and switchboard of the run's windows: it holds the HUD,
// opens the level-up, chest and pause windows when asked, dims the field
// behind them, keeps the joystick and the Settings input (Escape, the
// gamepad's start button) in step with what is open, and reopens play when
// they close. The stage controller hides it (disables its canvas) for the
// end screens. A second level-up window asked for while one is showing opens
// once that one has closed.
class GameScreenBehavior : public Engine::Core::Component, public Abilities::IAbilityWindows {
public:
    static constexpr float LISTS_DELAY_SECONDS = 0.2f;
    static constexpr float TOP_UI_FADE_SECONDS = 0.3f;
    static constexpr float WARNING_FADE_SECONDS = 0.3f;

    // Authored.
    BackgroundTintUI* blackgroundTint = nullptr;
    Input::JoystickBehavior* joystick = nullptr;
    Abilities::AbilitiesWindowBehavior* abilitiesWindow = nullptr;
    ChestWindowBehavior* chestWindow = nullptr;
    std::vector<Abilities::AbilitiesIndicatorsListBehavior*> abilitiesLists;
    Engine::UI::CanvasGroup* topUI = nullptr;
    Engine::UI::Button* pauseButton = nullptr;
    PauseWindowBehavior* pauseWindow = nullptr;
    Engine::UI::CanvasGroup* bossfightWarning = nullptr;
    BossfightHealthbarBehavior* bossHealthbar = nullptr;

    Engine::UI::Canvas* GetCanvas() const { return canvas; }
    Abilities::AbilitiesWindowBehavior* AbilitiesWindow() const { return abilitiesWindow; }
    ChestWindowBehavior* ChestWindow() const { return chestWindow; }

    // Enable / disable the canvas (the whole HUD), then onFinish.
    void Show(const std::function<void()>& onFinish = {});
    void Hide(const std::function<void()>& onFinish = {});

    void ShowBossfightWarning();
    void HideBossFightWarning();
    void ShowBossHealthBar(const std::string& bossDisplayName);
    // The name read again after a language switch.
    void ShowBossHealthBar(std::function<std::string()> bossDisplayName);
    void HideBossHealthbar();
    void LinkBossToHealthbar(Enemy::EnemyBehavior* enemy);

    // IAbilityWindows: the ability manager's requests.
    void ShowAbilitiesPanel(const std::vector<Abilities::AbilityData*>& abilities, bool isLevelUp) override;
    void ShowChestWindow(int tierId, const std::vector<Abilities::AbilityData*>& abilities,
                         const std::vector<Abilities::AbilityData*>& selectedAbilities) override;

    void OnAbilitiesPanelStartedClosing();
    void OnAbilitiesPanelClosed();
    void OnChestWindowClosed();
    void PauseButtonClick();
    void OnPauseWindowStartedClosing();
    void OnPauseWindowClosed();
    void OnSettingsInputClicked();

    // Whether Escape / start would open the pause window now.
    bool IsSettingsInputSubscribed() const;
    // Level-up windows waiting for the open one to close.
    std::size_t PendingAbilitiesPanels() const { return pendingPanels.size(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // A run left alone in another window would be lost: it pauses, as the
    // pause button would (only while nothing else holds the game).
    void OnApplicationFocus(bool hasFocus) override;

private:
    struct PendingPanel {
        std::vector<Abilities::AbilityData*> abilities;
        bool isLevelUp = true;
    };

    void SubscribeSettings();
    void UnsubscribeSettings();
    void OpenAbilitiesPanel(const std::vector<Abilities::AbilityData*>& abilities, bool isLevelUp);
    void FadeTopUI(float alpha);

    Engine::UI::Canvas* canvas = nullptr;
    WindowInputHooks inputHooks;
    std::vector<PendingPanel> pendingPanels;
    std::shared_ptr<Easing::IEasingCoroutine> listsTimer;
    std::shared_ptr<Easing::IEasingCoroutine> topUITween;
    std::shared_ptr<Easing::IEasingCoroutine> warningTween;
    // (event owner, token) pairs dropped when the screen goes.
    std::vector<std::function<void()>> unsubscribers;
};

} // namespace Fernhollow::UI
