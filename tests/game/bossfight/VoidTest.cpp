// The void in the canyon: its black holes, the shades out of them, its
// teleports and the rings, told by where things stand, how many there are,
// when they come and what they do to the player.
#include "BossfightFixture.h"

#include "engine/core/Rect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bossfight/fences/RectFenceBehavior.h"
#include "game/bossfight/void/VoidBehavior.h"
#include "game/gameplay/drops/DropBehavior.h"
#include "game/gameplay/drops/DropManager.h"
#include "game/gameplay/enemies/EnemyData.h"
#include "game/gameplay/player/HealthbarBehavior.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

namespace BossfightTest {
namespace {

using Bossfight::BossType;
using Bossfight::VoidBehavior;
using Bossfight::VoidBlackHoleBehavior;
using Engine::Core::Rect;

class VoidTest : public BossfightFixture {
protected:
    static void Teleport(Vector2 p) { Player()->GetTransform()->SetPosition({p.x, p.y, 0.0f}); }
    static Vector2 At(const Engine::Core::Component* c) { return c->GetTransform()->Position().XY(); }
    static float HP() { return Player()->healthbar->HP(); }

    // The hole's sprite box at full size, worked out here from its renderer.
    static Rect BoxOf(const VoidBlackHoleBehavior* hole)
    {
        const Vector2 size = hole->spriteRenderer->Size();
        const Vector2 c = At(hole);
        return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
    }
    static bool Inside(const Rect& box, Vector2 p)
    {
        return box.XMin() <= p.x && p.x <= box.XMax() && box.YMin() <= p.y && p.y <= box.YMax();
    }
    // Apart: a gap between them on one axis at least (touching counts as overlapping).
    static bool Apart(const Rect& a, const Rect& b)
    {
        return a.XMax() < b.XMin() || b.XMax() < a.XMin() || a.YMax() < b.YMin() || b.YMax() < a.YMin();
    }

    // The fight with its two routines stopped: the tests drive its parts.
    VoidBehavior* StillFight(bool invinciblePlayer = true)
    {
        auto* boss = StartFight<VoidBehavior>(CANYON, BossType::Void, invinciblePlayer);
        if (boss == nullptr) {
            return nullptr;
        }
        Engine::Routines::Scheduler::StopAll(boss);
        boss->HideHoles();
        Frames(30);
        return boss;
    }
    static Bossfight::RectFenceBehavior* RectFence()
    {
        return dynamic_cast<Bossfight::RectFenceBehavior*>(StageController::BossfightManager()->Fence());
    }
    static bool OnField(Vector2 p) { return StageController::FieldManager()->ValidatePosition(p, {}, false); }
};

TEST_F(VoidTest, TheVoidStandsInARectArenaAcrossTheCanyonAndNeverWalks)
{
    auto* boss = StartFight<VoidBehavior>(CANYON, BossType::Void);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(RectFence(), nullptr) << "the canyon's corridor takes a rectangle";
    const Vector2 center = Fence()->Center();
    EXPECT_TRUE(OnField(center)) << "the arena's middle lies on the corridor";
    EXPECT_FALSE(boss->IsMoving());
    // Between teleports it stays exactly where it appeared; they come 5 s in, then about 11 s apart.
    Vector2 last = At(boss);
    int moves = 0;
    for (int i = 0; i < 60 * 18; ++i) {
        const bool teleporting = boss->IsTeleporting();
        Frames(1);
        const Vector2 now = At(boss);
        if (Vector2::Distance(now, last) > 1e-4f) {
            EXPECT_TRUE(teleporting) << "it moved without a teleport";
            ++moves;
        }
        last = now;
    }
    EXPECT_EQ(moves, 2) << "18 s hold two teleports";
    EXPECT_EQ(audio.Count(VoidBehavior::TELEPORT_SOUND_HASH), 2);
}

TEST_F(VoidTest, HolesNeverOpenOnTheVoidOrThePlayerAndNeverOverlap)
{
    auto* boss = StillFight();
    ASSERT_NE(boss, nullptr);
    const Vector2 center = Fence()->Center();
    // The void and the player stand where holes would most like to be; each round moves them.
    int opened = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const float a = static_cast<float>(round) * 0.9f;
        const Vector2 voidAt = center + Vector2{std::cos(a), std::sin(a)} * 2.5f;
        boss->PlaceAt({voidAt.x, voidAt.y, 0.0f});
        Teleport(center + Vector2{std::cos(a + 2.0f), std::sin(a + 2.0f)} * 1.5f);
        for (int i = 0; i < VoidBehavior::HOLES_PER_WAVE; ++i) {
            if (boss->OpenHole() != nullptr) {
                ++opened;
            }
        }
        const auto& holes = boss->BlackHoles();
        for (std::size_t i = 0; i < holes.size(); ++i) {
            const Rect box = BoxOf(holes[i]);
            EXPECT_FALSE(Inside(box, At(boss))) << "a hole on the void";
            EXPECT_FALSE(Inside(box, PlayerPosition())) << "a hole on the player";
            EXPECT_TRUE(Fence()->ValidatePosition(At(holes[i]), {0.99f, 0.99f})) << "inside the fence by 1";
            EXPECT_TRUE(OnField({box.XMin(), box.Center().y}) && OnField({box.XMax(), box.Center().y}))
                << "the whole hole on the ground";
            for (std::size_t j = i + 1; j < holes.size(); ++j) {
                EXPECT_TRUE(Apart(box, BoxOf(holes[j]))) << "holes " << i << " and " << j << " overlap";
                EXPECT_TRUE(holes[i]->Intersects(*holes[j]) == !Apart(box, BoxOf(holes[j])));
            }
        }
        boss->HideHoles();
    }
    // Five holes of 2.4 by 1.5 fit a 12 by 11 arena nearly every time.
    EXPECT_GT(opened, 40 * VoidBehavior::HOLES_PER_WAVE * 9 / 10);
}

TEST_F(VoidTest, BoxesThatOnlyTouchIntersectAndAPointOnTheEdgeIsContained)
{
    auto* boss = StillFight();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->OpenHole() != nullptr);
    VoidBlackHoleBehavior* a = boss->BlackHoles()[0];
    const Vector2 size = a->spriteRenderer->Size();
    // A second hole from the pool, put by hand beside the first.
    VoidBlackHoleBehavior* b = nullptr;
    for (int i = 0; i < 20 && b == nullptr; ++i) {
        b = boss->OpenHole();
    }
    ASSERT_NE(b, nullptr);
    const Vector2 p = At(a);
    struct Case {
        const char* name;
        Vector2 offset;
        bool intersects;
    };
    const Case cases[] = {
        {"same place", {0.0f, 0.0f}, true},
        {"edges touching side by side", {size.x, 0.0f}, true},
        {"edges touching one above the other", {0.0f, size.y}, true},
        {"corners touching", {size.x, size.y}, true},
        {"a hair apart sideways", {size.x + 0.01f, 0.0f}, false},
        {"a hair apart upwards", {0.0f, -(size.y + 0.01f)}, false},
        {"overlapping by half", {size.x * 0.5f, size.y * 0.5f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b->GetTransform()->SetPosition({p.x + c.offset.x, p.y + c.offset.y, 0.0f});
        EXPECT_EQ(a->Intersects(*b), c.intersects);
        EXPECT_EQ(b->Intersects(*a), c.intersects);
    }
    EXPECT_TRUE(a->Contains(p + Vector2{size.x * 0.5f, 0.0f})) << "on the right edge";
    EXPECT_TRUE(a->Contains(p + Vector2{-size.x * 0.5f, size.y * 0.5f})) << "on a corner";
    EXPECT_FALSE(a->Contains(p + Vector2{size.x * 0.5f + 0.01f, 0.0f}));
    EXPECT_FALSE(a->Contains(p + Vector2{0.0f, -size.y * 0.5f - 0.01f}));
}

TEST_F(VoidTest, APlayerStandingInAHoleTakesItsDamageOnceASecondFirstAfterASecondUntilLeaving)
{
    auto* boss = StillFight(false);
    ASSERT_NE(boss, nullptr);
    const float multiplier = StageController::Stage()->EnemyDamage();
    ASSERT_GT(multiplier, 1.0f) << "the canyon's multiplier shows in the damage";
    const Vector2 center = Fence()->Center();
    // The void out of reach, the player away from where the hole opens.
    boss->PlaceAt({center.x, center.y + 40.0f, 0.0f});
    Teleport(center + Vector2{-4.5f, -4.5f});
    VoidBlackHoleBehavior* hole = nullptr;
    for (int i = 0; i < 20 && hole == nullptr; ++i) {
        hole = boss->OpenHole();
    }
    ASSERT_NE(hole, nullptr);
    EXPECT_FLOAT_EQ(hole->Damage(), boss->blackHoleDamage * multiplier);
    Frames(60);
    Player()->healthbar->AddHP(Player()->healthbar->MaxHP());
    const float full = HP();
    ASSERT_GT(full, 3.0f * hole->Damage());

    // Stand in it for 2.5 s: hits at 1 s and 2 s.
    Teleport(At(hole));
    std::vector<double> hits;
    const double entered = Now();
    float before = HP();
    while (Now() - entered < 2.5 - FRAME / 2.0) {
        Frames(1);
        if (HP() < before) {
            hits.push_back(Now() - entered);
            EXPECT_NEAR(before - HP(), hole->Damage(), 1e-3f);
        }
        before = HP();
    }
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[0], 1.0, 3.0 * FRAME);
    EXPECT_NEAR(hits[1], 2.0, 3.0 * FRAME);
    EXPECT_NEAR(full - HP(), 2.0f * hole->Damage(), 1e-3f);

    // Stepping out stops it, however long the player stays away.
    Teleport(center + Vector2{-4.5f, -4.5f});
    const float out = HP();
    Frames(60 * 3);
    EXPECT_FLOAT_EQ(HP(), out);
    // Back in, the count starts over: nothing in the first second.
    Teleport(At(hole));
    Frames(50);
    EXPECT_FLOAT_EQ(HP(), out);
    Frames(20);
    EXPECT_NEAR(out - HP(), hole->Damage(), 1e-3f);
}

TEST_F(VoidTest, EachChargeGlowsThenFiresTenShotsAt36DegreeStepsFromEveryOpenHole)
{
    auto* boss = StartFight<VoidBehavior>(CANYON, BossType::Void);
    ASSERT_NE(boss, nullptr);
    const float multiplier = StageController::Stage()->EnemyDamage();
    // The first charge comes 9 s in, while the first holes are open.
    ASSERT_TRUE(FramesUntil([&] { return boss->IsCharging(); }, 60 * 12));
    const double start = Now();
    const int chargeSounds = audio.Count(VoidBlackHoleBehavior::CHARGE_HASH);
    const int ringSounds = audio.Count(VoidBlackHoleBehavior::RING_HASH);
    EXPECT_TRUE(boss->IsHolesActive());
    const std::vector<VoidBlackHoleBehavior*> holes = boss->BlackHoles();
    ASSERT_FALSE(holes.empty());
    // Out of the rings' reach, so no shot ends early on the player.
    Teleport(Fence()->Center() + Vector2{0.0f, 40.0f});
    for (int charge = 0; charge < VoidBehavior::CHARGES; ++charge) {
        SCOPED_TRACE("charge " + std::to_string(charge));
        for (VoidBlackHoleBehavior* hole : holes) {
            EXPECT_TRUE(hole->IsCharging());
            EXPECT_TRUE(hole->chargeGlow->ActiveSelf()) << "the glow comes before the ring";
        }
        std::vector<std::size_t> before;
        for (VoidBlackHoleBehavior* hole : holes) {
            before.push_back(hole->Projectiles().size());
        }
        // The ring leaves 0.6 s after the charge began.
        ASSERT_TRUE(FramesUntil([&] { return holes[0]->Projectiles().size() > before[0]; }, 60));
        EXPECT_NEAR(Now() - start, VoidBlackHoleBehavior::CHARGE_DURATION * (charge + 1), 2.0 * FRAME);
        for (std::size_t h = 0; h < holes.size(); ++h) {
            const auto& shots = holes[h]->Projectiles();
            ASSERT_EQ(shots.size(), before[h] + VoidBlackHoleBehavior::RING_PROJECTILES);
            // The next charge starts as this ring leaves; the glow goes with the last ring.
            EXPECT_EQ(holes[h]->chargeGlow->ActiveSelf(), charge + 1 < VoidBehavior::CHARGES);
            std::set<int> angles;
            for (std::size_t k = before[h]; k < shots.size(); ++k) {
                const Engine::Core::Vector3 d = shots[k]->Direction();
                EXPECT_NEAR(Vector2(d.x, d.y).Magnitude(), 1.0f, 1e-4f);
                const float degrees = std::atan2(-d.x, d.y) * 180.0f / 3.14159265f;
                angles.insert(static_cast<int>(std::lround((degrees + 360.0f) / 36.0f)) % 10);
                EXPECT_NEAR(std::fmod(degrees + 360.0f, 36.0f) < 18.0f ? std::fmod(degrees + 360.0f, 36.0f)
                                                                       : 36.0f - std::fmod(degrees + 360.0f, 36.0f),
                            0.0f, 0.01f);
                EXPECT_FLOAT_EQ(shots[k]->Damage(), holes[h]->projectileDamage * multiplier);
                EXPECT_LT(Vector2::Distance(At(shots[k]), At(holes[h])), 0.2f) << "fired from the hole's middle";
            }
            EXPECT_EQ(angles.size(), 10u) << "one shot every 36 degrees, the first straight up";
        }
    }
    // The charging ends with the last ring; the holes stayed open through it.
    for (VoidBlackHoleBehavior* hole : holes) {
        EXPECT_TRUE(hole->GetGameObject()->ActiveSelf());
    }
    Frames(2);
    EXPECT_FALSE(boss->IsCharging());
    // Heard from every hole: three charges (the first one's before the count began) and three rings.
    const int n = static_cast<int>(holes.size());
    EXPECT_EQ(audio.Count(VoidBlackHoleBehavior::CHARGE_HASH) - chargeSounds, (VoidBehavior::CHARGES - 1) * n);
    EXPECT_EQ(audio.Count(VoidBlackHoleBehavior::RING_HASH) - ringSounds, VoidBehavior::CHARGES * n);
}

TEST_F(VoidTest, TheVoidNeverTeleportsIntoAHoleAndStaysPutWhenFiftyTriesFail)
{
    auto* boss = StartFight<VoidBehavior>(CANYON, BossType::Void);
    ASSERT_NE(boss, nullptr);
    // Half a minute of the whole fight: every landing is clear of the open holes.
    int landings = 0;
    Vector2 last = At(boss);
    for (int i = 0; i < 60 * 30; ++i) {
        Frames(1);
        const Vector2 now = At(boss);
        if (Vector2::Distance(now, last) > 1e-4f) {
            ++landings;
            for (const VoidBlackHoleBehavior* hole : boss->BlackHoles()) {
                EXPECT_FALSE(Inside(BoxOf(hole), now)) << "landed in a hole";
            }
            EXPECT_TRUE(Fence()->ValidatePosition(now, {0.99f, 0.99f}));
            EXPECT_TRUE(OnField(now));
        }
        last = now;
    }
    EXPECT_GE(landings, 3) << "a teleport every 11 s or so";

    // The arena shrunk to the size of one hole that fills it: every try lands in the hole.
    Engine::Routines::Scheduler::StopAll(boss);
    boss->HideHoles();
    Frames(30);
    const Vector2 center = Fence()->Center();
    boss->PlaceAt({center.x + 3.0f, center.y, 0.0f});
    Teleport(center + Vector2{-3.0f, 0.0f});
    Bossfight::RectFenceBehavior* fence = RectFence();
    ASSERT_NE(fence, nullptr);
    fence->SetSizeOverride(2.4f, 2.4f);
    VoidBlackHoleBehavior* hole = boss->OpenHole();
    ASSERT_NE(hole, nullptr);
    ASSERT_LT(Vector2::Distance(At(hole), center), 0.25f);
    const Vector2 stay = At(boss);
    EXPECT_FALSE(boss->BeginTeleport());
    EXPECT_FALSE(boss->IsTeleporting());
    Frames(60);
    EXPECT_LT(Vector2::Distance(At(boss), stay), 1e-4f) << "it stays put that time";
    // With room again it goes, and not into the hole.
    fence->ResetSizeOverride();
    ASSERT_TRUE(boss->BeginTeleport());
    Frames(60);
    EXPECT_GT(Vector2::Distance(At(boss), stay), 1e-4f);
    EXPECT_FALSE(hole->Contains(At(boss)));
}

TEST_F(VoidTest, WithThreeOpenHolesTheFiveShadesComeFromHoles01201)
{
    auto* boss = StillFight();
    ASSERT_NE(boss, nullptr);
    for (int i = 0; i < 60 && boss->BlackHoles().size() < 3; ++i) {
        boss->OpenHole();
    }
    ASSERT_EQ(boss->BlackHoles().size(), 3u);
    const std::vector<VoidBlackHoleBehavior*> holes = boss->BlackHoles();
    const std::size_t crowd = StageController::EnemiesSpawner()->EnemiesCount();
    const int expected[] = {0, 1, 2, 0, 1};
    for (int count = 0; count < VoidBehavior::SHADES_PER_WAVE; ++count) {
        SCOPED_TRACE("shade " + std::to_string(count));
        Enemy::EnemyBehavior* shade = boss->SummonShade(count);
        ASSERT_NE(shade, nullptr);
        ASSERT_NE(shade->Data(), nullptr);
        EXPECT_EQ(shade->Data()->type, Enemy::EnemyType::Shade);
        EXPECT_FALSE(shade->IsBoss());
        EXPECT_LT(Vector2::Distance(At(shade), At(holes[static_cast<std::size_t>(expected[count])])), 1e-3f);
    }
    EXPECT_EQ(boss->Shades().size(), 5u);
    EXPECT_EQ(StageController::EnemiesSpawner()->EnemiesCount(), crowd + 5) << "summons join the crowd";
    // A shade killed by the player leaves the void's list.
    Enemy::EnemyBehavior* first = boss->Shades().front();
    first->TakeDamage(first->MaxHP() * 2.0f);
    EXPECT_EQ(boss->Shades().size(), 4u);
    EXPECT_EQ(std::count(boss->Shades().begin(), boss->Shades().end(), first), 0);
}

TEST_F(VoidTest, TheWholeWaveOpensFiveHolesTenthsApartAndSummonsShadesTwoSecondsApart)
{
    auto* boss = StartFight<VoidBehavior>(CANYON, BossType::Void);
    ASSERT_NE(boss, nullptr);
    // Into the second wave, timed from its first hole.
    ASSERT_TRUE(FramesUntil([&] { return !boss->BlackHoles().empty(); }, 60 * 2));
    ASSERT_TRUE(FramesUntil([&] { return boss->BlackHoles().empty(); }, 60 * 20));
    ASSERT_TRUE(FramesUntil([&] { return !boss->BlackHoles().empty(); }, 60 * 2));
    const double first = Now();
    const int openSounds = audio.Count(VoidBehavior::HOLE_OPEN_HASH);
    const int summonSounds = audio.Count(VoidBehavior::SUMMON_HASH);
    std::vector<double> holesAt{0.0};
    std::vector<double> shadesAt;
    std::size_t holes = 1;
    std::size_t shades = boss->Shades().size();
    while (Now() - first < 11.0) {
        Frames(1);
        if (boss->BlackHoles().size() > holes) {
            holesAt.push_back(Now() - first);
        }
        if (boss->Shades().size() > shades) {
            shadesAt.push_back(Now() - first);
            EXPECT_TRUE(boss->IsHolesActive());
        }
        holes = boss->BlackHoles().size();
        shades = boss->Shades().size();
    }
    ASSERT_EQ(holesAt.size(), 5u);
    for (std::size_t i = 0; i < holesAt.size(); ++i) {
        EXPECT_NEAR(holesAt[i], 0.1 * static_cast<double>(i), 2.0 * FRAME);
    }
    ASSERT_EQ(shadesAt.size(), 5u);
    for (std::size_t i = 0; i < shadesAt.size(); ++i) {
        EXPECT_NEAR(shadesAt[i], 0.4 + 2.0 + 2.0 * static_cast<double>(i), 3.0 * FRAME);
    }
    // Each hole and each shade is heard (the first hole's sound came with it, before the count began).
    EXPECT_EQ(audio.Count(VoidBehavior::HOLE_OPEN_HASH) - openSounds, 4);
    EXPECT_EQ(audio.Count(VoidBehavior::SUMMON_HASH) - summonSounds, 5);
}

TEST_F(VoidTest, WhenNoHoleFindsRoomTheShadesRiseAtTheVoidAndNothingCharges)
{
    auto* boss = StartFight<VoidBehavior>(CANYON, BossType::Void);
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return !boss->BlackHoles().empty(); }, 60 * 2));
    // An arena no bigger than a hole: whatever hole opens covers the void.
    const Vector2 center = Fence()->Center();
    Bossfight::RectFenceBehavior* fence = RectFence();
    ASSERT_NE(fence, nullptr);
    fence->SetSizeOverride(2.4f, 2.4f);
    boss->PlaceAt({center.x, center.y, 0.0f});
    Teleport(center + Vector2{-3.0f, 0.0f});
    ASSERT_TRUE(FramesUntil([&] { return boss->BlackHoles().empty(); }, 60 * 20));
    // The next wave: no hole, yet five shades, each where the void stands.
    bool charged = false;
    std::size_t shades = boss->Shades().size();
    int risen = 0;
    const double begin = Now();
    while (Now() - begin < 12.0) {
        Frames(1);
        EXPECT_TRUE(boss->BlackHoles().empty());
        EXPECT_FALSE(boss->IsHolesActive());
        charged = charged || boss->IsCharging();
        if (boss->Shades().size() > shades) {
            ++risen;
            const Enemy::EnemyBehavior* shade = boss->Shades().back();
            // Seen after its first frame, in which it already walked and was shoved from the void's body.
            EXPECT_LT(Vector2::Distance(At(shade), At(boss)), 0.3f) << "out of the void itself";
        }
        shades = boss->Shades().size();
    }
    EXPECT_EQ(risen, VoidBehavior::SHADES_PER_WAVE);
    EXPECT_FALSE(charged) << "no hole to fire from";
}

TEST_F(VoidTest, KillingTheVoidKillsItsShadesAsEnemiesAndClosesEveryHoleAndShot)
{
    auto* boss = StartFight<VoidBehavior>(CANYON, BossType::Void);
    ASSERT_NE(boss, nullptr);
    // Into the first rings, with shades about.
    ASSERT_TRUE(FramesUntil([&] { return boss->IsCharging() && boss->ProjectilesAlive() > 0; }, 60 * 14));
    ASSERT_GE(boss->Shades().size(), 2u);
    const std::vector<Enemy::EnemyBehavior*> shades = boss->Shades();
    std::vector<Vector2> where;
    for (const Enemy::EnemyBehavior* shade : shades) {
        where.push_back(At(shade));
    }
    const std::int32_t kills = StageController::EnemiesSpawner()->EnemiesDiedCounter();
    const std::size_t drops = StageController::DropManager()->Drops().size();
    std::vector<VoidBlackHoleBehavior*> holes = boss->BlackHoles();
    ASSERT_FALSE(holes.empty());

    boss->Kill();
    EXPECT_TRUE(boss->BlackHoles().empty());
    EXPECT_TRUE(boss->Shades().empty());
    EXPECT_FALSE(boss->IsHolesActive());
    for (const Enemy::EnemyBehavior* shade : shades) {
        EXPECT_FALSE(shade->IsAlive());
    }
    for (const VoidBlackHoleBehavior* hole : holes) {
        EXPECT_FALSE(hole->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(hole->Projectiles().empty());
    }
    EXPECT_EQ(boss->ProjectilesAlive(), 0u);
    // Counted as kills, the void as well.
    EXPECT_EQ(StageController::EnemiesSpawner()->EnemiesDiedCounter(),
              kills + static_cast<std::int32_t>(shades.size()) + 1);
    // The shades dropped their loot where they stood.
    int nearShades = 0;
    const auto& list = StageController::DropManager()->Drops();
    for (std::size_t i = drops; i < list.size(); ++i) {
        const Drops::DropBehavior* drop = list[i].Get();
        if (drop == nullptr) {
            continue;
        }
        for (const Vector2 p : where) {
            nearShades += Vector2::Distance(At(drop), p) < 0.8f ? 1 : 0;
        }
    }
    EXPECT_GT(nearShades, 0);
    // Nothing comes back: no holes, no rings, no shades.
    Frames(60 * 12);
    EXPECT_EQ(boss->ProjectilesAlive(), 0u);
    EXPECT_TRUE(boss->BlackHoles().empty());
    EXPECT_TRUE(boss->Shades().empty());
    EXPECT_EQ(Fence(), nullptr) << "the fight is over";
}

TEST(VoidSoundsTest, EverySoundTheVoidPlaysIsInTheAudioDatabase)
{
    std::ifstream in(std::string(FERNHOLLOW_CONTENT_DIR) + "/audio/database.json");
    const nlohmann::json database = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(database.is_object());
    std::set<std::int32_t> names;
    for (const nlohmann::json& sound : database["sounds"]) {
        names.insert(Save::NameHash(sound.value("name", "")));
    }
    for (const std::int32_t hash :
         {VoidBehavior::HOLE_OPEN_HASH, VoidBehavior::TELEPORT_SOUND_HASH, VoidBehavior::SUMMON_HASH,
          VoidBlackHoleBehavior::CHARGE_HASH, VoidBlackHoleBehavior::RING_HASH}) {
        EXPECT_EQ(names.count(hash), 1u) << hash;
    }
}

} // namespace
} // namespace BossfightTest
