#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "game/audio/IAudioManager.h"
#include "game/input/InputType.h"
#include "game/save/NameHash.h"
#include "game/ui/WindowInputHooks.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine::Core {
class GameObject;
}
namespace Engine::UI {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
} // namespace Engine::UI
namespace Fernhollow::Abilities {
class AbilityData;
}
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::UI {

class ChestLineBehavior;
class ScalingLabelBehavior;

// The chest window: the chest opens, one slot-machine line per awarded
// ability scrolls icons and stops on it, line after line, while a coin counter
// counts up to the chest's gold. A tap (or the confirm action on the selected
// background) skips to the end; Take adds the coins to the run's gold and
// resumes play. Everything runs on real time while the game is paused.
class ChestWindowBehavior : public Engine::Core::Component {
public:
    static constexpr std::int32_t CHEST_WINDOW_POPUP_HASH = Save::NameHash("Chest Window Popup");
    static constexpr std::int32_t CHEST_IN_PROGRESS_HASH = Save::NameHash("Chest In Progress");
    static constexpr float SLIDE_SECONDS = 0.3f;
    static constexpr float COINS_DELAY = 0.8f;
    static constexpr float LINE_START_DELAY = 0.95f;

    // Authored.
    Engine::UI::RectTransform* windowRect = nullptr;
    // The chest graphic: closed until the panel has slid in, then open.
    Engine::UI::Image* chestImage = nullptr;
    const char* closedChestSprite = "game/chest_closed";
    const char* openChestSprite = "game/chest_open";
    // The coin burst shown while the counter runs.
    Engine::Core::GameObject* coinsParticle = nullptr;
    ScalingLabelBehavior* coinsLabel = nullptr;
    Engine::Core::Vector2 openedPosition{0.0f, 0.0f};
    Engine::Core::Vector2 closedPosition{0.0f, 2200.0f};
    std::vector<ChestLineBehavior*> lines;
    // Distance between the centres of two lines; the awarded ones are centred in the panel.
    float lineSpacing = 178.0f;
    Engine::UI::Button* backgroundButton = nullptr;
    Engine::UI::Button* takeButton = nullptr;
    Engine::UI::CanvasGroup* takeButtonCanvasGroup = nullptr;
    int baseRewardAmount = 100;
    int tierRewardAmount = 50;
    int randomRewardAmount = 50;
    float linesAnimationDuration = 5.0f;
    float abilityAppearDelay = 0.5f;
    // Per line index, for tiers 0, 1, 2.
    std::array<std::vector<Engine::Core::Color>, 3> colorTiers;
    std::array<std::vector<float>, 3> pitchTiers;

    void OpenWindow(int tierId, const std::vector<Abilities::AbilityData*>& abilities,
                    const std::vector<Abilities::AbilityData*>& selectedAbilities);
    void SkipAnimationButton();
    void TakeButton();

    bool IsAnimationPlaying() const { return isAnimationPlaying; }
    bool IsOpen() const { return isOpen; }
    int CoinsReward() const { return coinsReward; }
    int CoinsShown() const { return coinsShown; }
    bool IsTakeButtonReady() const;

    Engine::Core::Event<> OnClosed;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetCoins(int amount);
    void FinishCoins();
    void ShowTakeButton(bool instantly);
    void CloseWindow();
    void OnInputChanged(Input::InputType prevInput, Input::InputType inputType);
    void Select(Engine::UI::Button* button);

    bool isOpen = false;
    bool isClosing = false;
    bool isAnimationPlaying = false;
    int coinsReward = 0;
    int coinsShown = 0;
    // Coins routine: the counter runs from coinsStartAt for coinsDuration (real time).
    bool coinsRunning = false;
    double coinsStartAt = 0.0;
    float coinsDuration = 0.0f;
    bool chestSoundStarted = false;
    float cacheMusicVolume = 1.0f;
    Audio::AudioSourceRef chestSound;
    std::shared_ptr<Easing::IEasingCoroutine> panelTween;
    std::shared_ptr<Easing::IEasingCoroutine> takeButtonFade;
    std::shared_ptr<Easing::IEasingCoroutine> musicFade;
    std::shared_ptr<Easing::IEasingCoroutine> chestSoundFade;
    WindowInputHooks inputHooks;
};

} // namespace Fernhollow::UI
