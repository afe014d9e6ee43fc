// Ranged enemies of the shipped content shoot at the player from their range.
#include "BossfightFixture.h"

#include "engine/core/Mathf.h"
#include "game/gameplay/enemies/EnemyData.h"
#include "game/gameplay/enemies/RangedEnemyBehavior.h"

#include <cmath>
#include <set>

namespace BossfightTest {
namespace {

using Enemy::RangedEnemyBehavior;
using Enemy::SimpleEnemyProjectileBehavior;

// Places single ranged enemies beside the player in a running stage and checks what they fire
// against their own attack data. Shooter spawns one and stops it from walking, the test runs
// frames until Flying finds shots, and Bearing turns directions into angles to compare. Flying
// reads a pool shared by projectile name, so one shooter's shots also show up for another of the
// same kind. That is why a test must finish with one shooter before judging the next.
class RangedEnemyTest : public BossfightFixture {
protected:
    // A standing shooter of that kind `distance` right of the player.
    RangedEnemyBehavior* Shooter(Enemy::EnemyType type, float distance)
    {
        // The cast gives null when the spawned kind is not a ranged enemy, so callers assert on
        // the result before using it.
        auto* enemy = dynamic_cast<RangedEnemyBehavior*>(
            StageController::EnemiesSpawner()->Spawn(type, PlayerPosition() + Vector2{distance, 0.0f}, {}));
        if (enemy != nullptr) {
            // With no speed the shooter stays at the distance it was given, which the range checks
            // rely on.
            enemy->SetSpeed(0.0f);
        }
        return enemy;
    }
    static std::vector<SimpleEnemyProjectileBehavior*> Flying(const RangedEnemyBehavior& shooter)
    {
        std::vector<SimpleEnemyProjectileBehavior*> flying;
        // Without a pool for this projectile the list is simply empty, which reads as nothing
        // fired.
        if (auto* pool = RangedEnemyBehavior::SharedPool(shooter.attack.projectileTemplate.Name())) {
            for (const auto& entry : pool->Entities()) {
                if (auto* p = entry.Get(); p != nullptr && p->GetGameObject()->ActiveSelf() && p->IsActive()) {
                    flying.push_back(p);
                }
            }
        }
        return flying;
    }
    // Only differences between two bearings are used, so the direction that counts as zero does
    // not matter.
    static float Bearing(Vector2 v) { return Engine::Core::Mathf::AngleDeg(v.x, v.y); }
};

TEST_F(RangedEnemyTest, PlantsShootAimedSeedsOnlyWithinRangeAndAfterAFullCooldown)
{
    GameSceneBuilder::invinciblePlayer = true;
    StartRun(FOREST, 1.0f);
    RangedEnemyBehavior* near = Shooter(Enemy::EnemyType::Plant, 3.0f);
    ASSERT_NE(near, nullptr) << "plants shoot";
    const Enemy::RangedAttackData& attack = near->attack;
    EXPECT_EQ(attack.attackType, Enemy::AttackType::AtPlayer);
    // The range is compared with twice the setting, not its square.
    EXPECT_FLOAT_EQ(near->MinDistanceToPlayerForAttackingSqr(), 2.0f * attack.minDistanceToPlayerForAttacking);
    // The real reach is the root of twice the setting: a setting of 8 would give 4 units, not 8.
    const float range = std::sqrt(near->MinDistanceToPlayerForAttackingSqr());

    const double spawned = Now();
    ASSERT_TRUE(FramesUntil([&] { return !Flying(*near).empty(); }, 60 * 6));
    EXPECT_NEAR(Now() - spawned, attack.rangedAttackCooldown, 2.0 * FRAME) << "the first volley waits a full cooldown";
    // Shots of one volley may leave one after another, so this waits one gap and two frames more
    // before counting them.
    Frames(static_cast<int>(attack.timeBetweenProjectiles * 60.0f) + 2);
    const auto shots = Flying(*near);
    ASSERT_GE(shots.size(), static_cast<std::size_t>(attack.minProjectilesPerAttack));
    ASSERT_LE(shots.size(), static_cast<std::size_t>(attack.maxProjectilesPerAttack));
    const float toPlayer = Bearing(Gameplay::PlayerBehavior::CenterPosition() - near->Center());
    for (SimpleEnemyProjectileBehavior* shot : shots) {
        EXPECT_FLOAT_EQ(shot->Damage(), attack.projectileDamage) << "not scaled by the stage";
        const Engine::Core::Vector3 d = shot->Direction();
        // Folds the difference into -180 to 180, so angles on both sides of the wrap compare as
        // close: -179 against 179 gives -358 + 540 - 180 = 2 degrees.
        const float off = std::fmod(Bearing({d.x, d.y}) - toPlayer + 540.0f, 360.0f) - 180.0f;
        EXPECT_LE(std::fabs(off), attack.projectileSpread + 0.01f);
    }
    // Must go before the far plant is tested, or its seeds would be found in the pool they share.
    near->Kill();

    // Just out of range nothing comes, however long it stands there.
    RangedEnemyBehavior* far = Shooter(Enemy::EnemyType::Plant, range + 0.6f);
    ASSERT_NE(far, nullptr);
    // Eight seconds outlast the six allowed for the near plant's first volley, so silence here
    // comes from the distance and not from the cooldown.
    Frames(60 * 8);
    EXPECT_TRUE(Flying(*far).empty());
}

TEST_F(RangedEnemyTest, EyesFireARingWhoseFirstShotFliesAtThePlayer)
{
    GameSceneBuilder::invinciblePlayer = true;
    StartRun(CRYPT, 1.0f);
    RangedEnemyBehavior* eye = Shooter(Enemy::EnemyType::Eye, 2.5f);
    ASSERT_NE(eye, nullptr);
    // The player's weapon must not kill it before its first ring.
    eye->SetHP(1e6f);
    ASSERT_EQ(eye->attack.attackType, Enemy::AttackType::Circular);
    // The exact angles expected below hold only without random spread.
    ASSERT_EQ(eye->attack.projectileSpread, 0.0f);
    ASSERT_TRUE(FramesUntil([&] { return !Flying(*eye).empty(); }, 60 * 6));
    const auto ring = Flying(*eye);
    ASSERT_EQ(static_cast<std::int32_t>(ring.size()), eye->attack.maxProjectilesPerAttack);
    const float toPlayer = Bearing(Gameplay::PlayerBehavior::CenterPosition() - eye->Center());
    std::set<int> bearings;
    for (SimpleEnemyProjectileBehavior* shot : ring) {
        const Engine::Core::Vector3 d = shot->Direction();
        // Adding 720 keeps the value positive for fmod. A shot a hair short of the player's
        // bearing, say 359.8, rounds to 360 and the modulo below brings it back to 0.
        float relative = std::fmod(Bearing({d.x, d.y}) - toPlayer + 720.0f, 360.0f);
        bearings.insert(static_cast<int>(std::lround(relative)) % 360);
    }
    EXPECT_EQ(bearings, (std::set<int>{0, 60, 120, 180, 240, 300}));

    // A shot flies straight at its speed and is put away when its lifetime ends.
    SimpleEnemyProjectileBehavior* shot = ring[0];
    const Vector2 from = shot->GetTransform()->Position().XY();
    Frames(30);
    // The shot may have ended within these 30 frames, and then its position says nothing about its
    // speed; otherwise half a second has passed.
    if (shot->IsActive()) {
        EXPECT_NEAR(Vector2::Distance(shot->GetTransform()->Position().XY(), from), shot->Speed() * 0.5f, 0.05f);
    }
    // A whole lifetime is waited on top of the 30 frames already flown, so the ring's shots are
    // well past their end.
    Frames(static_cast<int>(shot->LifeTime() * 60.0f) + 5);
    EXPECT_FALSE(ring[3]->GetGameObject()->ActiveSelf()) << "a shot that met nothing ends with its lifetime";
}

} // namespace
} // namespace BossfightTest
