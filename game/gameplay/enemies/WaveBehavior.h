#pragma once

#include "engine/timeline/ClipBehavior.h"
#include "game/gameplay/enemies/EnemyType.h"
#include "game/gameplay/enemies/WaveOverride.h"

#include <memory>

namespace Fernhollow::Enemy {

class EnemiesSpawner;

// What the three wave clips share at run time: the kind they spawn, how many,
// the wave's overrides and where they appear. Spawning goes through the
// stage's spawner, which may deliver fewer at its cap.
class WaveBehavior : public Engine::Timeline::ClipBehavior {
public:
    EnemyType GetEnemyType() const { return enemyType; }
    void SetEnemyType(EnemyType value) { enemyType = value; }
    int EnemiesCount() const { return enemiesCount; }
    void SetEnemiesCount(int value) { enemiesCount = value; }
    const std::shared_ptr<const WaveOverride>& GetWaveOverride() const { return waveOverride; }
    void SetWaveOverride(std::shared_ptr<const WaveOverride> value) { waveOverride = std::move(value); }
    bool CircularSpawn() const { return circularSpawn; }
    void SetCircularSpawn(bool value) { circularSpawn = value; }

protected:
    // None while no stage is running.
    static EnemiesSpawner* Spawner();

private:
    EnemyType enemyType = EnemyType::Pumpkin;
    int enemiesCount = 0;
    std::shared_ptr<const WaveOverride> waveOverride;
    bool circularSpawn = false;
};

} // namespace Fernhollow::Enemy
