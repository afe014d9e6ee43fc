#pragma once

#include "engine/core/Color.h"
#include "game/common/pools/ObjectTemplate.h"
#include "game/gameplay/enemies/EnemyDropData.h"
#include "game/gameplay/enemies/EnemyType.h"
#include "game/gameplay/enemies/EnemyVisualData.h"
#include "game/gameplay/enemies/RangedAttackData.h"

#include <optional>
#include <string>
#include <vector>

namespace Fernhollow::Enemy {

// One enemy kind as authored: its object template, icon and drop table, plus
// the values its template gives the EnemyBehavior (speed, hit points,
// contact damage, hit feedback) and its looks.
struct EnemyData {
    EnemyType type = EnemyType::Pumpkin;
    Pool::ObjectTemplate objectTemplate;
    std::string icon;
    std::vector<EnemyDropData> enemyDrop;

    float speed = 1.0f;
    float hp = 1.0f;
    float damage = 1.0f;
    bool canBeKickedBack = true;
    bool shouldFadeIn = false;
    float hitScaleAmount = 0.2f;
    Engine::Core::Color hitColor = Engine::Core::Color::White();
    EnemyVisualData visual;
    // Kinds that shoot; their template carries a RangedEnemyBehavior.
    std::optional<RangedAttackData> ranged;

    EnemyType Type() const { return type; }
    const Pool::ObjectTemplate& Template() const { return objectTemplate; }
    const std::string& Icon() const { return icon; }
    const std::vector<EnemyDropData>& EnemyDrop() const { return enemyDrop; }
};

} // namespace Fernhollow::Enemy
