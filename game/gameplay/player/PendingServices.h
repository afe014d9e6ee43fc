#pragma once

#include "engine/core/Vector2.h"
#include "game/meta/UpgradeType.h"

#include <functional>
#include <optional>

namespace Fernhollow::Gameplay {

// The calls the player, the camera and the projectiles make into services
// that are not in the game yet: the permanent upgrades and the stage field.
// Each is one function here and nowhere else; when a service lands, its
// function is rewired to it. Until then a hook may stand in (the scene
// builder or a test sets it), and without a hook the call answers as if the
// service had nothing to say: no upgrade bought, no field edges.
class PendingServices {
public:
    enum class FieldEdge { Right, Left, Top, Bottom };

    using UpgradeValueHook = std::function<std::optional<float>(Upgrades::UpgradeType)>;
    using ValidatePositionHook =
        std::function<bool(Engine::Core::Vector2 position, Engine::Core::Vector2 offset, bool withFence)>;
    using OutsideFieldHook = std::function<bool(FieldEdge edge, Engine::Core::Vector2 point, float& distance)>;

    // Upgrades manager: the value of a bought permanent upgrade (a factor for
    // Armor and Damage, added hit points for Health and Healing); none when it
    // was never bought.
    static std::optional<float> UpgradeValue(Upgrades::UpgradeType type);
    // Field manager: whether a point may be occupied (the field, and with
    // withFence an active boss fence shrunk by offset).
    static bool ValidatePosition(Engine::Core::Vector2 position, Engine::Core::Vector2 offset, bool withFence);
    // Field manager: whether the point lies strictly beyond that edge of the
    // field; distance is how far (0 when inside).
    static bool IsPointOutsideField(FieldEdge edge, Engine::Core::Vector2 point, float& distance);

    static void SetUpgradeValueHook(UpgradeValueHook hook) { upgradeValue = std::move(hook); }
    static void SetValidatePositionHook(ValidatePositionHook hook) { validatePosition = std::move(hook); }
    static void SetOutsideFieldHook(OutsideFieldHook hook) { outsideField = std::move(hook); }
    static void Reset();

private:
    static inline UpgradeValueHook upgradeValue;
    static inline ValidatePositionHook validatePosition;
    static inline OutsideFieldHook outsideField;
};

} // namespace Fernhollow::Gameplay
