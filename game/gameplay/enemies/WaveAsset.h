#pragma once

#include "engine/timeline/ClipAsset.h"
#include "game/gameplay/enemies/EnemyType.h"
#include "game/gameplay/enemies/WaveOverride.h"

#include <memory>
#include <string_view>

namespace Engine::Core {
class JsonReader;
}

namespace Fernhollow::Enemy {

class WaveBehavior;

// Base of the three wave clips of a stage timeline. Authored fields shared by
// all of them (every one optional):
//   "circularSpawn": true      on a ring around the player instead of just
//                              outside the view
//   "waveOverride": { "damage": 5, "hp": 50, "speed": 1.5,
//                     "drops": [ {"dropType": "SmallGem", "chance": 50} ],
//                     "disableOffscreenTeleport": true }
// A key present in "waveOverride" switches that override on.
class WaveAsset : public Engine::Timeline::ClipAsset {
public:
    // Written by the wave track the clip sits on.
    EnemyType GetEnemyType() const { return enemyType; }
    void SetEnemyType(EnemyType value) { enemyType = value; }
    const WaveOverride& GetWaveOverrideData() const { return *waveOverride; }
    const std::shared_ptr<const WaveOverride>& GetWaveOverride() const { return waveOverride; }
    void SetWaveOverride(WaveOverride value) { waveOverride = std::make_shared<const WaveOverride>(std::move(value)); }
    bool CircularSpawn() const { return circularSpawn; }
    void SetCircularSpawn(bool value) { circularSpawn = value; }

    // More enemies than this in one wave is a typing slip: the pools could never hold them.
    static constexpr int MAX_ENEMIES_COUNT = 5000;
    // Bursts per clip.
    static constexpr int MAX_BURST_COUNT = 1000;

    // About how many of its enemies live at once, for sizing the kind's pool.
    virtual int EnemiesCount(double clipDuration) const = 0;

    void Read(const Engine::Core::JsonReader& fields) override;

protected:
    // An optional count field: a whole number in 0..max, else a load error naming it.
    static int CountIn(const Engine::Core::JsonReader& fields, std::string_view key, int fallback, int max);
    // Copies the shared settings into a new behaviour.
    void Configure(WaveBehavior& behavior) const;

private:
    EnemyType enemyType = EnemyType::Pumpkin;
    std::shared_ptr<const WaveOverride> waveOverride = std::make_shared<const WaveOverride>();
    bool circularSpawn = false;
};

} // namespace Fernhollow::Enemy
