#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine::Core {
class GameObject;
}
namespace Engine::UI {
class Button;
class Image;
class RectTransform;
class Selectable;
class Text;
} // namespace Engine::UI
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::Abilities {

class AbilityData;
class AbilityManager;

// One card of the level-up window: the ability's icon, title and
// description, a badge that says whether the pick is new, a level or an
// evolution, the partner it evolves with, and a streak of light swept across
// it as it appears. The whole card is one button.
class AbilityCardBehavior : public Engine::Core::Component {
public:
    // String-table keys of the badge.
    static constexpr const char* NEW_TEXT = "card.new";
    static constexpr const char* EVOLUTION_TEXT = "card.evolution";
    static constexpr const char* LEVEL_TEXT_FORMAT = "common.level";
    static constexpr float SHINE_SECONDS = 0.5f;

    // Authored.
    Engine::UI::Image* abilityIcon = nullptr;
    Engine::UI::Text* titleText = nullptr;
    Engine::UI::Text* descriptionText = nullptr;
    // What the pick changes in numbers, and what an evolution grows from.
    Engine::UI::Text* numbersText = nullptr;
    Engine::UI::Text* levelText = nullptr;
    Engine::UI::Image* levelBackgroundImage = nullptr;
    Engine::Core::Color levelBackgroundColor;
    Engine::Core::Color levelBackgroundNewColor;
    Engine::Core::Color levelBackgroundEvoColor;
    Engine::Core::GameObject* evolutionBlock = nullptr;
    Engine::UI::Image* evolutionIcon = nullptr;
    Engine::UI::Button* button = nullptr;
    Engine::UI::RectTransform* shineRect = nullptr;
    Engine::UI::Image* iconBackgroundImage = nullptr;
    Engine::Core::Color iconBackgroundColor;
    Engine::Core::Color iconBackgroundEvoColor;
    // The stage controller's when left empty.
    AbilityManager* abilityManager = nullptr;

    using SelectedCallback = std::function<void(AbilityData*)>;

    void Init(SelectedCallback onAbilitySelected);
    // level: the saved level index, -1 when the ability is not held.
    void SetData(AbilityData* abilityData, int level);
    // Sweeps the light across after `delay` seconds of real time.
    void Show(float delay);

    AbilityData* Data() const { return data; }
    Engine::UI::Selectable* Selectable() const;
    Engine::Core::Vector2 ShineStartPosition() const { return shineStartPosition; }

    // The badge text for an ability at a saved level index.
    static std::string BadgeText(const AbilityData& abilityData, int level);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClicked();
    AbilityManager* Manager() const;

    AbilityData* data = nullptr;
    SelectedCallback onAbilitySelected;
    Engine::Core::Vector2 shineStartPosition{};
    std::shared_ptr<Easing::IEasingCoroutine> shineTween;
    Engine::Core::Ref<Engine::UI::Button> subscribedButton;
    Engine::Core::EventToken clickToken = 0;
};

} // namespace Fernhollow::Abilities
