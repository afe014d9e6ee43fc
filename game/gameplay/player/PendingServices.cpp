/*
 * Answers questions about permanent upgrades and the stage field for other gameplay code. Each
 * query asks its hook first, then the live manager, and falls back to a neutral answer when there
 * is neither. The hooks are static, so one that is set stays in force until it is replaced or
 * Reset clears it.
 */
#include "game/gameplay/player/PendingServices.h"

#include "game/run/GameController.h"
#include "game/run/StageController.h"
#include "game/gameplay/field/StageFieldManager.h"
#include "game/meta/upgrades/UpgradesManager.h"

namespace Fernhollow::Gameplay {

std::optional<float> PendingServices::UpgradeValue(Upgrades::UpgradeType type)
{
    if (upgradeValue) {
        return upgradeValue(type);
    }
    // The game controller's registry; the service's own instance when the controller has not been given it.
    const UpgradesManager* upgrades = GameController::GetUpgradesManager();
    if (upgrades == nullptr) {
        upgrades = UpgradesManager::Instance();
    }
    // Empty means not bought, which a caller can tell from a bought upgrade worth 0.
    if (upgrades == nullptr || !upgrades->IsUpgradeAcquired(type)) {
        return std::nullopt;
    }
    return upgrades->GetUpgradeValue(type);
}

bool PendingServices::ValidatePosition(Engine::Core::Vector2 position, Engine::Core::Vector2 offset, bool withFence)
{
    if (validatePosition) {
        return validatePosition(position, offset, withFence);
    }
    const Field::StageFieldManager* field = StageController::FieldManager();
    // With no field every position is allowed.
    return field == nullptr || field->ValidatePosition(position, offset, withFence);
}

bool PendingServices::IsPointOutsideField(FieldEdge edge, Engine::Core::Vector2 point, float& distance)
{
    // Cleared first so that the answer without a field also leaves a defined distance.
    distance = 0.0f;
    if (outsideField) {
        return outsideField(edge, point, distance);
    }
    const Field::StageFieldManager* field = StageController::FieldManager();
    if (field == nullptr) {
        return false;
    }
    switch (edge) {
    case FieldEdge::Right:
        return field->IsPointOutsideFieldRight(point, distance);
    case FieldEdge::Left:
        return field->IsPointOutsideFieldLeft(point, distance);
    case FieldEdge::Top:
        return field->IsPointOutsideFieldTop(point, distance);
    case FieldEdge::Bottom:
        return field->IsPointOutsideFieldBottom(point, distance);
    }
    // Reached only by a value outside the four edges.
    return false;
}

void PendingServices::Reset()
{
    upgradeValue = {};
    validatePosition = {};
    outsideField = {};
}

} // namespace Fernhollow::Gameplay
