#pragma once

#include <cstdint>
#include <functional>

namespace Engine::Core {
class GameObject;
}
namespace Engine::UI {
class Canvas;
class EventSystem;
} // namespace Engine::UI
namespace Fernhollow::Abilities {
class AbilitiesWindowBehavior;
}
namespace Fernhollow::Drops {
class ExperienceUI;
}
namespace Fernhollow::Input {
class JoystickBehavior;
}

namespace Fernhollow::UI {

class BackgroundTintUI;
class BossfightHealthbarBehavior;
class ChestWindowBehavior;
class CurrencyCounterBehavior;
class GameScreenBehavior;
class HurtVignetteUI;
class PauseWindowBehavior;
class ScalingLabelBehavior;
class StageCompleteScreen;
class StageFailedScreen;
class UITimer;

// What GameUIFactory::CreateGameUI built: the in-game screen's canvas and
// every screen and HUD part the game scene's other services are wired to.
struct GameUI {
    // Parent of the three canvases (and of the event system when one was made).
    Engine::Core::GameObject* root = nullptr;
    // The in-game screen's canvas; disabling it hides the whole HUD.
    Engine::UI::Canvas* canvas = nullptr;
    GameScreenBehavior* gameScreen = nullptr;
    PauseWindowBehavior* pauseWindow = nullptr;
    Abilities::AbilitiesWindowBehavior* abilitiesWindow = nullptr;
    ChestWindowBehavior* chestWindow = nullptr;
    BackgroundTintUI* backgroundTint = nullptr;
    StageCompleteScreen* stageCompleteScreen = nullptr;
    StageFailedScreen* stageFailedScreen = nullptr;
    Drops::ExperienceUI* experienceUI = nullptr;
    UITimer* timer = nullptr;
    ScalingLabelBehavior* killsLabel = nullptr;
    CurrencyCounterBehavior* goldLabel = nullptr;
    Input::JoystickBehavior* joystick = nullptr;
    BossfightHealthbarBehavior* bossHealthbar = nullptr;
    HurtVignetteUI* hurtVignette = nullptr;
    // The event system the screens select on (the one found or the one made).
    Engine::UI::EventSystem* eventSystem = nullptr;

    // For EnemiesSpawner::enemiesDiedLabel: shows a kill count on the HUD.
    std::function<void(std::int32_t)> KillCounter() const;
};

} // namespace Fernhollow::UI
