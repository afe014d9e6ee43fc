/*
 * Reads the one enemy kind a wave track names and passes it to each wave clip's asset when that
 * clip's behaviour is built.
 */
#include "game/gameplay/enemies/WaveTrack.h"

#include "engine/core/JsonReader.h"
#include "engine/timeline/ClipBehavior.h"
#include "game/gameplay/enemies/WaveAsset.h"

namespace Fernhollow::Enemy {

void WaveTrack::Read(const Engine::Core::JsonReader& fields)
{
    const std::string name = fields.String("enemyType");
    const auto type = ParseEnemyType(name);
    if (!type) {
        fields.Fail("enemyType", "\"" + name + "\" is no enemy kind");
    }
    // Relies on Fail not returning, since dereferencing an empty optional is undefined.
    enemyType = *type;
}

bool WaveTrack::Accepts(const Engine::Timeline::ClipAsset& asset) const
{
    // The pointer form of the cast gives null for another asset kind, so that asset is refused
    // without an exception.
    return dynamic_cast<const WaveAsset*>(&asset) != nullptr;
}

std::unique_ptr<Engine::Timeline::ClipBehavior>
WaveTrack::CreateClipBehavior(const Engine::Timeline::TimelineClip& clip)
{
    if (auto* wave = clip.AssetAs<WaveAsset>()) {
        wave->SetEnemyType(enemyType);
    }
    return TrackAsset::CreateClipBehavior(clip);
}

} // namespace Fernhollow::Enemy
