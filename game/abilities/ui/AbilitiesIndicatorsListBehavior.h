#pragma once

#include "engine/core/Component.h"
#include "game/common/pools/ObjectTemplate.h"

#include <memory>
#include <vector>

namespace Engine::UI {
class CanvasGroup;
}
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::Abilities {

class AbilityIndicatorBehavior;
class AbilityManager;

// A row of small icons of the abilities held: one row for the active
// abilities, one for the passive ones, a slot per unit of capacity.
class AbilitiesIndicatorsListBehavior : public Engine::Core::Component {
public:
    static constexpr float FADE_SECONDS = 0.2f;

    // Authored.
    bool isActiveaAbilities = true;
    Pool::ObjectTemplate indicatorTemplate;
    Engine::UI::CanvasGroup* canvasGroup = nullptr;
    // Canvas units between two slots.
    float spacing = 12.0f;
    // The stage controller's when left empty.
    AbilityManager* abilityManager = nullptr;

    // Creates one slot per unit of the row's capacity (once).
    void Init();
    // Fills the slots with the held abilities of the row's kind, in order of acquisition.
    void Refresh();
    void Show();
    void Hide();

    const std::vector<AbilityIndicatorBehavior*>& Indicators() const { return indicators; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    AbilityManager* Manager() const;

    std::vector<AbilityIndicatorBehavior*> indicators;
    std::shared_ptr<Easing::IEasingCoroutine> alphaTween;
    bool initialised = false;
};

} // namespace Fernhollow::Abilities
