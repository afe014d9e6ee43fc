// The autoplay bot on the shipped forest with nothing else about: scripted
// enemy projectiles aimed at it (led, as a good shooter aims at a walker)
// miss when it watches them, and hit when it does not.
#include "game/bossfight/BossfightFixture.h"

#include "game/common/pools/ObjectTemplate.h"
#include "game/gameplay/autoplay/AutoplayBot.h"
#include "game/gameplay/enemies/projectiles/SimpleEnemyProjectileBehavior.h"
#include "game/gameplay/player/HealthbarBehavior.h"
#include "game/gameplay/player/PlayerTemplates.h"

#include <cmath>
#include <iterator>

namespace BossfightTest {
namespace {

using Enemy::SimpleEnemyProjectileBehavior;

struct Shot {
    const char* what;
    const char* projectile; // the shipped template
    float bearing; // degrees from the player's heading to where it is fired from
    float distance;
};

const Shot SHOTS[] = {
    {"a stinger head-on", "Enemy Projectile/Stinger", 0.0f, 4.5f},
    {"a stinger from the left", "Enemy Projectile/Stinger", 90.0f, 4.5f},
    {"a seed from the right", "Enemy Projectile/Seed", 270.0f, 3.0f},
    {"a stinger from behind", "Enemy Projectile/Stinger", 180.0f, 4.0f},
    {"an eye bolt from ahead on the right", "Enemy Projectile/Eye Bolt", 300.0f, 3.5f},
};

class BotDodgeTest : public BossfightFixture {
protected:
    void SetUp() override
    {
        BossfightFixture::SetUp();
        StartRun(FOREST, 1.0f);
        // Only the shots threaten: no waves, no crowd.
        StageController::Director()->Pause();
        StageController::EnemiesSpawner()->KillEveryEnemy();
        Gameplay::AutoplayBot::SetBackend(keys);
        bot = Engine::Core::GameObject::Create("Bot")->AddComponent<Gameplay::AutoplayBot>();
        Frames(30);
    }
    void TearDown() override
    {
        Gameplay::AutoplayBot::SetBackend(nullptr);
        BossfightFixture::TearDown();
    }

    // Fires the shot at where the walking player will be, and follows it
    // until it is gone: whether it struck, and how near it came.
    std::pair<bool, float> Fire(const Shot& shot)
    {
        Engine::Core::GameObject* object = Pool::ObjectTemplate(shot.projectile).Instantiate(nullptr);
        auto* projectile = object != nullptr ? object->GetComponent<SimpleEnemyProjectileBehavior>() : nullptr;
        if (projectile == nullptr) {
            ADD_FAILURE() << "no " << shot.projectile;
            return {false, 0.0f};
        }
        const Vector2 before = Body();
        Frames(1);
        const Vector2 target = Body();
        const Vector2 walking = (target - before) * (1.0f / FRAME);
        // The bearing counts from where he walks, counter-clockwise.
        const float heading = std::atan2(walking.y, walking.x);
        const float radians = heading + shot.bearing * 3.14159265f / 180.0f;
        const Vector2 from = target + Vector2{std::cos(radians), std::sin(radians)} * shot.distance;
        // Led: it meets the player where he will be if he keeps walking
        // (|r + v t| = speed t, the earliest such t).
        const Vector2 r = target - from;
        const float s = projectile->Speed();
        const float a = walking.SqrMagnitude() - s * s;
        const float b = 2.0f * Vector2::Dot(r, walking);
        const float c = r.SqrMagnitude();
        const float disc = b * b - 4.0f * a * c;
        float t = 0.0f;
        if (disc >= 0.0f && std::abs(a) > 1e-4f) {
            const float t1 = (-b - std::sqrt(disc)) / (2.0f * a);
            const float t2 = (-b + std::sqrt(disc)) / (2.0f * a);
            t = std::min(t1 > 0.0f ? t1 : 1e9f, t2 > 0.0f ? t2 : 1e9f);
        }
        EXPECT_GT(t, 0.0f) << "the shot can catch him";
        EXPECT_LT(t, projectile->LifeTime()) << "within its flight";
        const Vector2 aim = r + walking * t;
        projectile->SetDamage(1.0f);
        projectile->Init(from, aim * (1.0f / aim.Magnitude()));
        const float hp = Player()->healthbar->HP();
        float nearest = 1e9f;
        for (int i = 0; i < 60 * 5 && projectile->IsActive(); ++i) {
            Frames(1);
            if (projectile->IsActive()) {
                nearest = std::min(nearest, Vector2::Distance(projectile->GetTransform()->Position().XY(), Body()));
            }
        }
        const bool struck = Player()->healthbar->HP() < hp;
        // Back to full for the next shot, and a moment to settle.
        Player()->healthbar->AddHP(Player()->healthbar->MaxHP());
        Frames(30);
        return {struck, nearest};
    }

    // The centre of the player's hit circle.
    static Vector2 Body() { return PlayerPosition() + Vector2{0.0f, Gameplay::PlayerTemplates::CENTER_HEIGHT - 0.1f}; }

    Gameplay::AutoplayBot* bot = nullptr;
};

TEST_F(BotDodgeTest, AimedShotsMissTheBotThatWatchesThem)
{
    for (const Shot& shot : SHOTS) {
        SCOPED_TRACE(shot.what);
        const auto [struck, nearest] = Fire(shot);
        EXPECT_FALSE(struck) << "passed " << nearest << " from the player";
    }
}

TEST_F(BotDodgeTest, TheSameShotsStrikeABotBlindToThem)
{
    bot->projectileSight = 0.0f;
    int struck = 0;
    for (const Shot& shot : SHOTS) {
        struck += Fire(shot).first ? 1 : 0;
    }
    EXPECT_EQ(struck, static_cast<int>(std::size(SHOTS))) << "the shots are aimed well enough to need dodging";
}

} // namespace
} // namespace BossfightTest
