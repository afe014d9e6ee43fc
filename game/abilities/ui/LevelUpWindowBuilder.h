#pragma once

#include "engine/core/Vector2.h"
#include "game/common/pools/ObjectTemplate.h"

#include <string>

namespace Engine::Core {
class Transform;
}

namespace Fernhollow::Abilities {

class AbilitiesIndicatorsListBehavior;
class AbilitiesWindowBehavior;
class AbilityManager;

// Builds the level-up window, its card and the rows of held abilities in
// the in-game screen's look. A null manager means the stage controller's.
class LevelUpWindowBuilder {
public:
    static constexpr const char* CARD_TEMPLATE_NAME = "Ability Card";
    static constexpr const char* INDICATOR_TEMPLATE_NAME = "Ability Indicator";
    static constexpr Engine::Core::Vector2 CARD_SIZE{860.0f, 230.0f};
    static constexpr Engine::Core::Vector2 INDICATOR_SIZE{76.0f, 76.0f};
    static constexpr float INDICATOR_SPACING = 12.0f;
    // String-table keys of the two headings.
    static constexpr const char* LEVEL_UP_HEADING = "levelUp.heading";
    static constexpr const char* WEAPON_SELECT_HEADING = "levelUp.weaponHeading";

    // The window over the whole canvas, inactive, its panel at the shown place.
    static AbilitiesWindowBehavior* Build(Engine::Core::Transform* parent, AbilityManager* manager = nullptr);
    static Pool::ObjectTemplate CardTemplate(AbilityManager* manager = nullptr);
    static Pool::ObjectTemplate IndicatorTemplate();
    // A row of held abilities with a caption above it, inactive until shown.
    // `position` is the row's left edge, from `anchor` of the parent.
    static AbilitiesIndicatorsListBehavior* BuildIndicatorsList(Engine::Core::Transform* parent,
                                                                const std::string& name, bool isActiveAbilities,
                                                                Engine::Core::Vector2 position,
                                                                Engine::Core::Vector2 anchor,
                                                                AbilityManager* manager = nullptr);
    // Width of a row with `slots` slots.
    static float RowWidth(int slots);
};

} // namespace Fernhollow::Abilities
