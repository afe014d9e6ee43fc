/*
 * Answers the bosses' questions about the fight around them by looking up the stage's managers
 * afresh on each call, with no state of its own. A lookup may find nothing, and the call then
 * gives a neutral answer, such as no fence, an accepted point or silence. Time and the damage
 * multiplier are simply passed on.
 */
#include "game/bossfight/BossArena.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/Clock.h"
#include "game/audio/IAudioManager.h"
#include "game/common/pools/PoolsDatabase.h"
#include "game/common/pools/PoolsManager.h"
#include "game/gameplay/enemies/StageMultipliers.h"
#include "game/gameplay/enemies/WarningCircleBehavior.h"
#include "game/gameplay/field/IBossFenceBehavior.h"
#include "game/gameplay/field/StageFieldManager.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"
#include "game/run/StageController.h"

namespace Fernhollow::Bossfight {

using Engine::Core::Vector2;

namespace {
constexpr int FIELD_DRAWS = 8;
}

float BossArena::GameTime() { return static_cast<float>(Engine::Time::Clock::Now()); }

const Field::IBossFenceBehavior* BossArena::Fence()
{
    const Field::StageFieldManager* field = StageController::FieldManager();
    return field != nullptr ? field->Fence() : nullptr;
}

Vector2 BossArena::RandomPointInside(float offset, Vector2 fallback)
{
    if (const Field::IBossFenceBehavior* fence = Fence()) {
        // A fence stretched across a corridor reaches past its walls: draw
        // again until the point is on the field too, then settle for the wall.
        const Field::StageFieldManager* field = StageController::FieldManager();
        Vector2 point = fence->GetRandomPointInside(offset);
        // The first draw and at most 8 redraws make 9 tries, which bounds the loop when little of
        // the fence overlaps the field.
        for (int i = 0; field != nullptr && i < FIELD_DRAWS && !field->ValidatePosition(point, {}, false); ++i) {
            point = fence->GetRandomPointInside(offset);
        }
        // Even a point that passed is clamped, because the check above used an empty margin while
        // the clamp is given the offset.
        return field != nullptr ? field->ClampToField(point, offset) : point;
    }
    // The random point lies up to 4 units from the fallback; the offset plays no part here.
    return fallback + Engine::Core::Random::InsideUnitCircle() * 4.0f;
}

bool BossArena::Accepts(Vector2 point, Vector2 margin)
{
    const Field::StageFieldManager* field = StageController::FieldManager();
    // Without a field manager nothing can refuse the point.
    return field == nullptr || field->ValidatePosition(point, margin, true);
}

Vector2 BossArena::PlayerPosition()
{
    const Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
    return player != nullptr ? player->GetTransform()->Position().XY() : Vector2{};
}

Enemy::WarningCircleBehavior* BossArena::TakeWarningCircle(Vector2 point)
{
    Pool::PoolsManager* pools = StageController::PoolsManager();
    auto* circle = pools != nullptr
        ? pools->GetEntity<Enemy::WarningCircleBehavior>(Pool::PoolsDatabase::WARNING_CIRCLE)
        : nullptr;
    if (circle != nullptr) {
        // The circle is only placed here; starting it with Play is left to the caller.
        circle->GetTransform()->SetPosition({point.x, point.y, 0.0f});
    }
    return circle;
}

float BossArena::DamageMultiplier() { return Enemy::StageEnemyDamageMultiplier(); }

void BossArena::PlaySound(std::int32_t hash)
{
    if (Audio::IAudioManager* audio = GameController::AudioManager()) {
        audio->PlaySound(hash);
    }
}

} // namespace Fernhollow::Bossfight
