#pragma once

#include "engine/timeline/TrackAsset.h"
#include "game/gameplay/enemies/EnemyType.h"

namespace Fernhollow::Enemy {

// Track "WaveTrack": every clip on it spawns one kind, "enemyType" (an
// EnemyType name, required). Takes only wave clips.
class WaveTrack : public Engine::Timeline::TrackAsset {
public:
    EnemyType enemyType = EnemyType::Pumpkin;

    void Read(const Engine::Core::JsonReader& fields) override;
    bool Accepts(const Engine::Timeline::ClipAsset& asset) const override;
    // Writes the track's kind into the clip's asset before the asset builds its behaviour.
    std::unique_ptr<Engine::Timeline::ClipBehavior>
    CreateClipBehavior(const Engine::Timeline::TimelineClip& clip) override;
};

} // namespace Fernhollow::Enemy
