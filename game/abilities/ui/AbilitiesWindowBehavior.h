#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "game/common/pools/ObjectTemplate.h"
#include "game/common/pools/PoolComponent.h"
#include "game/input/InputType.h"
#include "game/ui/WindowInputHooks.h"

#include <memory>
#include <vector>

namespace Engine::Core {
class GameObject;
}
namespace Engine::UI {
class RectTransform;
}
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::Abilities {

class AbilityCardBehavior;
class AbilityData;
class AbilityManager;

// The level-up window: a panel of up to three ability cards that slides in,
// stops game time while it is open and slides out once a card is picked. It
// opens after every level-up and once at the start of a run whose character
// has no weapon yet, for the weapon choice.
class AbilitiesWindowBehavior : public Engine::Core::Component {
public:
    static constexpr float SLIDE_SECONDS = 0.3f;
    static constexpr float FIRST_SHINE_DELAY = 0.15f;
    static constexpr float SHINE_DELAY_STEP = 0.1f;
    static constexpr int CARDS_POOL_SIZE = 3;

    // Authored.
    Engine::Core::GameObject* levelUpTextObject = nullptr;
    Engine::Core::GameObject* weaponSelectTextObject = nullptr;
    Engine::UI::RectTransform* panelRect = nullptr;
    Engine::Core::Vector2 panelHiddenPosition{0.0f, 2000.0f};
    Pool::ObjectTemplate cardTemplate;
    Engine::UI::RectTransform* abilitiesHolder = nullptr;
    // Canvas units between two cards of the column.
    float cardSpacing = 24.0f;
    // The stage controller's when left empty.
    AbilityManager* abilityManager = nullptr;

    Engine::Core::Event<> onPanelClosed;
    Engine::Core::Event<> onPanelStartedClosing;

    // Called by the in-game screen on its first frame.
    void Init();
    // One card per ability, top to bottom in list order.
    void SetData(const std::vector<AbilityData*>& abilities);
    // isLevelUp false: the weapon choice.
    void Show(bool isLevelUp);
    void Hide();
    void OnAbilitySelected(AbilityData* ability);
    void OnInputChanged(Input::InputType prevInput, Input::InputType inputType);

    // Open from Show until the slide-out starts.
    bool IsOpen() const { return isOpen; }
    // From Show until the slide-out has ended.
    bool IsShowing() const { return isOpen || isClosing; }
    const std::vector<AbilityCardBehavior*>& Cards() const { return cards; }
    Engine::Core::Vector2 PanelPosition() const { return panelPosition; }
    const Pool::PoolComponent<AbilityCardBehavior>* CardsPool() const { return cardsPool.get(); }

protected:
    void OnDestroy() override;

private:
    AbilityManager* Manager() const;
    void PutAwayCards();
    void LayoutCards();
    void LinkNavigation();
    void SelectFirstCard();

    std::unique_ptr<Pool::PoolComponent<AbilityCardBehavior>> cardsPool;
    std::vector<AbilityCardBehavior*> cards;
    Engine::Core::Vector2 panelPosition{};
    std::shared_ptr<Easing::IEasingCoroutine> panelTween;
    std::shared_ptr<Easing::IEasingCoroutine> nextFrame;
    UI::WindowInputHooks inputHooks;
    bool isOpen = false;
    bool isClosing = false;
    bool initialised = false;
};

} // namespace Fernhollow::Abilities
