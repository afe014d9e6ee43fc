/*
 * Answers the enemies' questions about the running stage by looking up the responsible service
 * anew on each call, so a service that appears or goes away takes effect at once. What the stage
 * controller holds comes first; the field and drop managers then fall back to their global
 * instance, the spawner and text manager to a stored reference. Only when no service is found do
 * the static hooks and numbers decide, and they are shared by all callers until replaced or reset.
 */
#include "game/gameplay/enemies/EnemyServices.h"

#include "game/abilities/AbilityManager.h"
#include "game/run/StageController.h"
#include "game/common/StageData.h"
#include "game/gameplay/drops/DropManager.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/field/StageFieldManager.h"
#include "game/gameplay/player/PendingServices.h"
#include "game/ui/worldtext/WorldSpaceTextManager.h"

namespace Fernhollow::Enemy {

namespace {

// Null only when neither the stage controller nor the global instance has one, which sends the
// callers to their hooks.
Field::StageFieldManager* FieldManager()
{
    Field::StageFieldManager* own = StageController::FieldManager();
    return own != nullptr ? own : Field::StageFieldManager::Instance();
}

Drops::DropManager* DropManager()
{
    Drops::DropManager* own = StageController::DropManager();
    return own != nullptr ? own : Drops::DropManager::Instance();
}

} // namespace

float EnemyServices::StageEnemyHP()
{
    const auto& stage = StageController::Stage();
    return stage ? stage->EnemyHP() : stageEnemyHP;
}

float EnemyServices::StageEnemyDamage()
{
    const auto& stage = StageController::Stage();
    return stage ? stage->EnemyDamage() : stageEnemyDamage;
}

EnemiesSpawner* EnemyServices::Spawner()
{
    if (EnemiesSpawner* own = StageController::EnemiesSpawner()) {
        return own;
    }
    return spawner.Get();
}

void EnemyServices::SetSpawner(EnemiesSpawner* value)
{
    spawner = value != nullptr ? value->SelfRef<EnemiesSpawner>() : Engine::Core::Ref<EnemiesSpawner>();
}

void EnemyServices::SpawnDamageText(Engine::Core::Vector2 position, std::string text)
{
    // Either the manager or the hook gets the text, not both, so a hook stays silent while a
    // manager exists.
    if (UI::WorldSpaceTextManager* manager = TextManager()) {
        manager->SpawnText(position, std::move(text));
    } else if (damageTextHook) {
        damageTextHook(position, text);
    }
}

// Must test the same two receivers as SpawnDamageText, or callers would skip numbers that could be
// shown or format ones that go nowhere.
bool EnemyServices::ShowsDamageText() { return TextManager() != nullptr || static_cast<bool>(damageTextHook); }

void EnemyServices::SetTextManager(UI::WorldSpaceTextManager* value)
{
    textManager =
        value != nullptr ? value->SelfRef<UI::WorldSpaceTextManager>() : Engine::Core::Ref<UI::WorldSpaceTextManager>();
}

UI::WorldSpaceTextManager* EnemyServices::TextManager()
{
    if (UI::WorldSpaceTextManager* own = StageController::WorldSpaceTextManager()) {
        return own;
    }
    return textManager.Get();
}

bool EnemyServices::ValidatePosition(Engine::Core::Vector2 position, Engine::Core::Vector2 offset, bool withFence)
{
    if (const Field::StageFieldManager* field = FieldManager()) {
        return field->ValidatePosition(position, offset, withFence);
    }
    // The player asks the same question of its stand-in; one hook answers both.
    return Gameplay::PendingServices::ValidatePosition(position, offset, withFence);
}

Engine::Core::Vector2 EnemyServices::GetRandomPositionOnBorder()
{
    if (const Field::StageFieldManager* field = FieldManager()) {
        return field->GetRandomPositionOnBorder();
    }
    // Calling an empty std::function throws, so the hook is tested first.
    return randomPositionOnBorder ? randomPositionOnBorder() : Engine::Core::Vector2{};
}

bool EnemyServices::CheckDropCooldown(Drops::DropType type)
{
    if (const Drops::DropManager* drops = DropManager()) {
        return drops->CheckDropCooldown(type);
    }
    return checkDropCooldown ? checkDropCooldown(type) : false;
}

void EnemyServices::Drop(Drops::DropType type, Engine::Core::Vector3 position)
{
    // The cooldown is not consulted here; a caller that wants it respected asks CheckDropCooldown
    // first.
    if (Drops::DropManager* drops = DropManager()) {
        drops->Drop(type, position);
    } else if (dropHook) {
        dropHook(type, position);
    }
}

bool EnemyServices::HasAvailableAbilities()
{
    if (const Abilities::AbilityManager* abilities = StageController::AbilityManager()) {
        return abilities->HasAvailableAbilities();
    }
    return hasAvailableAbilities ? hasAvailableAbilities() : false;
}

void EnemyServices::Reset()
{
    stageEnemyHP = 1.0f;
    stageEnemyDamage = 1.0f;
    spawner.Reset();
    textManager.Reset();
    damageTextHook = {};
    randomPositionOnBorder = {};
    checkDropCooldown = {};
    dropHook = {};
    hasAvailableAbilities = {};
}

} // namespace Fernhollow::Enemy
