// The shipped stages' fields with their real fences and crowds: where each
// boss arena rises in a corridor or the arena (near walls and corners too),
// that what the fight uses stays on the field, that a player left outside a
// fence can still walk in, and that the walls hold the enemies.
#include "BossfightFixture.h"

#include "game/bossfight/BossArena.h"
#include "game/bossfight/fences/BossFenceBehavior.h"
#include "game/bossfight/fences/CircleFenceBehavior.h"
#include "game/bossfight/fences/RectFenceBehavior.h"
#include "game/gameplay/field/FenceShapes.h"
#include "game/gameplay/player/CameraManager.h"
#include "game/gameplay/player/PlayerBehavior.h"

#include <cmath>
#include <optional>

namespace BossfightTest {
namespace {

using Bossfight::BossType;

class ShippedFieldsTest : public BossfightFixture, public ::testing::WithParamInterface<int> {
protected:
    void Teleport(Vector2 p)
    {
        Player()->GetTransform()->SetPosition({p.x, p.y, 0.0f});
        Frames(1); // the camera, and the corridor's chunks, follow
        Player()->GetTransform()->SetPosition({p.x, p.y, 0.0f});
    }
    static Field::StageFieldManager* FieldManager() { return StageController::FieldManager(); }
    static Vector2 Offset(BossType type)
    {
        const Bossfight::BossBehavior* clip = ClipOf(type);
        return clip != nullptr ? clip->bossSpawnOffset : Vector2{0.0f, 1.5f};
    }

    // What a fight in that fence may use lies on the field: the links stand
    // on it, the points the bosses pick (with their margin) too, and the
    // player can stand inside the fence.
    void ExpectFightOnTheField(const Bossfight::BossFenceBehavior& fence)
    {
        const Field::StageFieldManager* field = FieldManager();
        EXPECT_GT(fence.LinkCount(), 0u);
        for (const Vector2 link : fence.LinkPositions()) {
            EXPECT_TRUE(field->ValidatePosition(link, {}, false)) << "link at " << link.x << ", " << link.y;
        }
        for (int i = 0; i < 200; ++i) {
            const Vector2 p = Bossfight::BossArena::RandomPointInside(1.0f, PlayerPosition());
            ASSERT_TRUE(field->ValidatePosition(p, {}, false)) << "boss point " << p.x << ", " << p.y;
            ASSERT_TRUE(field->Field()->ValidatePosition(p + Vector2{0.99f, 0.99f}) &&
                        field->Field()->ValidatePosition(p - Vector2{0.99f, 0.99f}))
                << "a boss point keeps its margin from the walls: " << p.x << ", " << p.y;
            ASSERT_TRUE(fence.ValidatePosition(p, {0.9f, 0.9f})) << "boss point " << p.x << ", " << p.y;
        }
    }
};

// The fence of each boss of each shipped stage, raised with the player near
// the middle, the walls and the corners: where its centre goes and how big it
// is after the field fitted it. Authored sizes may be replaced for a case to
// reach the stretching branches with the real fences.
struct FenceCase {
    const char* what;
    BossType boss;
    Vector2 player;
    Vector2 center;
    Vector2 size; // (radius, 0) for circles, (width, height) for rect fences
    std::optional<Vector2> authored; // replaces the authored radius or size for this case
};

// The forest is open ground, the desert a corridor 8 high around y = 0, the
// canyon one 12 wide around x = 0, the crypt an arena of 40 by 26 around the
// origin. The clips raise the arena 1.5 above the player.
std::vector<FenceCase> FenceCases(int stage)
{
    switch (stage) {
    case FOREST:
        return {
            {"slime, as asked", BossType::MegaSlime, {3.0f, -2.0f}, {3.0f, -0.5f}, {7.5f, 0.0f}, {}},
            {"small circle, as asked",
             BossType::MegaSlime,
             {-40.0f, 9.0f},
             {-40.0f, 10.5f},
             {2.0f, 0.0f},
             Vector2{2.0f, 0.0f}},
        };
    case DESERT:
        return {
            {"wasp, middle", BossType::QueenWasp, {10.0f, 0.0f}, {10.0f, 1.5f}, {7.0f, 0.0f}, {}},
            {"wasp, at the top wall", BossType::QueenWasp, {-20.0f, 3.9f}, {-20.0f, 1.5f}, {7.0f, 0.0f}, {}},
            {"wasp, at the bottom wall", BossType::QueenWasp, {5.0f, -3.9f}, {5.0f, 1.5f}, {7.0f, 0.0f}, {}},
            {"small circle spans the corridor",
             BossType::QueenWasp,
             {3.0f, -1.0f},
             {3.0f, 1.5f},
             {4.4f, 0.0f},
             Vector2{3.0f, 0.0f}},
            {"crab, at the top wall", BossType::Crab, {12.0f, 3.9f}, {12.0f, 0.0f}, {16.0f, 11.0f}, {}},
            {"crab, at the bottom wall", BossType::Crab, {-7.0f, -3.9f}, {-7.0f, 0.0f}, {16.0f, 11.0f}, {}},
            {"low rect made taller", BossType::Crab, {0.0f, 3.0f}, {0.0f, 0.0f}, {10.0f, 8.8f}, Vector2{10.0f, 4.0f}},
        };
    case CANYON:
        return {
            {"crab, middle", BossType::Crab, {0.0f, 30.0f}, {0.0f, 31.5f}, {16.0f, 11.0f}, {}},
            {"crab, at the right wall", BossType::Crab, {5.9f, 20.0f}, {0.0f, 21.5f}, {16.0f, 11.0f}, {}},
            {"crab, at the left wall", BossType::Crab, {-5.9f, -8.0f}, {0.0f, -6.5f}, {16.0f, 11.0f}, {}},
            {"narrow rect made wider", BossType::Crab, {3.0f, 0.0f}, {0.0f, 1.5f}, {13.2f, 6.0f}, Vector2{6.0f, 6.0f}},
        };
    case CRYPT:
        return {
            {"mask, middle", BossType::Mask, {0.0f, 0.0f}, {0.0f, 1.5f}, {7.0f, 0.0f}, {}},
            {"mask, at the left wall", BossType::Mask, {-19.5f, 0.0f}, {-13.0f, 1.5f}, {7.0f, 0.0f}, {}},
            {"mask, at the top wall", BossType::Mask, {4.0f, 12.5f}, {4.0f, 6.0f}, {7.0f, 0.0f}, {}},
            {"mask, bottom right corner", BossType::Mask, {19.5f, -12.5f}, {13.0f, -6.0f}, {7.0f, 0.0f}, {}},
            {"circle over the top only",
             BossType::Mask,
             {6.0f, 3.0f},
             {6.0f, -1.0f},
             {14.0f, 0.0f},
             Vector2{14.0f, 0.0f}},
            {"circle taller than the arena",
             BossType::Mask,
             {2.0f, 0.0f},
             {2.0f, 0.0f},
             {16.0f, 0.0f},
             Vector2{16.0f, 0.0f}},
        };
    default:
        return {};
    }
}

TEST_P(ShippedFieldsTest, BossFencesRiseWhereTheFieldPutsThem)
{
    StartRun(GetParam(), 1.0f);
    for (const FenceCase& c : FenceCases(GetParam())) {
        {
            SCOPED_TRACE(c.what);
            auto* fence =
                dynamic_cast<Bossfight::BossFenceBehavior*>(FieldManager()->FenceOf(static_cast<int>(c.boss)));
            ASSERT_NE(fence, nullptr);
            auto* circle = dynamic_cast<Bossfight::CircleFenceBehavior*>(fence);
            auto* rect = dynamic_cast<Bossfight::RectFenceBehavior*>(fence);
            ASSERT_TRUE(circle != nullptr || rect != nullptr);
            // The real fences show the field their shape.
            EXPECT_EQ(circle != nullptr, dynamic_cast<Field::ICircleFence*>(fence) != nullptr);
            EXPECT_EQ(rect != nullptr, dynamic_cast<Field::IRectFence*>(fence) != nullptr);
            const float authoredRadius = circle != nullptr ? circle->radius : 0.0f;
            const Vector2 authoredSize = rect != nullptr ? Vector2{rect->width, rect->height} : Vector2{};
            if (c.authored && circle != nullptr) {
                circle->radius = c.authored->x;
                circle->ResetRadiusOverride();
            } else if (c.authored && rect != nullptr) {
                rect->width = c.authored->x;
                rect->height = c.authored->y;
                rect->ResetSizeOverride();
            }
            Teleport(c.player);
            const Vector2 center = FieldManager()->SpawnFence(static_cast<int>(c.boss), Offset(c.boss));
            EXPECT_NEAR(center.x, c.center.x, 1e-3f);
            EXPECT_NEAR(center.y, c.center.y, 1e-3f);
            EXPECT_EQ(fence->Center(), center);
            if (circle != nullptr) {
                EXPECT_NEAR(circle->Radius(), c.size.x, 1e-3f);
            } else {
                EXPECT_NEAR(rect->Width(), c.size.x, 1e-3f);
                EXPECT_NEAR(rect->Height(), c.size.y, 1e-3f);
            }
            ExpectFightOnTheField(*fence);
            FieldManager()->RemoveFence();
            // The next fight is back to the authored size.
            if (circle != nullptr) {
                EXPECT_FLOAT_EQ(circle->Radius(), c.authored ? c.authored->x : authoredRadius);
                circle->radius = authoredRadius;
                circle->ResetRadiusOverride();
            } else {
                EXPECT_FLOAT_EQ(rect->Width(), c.authored ? c.authored->x : authoredSize.x);
                rect->width = authoredSize.x;
                rect->height = authoredSize.y;
                rect->ResetSizeOverride();
            }
        }
    }
}

// Every boss of every shipped stage, whatever its fence, with the player at
// the field's middle, walls and corners: the fight stays on the field and
// the player ends up inside the fence, walking in if it rose beside him.
TEST_P(ShippedFieldsTest, EveryFightStaysOnTheFieldWithThePlayerInside)
{
    {
        GameSceneBuilder::invinciblePlayer = true;
        StartRun(GetParam(), 1.0f);
        const int pad = keys->PlugGamepad();
        // Reach of the field from the middle along each axis (open ground: a fair walk).
        const Field::IFieldBehavior* field = FieldManager()->Field();
        auto reach = [field](Vector2 direction) {
            float d = 0.0f;
            while (d < 30.0f && field->ValidatePosition(direction * (d + 0.1f))) {
                d += 0.1f;
            }
            return d;
        };
        const float right = reach({1.0f, 0.0f}) - 0.1f;
        const float top = reach({0.0f, 1.0f}) - 0.1f;
        const Vector2 spots[] = {{0.0f, 0.0f}, {right, 0.0f}, {-right, 0.0f}, {0.0f, top},
                                 {0.0f, -top}, {right, top},  {-right, -top}};
        for (const auto* clip : Extensions::ToolkitExtensions::GetClips<Timeline::BossTrack, Timeline::Boss>(
                 *StageController::Director())) {
            const BossType type = clip->AssetAs<Timeline::Boss>()->BossType();
            auto* fence = dynamic_cast<Bossfight::BossFenceBehavior*>(FieldManager()->FenceOf(static_cast<int>(type)));
            if (fence == nullptr) {
                continue; // a boss without a fight passes quietly
            }
            for (const Vector2 spot : spots) {
                SCOPED_TRACE(std::string(Bossfight::BossTypeName(type)) + " with the player at " +
                             std::to_string(spot.x) + ", " + std::to_string(spot.y));
                Teleport(spot);
                FieldManager()->SpawnFence(static_cast<int>(type), Offset(type));
                ExpectFightOnTheField(*fence);
                // Walk towards the centre until inside the fence with the player's margin.
                const Vector2 margin = Player()->fenceOffset;
                EXPECT_TRUE(FramesUntil(
                    [&] {
                        const Vector2 to = fence->Center() - PlayerPosition();
                        keys->MoveStick(pad, Engine::Input::Gamepad::Stick::Left,
                                        to.Magnitude() > 1e-3f ? to * (1.0f / to.Magnitude()) : Vector2{});
                        return fence->ValidatePosition(PlayerPosition(), margin);
                    },
                    60 * 8))
                    << "the player never got inside the fence";
                EXPECT_TRUE(field->ValidatePosition(PlayerPosition()));
                keys->MoveStick(pad, Engine::Input::Gamepad::Stick::Left, {});
                FieldManager()->RemoveFence();
            }
        }
        keys->UnplugGamepad(pad);
    }
}

// Enemies shoved against a corridor's wall, or put down beyond it, stay
// between the walls.
struct WallCase {
    int stage;
    Enemy::EnemyType type;
    Vector2 player; // against a wall (a corner in the crypt)
    Vector2 beyond; // a point past that wall
};

class ShippedWallsTest : public ShippedFieldsTest {};

TEST_P(ShippedWallsTest, TheWallsHoldTheCrowd)
{
    const WallCase cases[] = {
        {DESERT, Enemy::EnemyType::Bug, {0.0f, 3.9f}, {2.0f, 7.0f}},
        {CANYON, Enemy::EnemyType::Bat, {5.9f, 0.0f}, {9.0f, 1.0f}},
        {CRYPT, Enemy::EnemyType::Shade, {19.8f, 12.8f}, {24.0f, 15.0f}},
    };
    for (const WallCase& c : cases) {
        if (c.stage != GetParam()) {
            continue;
        }
        GameSceneBuilder::invinciblePlayer = true;
        StartRun(c.stage, 1.0f);
        Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner();
        const Field::IFieldBehavior* field = FieldManager()->Field();
        Teleport(c.player);
        // Put down past the wall: by the time the frame is drawn it stands on the field instead.
        Enemy::EnemyBehavior* outside = spawner->Spawn(c.type, c.beyond, nullptr);
        ASSERT_NE(outside, nullptr);
        Frames(1);
        EXPECT_TRUE(field->ValidatePosition(outside->GetTransform()->Position().XY()));
        // A crowd closing on a player at the wall.
        for (int i = 0; i < 150; ++i) {
            const float angle = 0.13f * static_cast<float>(i);
            const float r = 1.0f + 0.02f * static_cast<float>(i);
            const Vector2 p = FieldManager()->ClampToField(c.player + Vector2{std::cos(angle), std::sin(angle)} * r);
            spawner->Spawn(c.type, p, nullptr);
        }
        int worst = 0;
        float deepest = 0.0f;
        for (int frame = 0; frame < 180; ++frame) {
            Frames(1);
            int out = 0;
            for (const auto& ref : spawner->Enemies()) {
                const Enemy::EnemyBehavior* enemy = ref.Get();
                if (enemy == nullptr || !enemy->IsAlive()) {
                    continue;
                }
                const Vector2 at = enemy->GetTransform()->Position().XY();
                if (!field->ValidatePosition(at)) {
                    ++out;
                    deepest = std::max(deepest, Vector2::Distance(at, FieldManager()->ClampToField(at)));
                }
            }
            worst = std::max(worst, out);
        }
        EXPECT_EQ(worst, 0) << "enemies past the wall, the deepest " << deepest << " beyond it";
        EXPECT_GT(spawner->EnemiesCount(), 100u) << "the crowd was there";
    }
}

std::string StageName(const ::testing::TestParamInfo<int>& info)
{
    static const char* const names[] = {"Forest", "Desert", "Canyon", "Crypt"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Stages, ShippedFieldsTest, ::testing::Values(FOREST, DESERT, CANYON, CRYPT), StageName);
INSTANTIATE_TEST_SUITE_P(WalledStages, ShippedWallsTest, ::testing::Values(DESERT, CANYON, CRYPT), StageName);

} // namespace
} // namespace BossfightTest
