// The starting wand in the real game scene, against a crowd pressed against
// the player: every bolt is born inside an enemy.
#include "GameSceneFixture.h"

#include "game/abilities/weapons/WoodenWandAbility.h"

namespace {

using namespace GameSceneTesting;
using Fernhollow::Abilities::AbilityType;

// Enemies standing on the player, created after the wand's pool (so their
// colliders come later than the bolts' in every contact).
struct Packing {
    const char* name;
    int count;
    float radius;
    // Walking in, the crowd presses on the player and every bolt is born inside one of them.
    bool walks;
};

class WandPackedCrowdTest : public GameSceneFixture<::testing::TestWithParam<Packing>> {};

TEST_P(WandPackedCrowdTest, EveryBoltBornInsideAnEnemyHurtsIt)
{
    const Packing packing = GetParam();
    ASSERT_NE(HoldAlone(AbilityType::WoodenWand, 0), nullptr);
    const Vector2 center = PlayerBehavior::CenterPosition();
    for (int i = 0; i < packing.count; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(packing.count);
        const float r = packing.radius * static_cast<float>(i % 4 + 1) / 4.0f;
        ASSERT_NE(SpawnEnemy(center + Vector2{std::cos(angle), std::sin(angle)} * r, !packing.walks), nullptr);
    }
    RunFor(5.0);
    // At least one bolt a second over five seconds, each hitting for the
    // player's damage × the first level's multiplier.
    EXPECT_GT(DamageDealt(), 4.0f * PlayerBehavior::Player()->Damage()) << packing.name;
}

INSTANTIATE_TEST_SUITE_P(Crowds, WandPackedCrowdTest,
                         ::testing::Values(Packing{"one enemy on the player", 1, 0.05f, false},
                                           Packing{"forty standing in a tight ring", 40, 0.4f, false},
                                           Packing{"four hundred pressing in", 400, 0.8f, true}),
                         [](const auto& info) { return std::to_string(info.index); });

} // namespace
