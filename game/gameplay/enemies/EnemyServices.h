#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/gameplay/enemies/DropType.h"

#include <functional>
#include <string>

namespace Fernhollow::UI {
class WorldSpaceTextManager;
}

namespace Fernhollow::Enemy {

class EnemiesSpawner;

// Every call the enemies make into in-run services reached through the stage
// controller (stage multipliers, the spawner, floating text, the field, the
// drop and ability managers). Each is one function here and nowhere else, so
// wiring a service in touches only this file. The stage controller's answer
// wins where it has one; otherwise a stand-in set by the scene builder (or a
// test) answers, and without one the call answers as if the service had
// nothing to say.
class EnemyServices {
public:
    // The played stage's multipliers of enemy hit points and damage (the
    // stand-in's, 1 and 1 by default, without a stage).
    static float StageEnemyHP();
    static float StageEnemyDamage();
    static void SetStageMultipliers(float enemyHP, float enemyDamage)
    {
        stageEnemyHP = enemyHP;
        stageEnemyDamage = enemyDamage;
    }

    // The stage's spawner, or none.
    static EnemiesSpawner* Spawner();
    static void SetSpawner(EnemiesSpawner* value);

    // Floating damage number over a world point; nothing without the text service.
    static void SpawnDamageText(Engine::Core::Vector2 position, std::string text);
    // Whether anything shows damage numbers (the number is only formatted then).
    static bool ShowsDamageText();
    static void SetTextManager(UI::WorldSpaceTextManager* value);
    static UI::WorldSpaceTextManager* TextManager();
    using DamageTextHook = std::function<void(Engine::Core::Vector2, const std::string&)>;
    static void SetDamageTextHook(DamageTextHook hook) { damageTextHook = std::move(hook); }

    // Field manager: whether a point may be occupied (withFence: also inside
    // an active boss fence shrunk by offset). Every point without a field.
    static bool ValidatePosition(Engine::Core::Vector2 position, Engine::Core::Vector2 offset, bool withFence);
    // Field manager: the spawner's last-resort point; (0, 0) without a field.
    static Engine::Core::Vector2 GetRandomPositionOnBorder();
    static void SetRandomPositionOnBorderHook(std::function<Engine::Core::Vector2()> hook)
    {
        randomPositionOnBorder = std::move(hook);
    }

    // Drop manager: whether a kind may drop now; and dropping one. Without a
    // drop manager nothing may drop.
    static bool CheckDropCooldown(Drops::DropType type);
    static void Drop(Drops::DropType type, Engine::Core::Vector3 position);
    using CheckDropCooldownHook = std::function<bool(Drops::DropType)>;
    using DropHook = std::function<void(Drops::DropType, Engine::Core::Vector3)>;
    static void SetDropHooks(CheckDropCooldownHook check, DropHook drop)
    {
        checkDropCooldown = std::move(check);
        dropHook = std::move(drop);
    }

    // Ability manager: whether a level-up or chest still has something to offer.
    static bool HasAvailableAbilities();
    static void SetHasAvailableAbilitiesHook(std::function<bool()> hook) { hasAvailableAbilities = std::move(hook); }

    static void Reset();

private:
    static inline float stageEnemyHP = 1.0f;
    static inline float stageEnemyDamage = 1.0f;
    static inline Engine::Core::Ref<EnemiesSpawner> spawner;
    static inline Engine::Core::Ref<UI::WorldSpaceTextManager> textManager;
    static inline DamageTextHook damageTextHook;
    static inline std::function<Engine::Core::Vector2()> randomPositionOnBorder;
    static inline CheckDropCooldownHook checkDropCooldown;
    static inline DropHook dropHook;
    static inline std::function<bool()> hasAvailableAbilities;
};

} // namespace Fernhollow::Enemy
