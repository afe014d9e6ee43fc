/*
 * Runs a boss on two parallel routines: one opens holes, summons shades from them and closes them,
 * the other teleports the boss and makes the open holes fire. They coordinate through flags:
 * isHolesActive permits a charge, isCharging delays the closing, and isTeleporting with
 * teleportDestination keeps new holes away from the arrival point. Holes and projectiles come from
 * pools owned here, and Die clears holes, flags and shades together.
 */
#include "game/bossfight/void/VoidBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/bossfight/BossArena.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/enemies/EnemyType.h"
#include "game/gameplay/enemies/WarningCircleBehavior.h"
#include "game/gameplay/field/StageFieldManager.h"
#include "game/run/StageController.h"

#include <algorithm>

namespace Fernhollow::Bossfight {

using Engine::Core::Vector2;
using Engine::Routines::Routine;
using Engine::Routines::Seconds;
using Engine::Routines::Until;

void VoidBehavior::Awake()
{
    EnemyBehavior::Awake();
    blackHolesPool = std::make_unique<Pool::PoolComponent<VoidBlackHoleBehavior>>(blackHoleTemplate, HOLES_POOL_SIZE);
    // One projectile pool serves all the holes; ChargeHoles hands it to each of them.
    projectilesPool =
        std::make_unique<VoidBlackHoleBehavior::ProjectilePool>(projectileTemplate, PROJECTILES_POOL_SIZE);
}

void VoidBehavior::OnDestroy()
{
    if (blackHolesPool) {
        blackHolesPool->Destroy();
    }
    if (projectilesPool) {
        projectilesPool->Destroy();
    }
    EnemyBehavior::OnDestroy();
}

void VoidBehavior::Play()
{
    EnemyBehavior::Play();
    SetIsMoving(false);
    // Neither routine ends by itself. Both run until Die stops everything on this object.
    StartRoutine(HoleRoutine());
    StartRoutine(TeleportRoutine());
}

Vector2 VoidBehavior::Position() const { return GetTransform()->Position().XY(); }

bool VoidBehavior::OnField(Vector2 p, Vector2 half)
{
    // A fence stretched across a corridor reaches past its walls; what the void puts down stays on the ground.
    const Field::StageFieldManager* field = StageController::FieldManager();
    if (field == nullptr) {
        return true;
    }
    // Four points are tested, one at the middle of each side of the box around p, not its corners.
    // Without a field manager any point passes.
    for (const Vector2 side :
         {Vector2{half.x, 0.0f}, Vector2{-half.x, 0.0f}, Vector2{0.0f, half.y}, Vector2{0.0f, -half.y}}) {
        if (!field->ValidatePosition(p + side, {}, false)) {
            return false;
        }
    }
    return true;
}

Routine VoidBehavior::HoleRoutine()
{
    for (;;) {
        for (int i = 0; i < HOLES_PER_WAVE; ++i) {
            OpenHole();
            // The pause is skipped after the last hole, so a wave of n holes waits n - 1 times.
            if (i + 1 < HOLES_PER_WAVE) {
                co_await Seconds{TIME_BETWEEN_HOLES};
            }
        }
        // Set only after the whole wave has been tried, so a charge cannot start while holes are
        // still being added. If no hole found room it stays false and the charge is skipped.
        isHolesActive = !blackHoles.empty();
        co_await Seconds{HOLES_BEFORE_SHADES};
        for (int i = 0; i < SHADES_PER_WAVE; ++i) {
            SummonShade(i);
            if (i + 1 < SHADES_PER_WAVE) {
                co_await Seconds{TIME_BETWEEN_SHADES};
            }
        }
        // A charge under way keeps the holes open until its last ring is out.
        co_await Until{[this] { return !isCharging; }};
        // The flag drops before the holes go, so the teleport routine cannot begin a charge on a
        // wave that is closing.
        isHolesActive = false;
        HideHoles();
        co_await Seconds{AFTER_HOLES_CLOSED};
    }
}

VoidBlackHoleBehavior* VoidBehavior::OpenHole()
{
    VoidBlackHoleBehavior* hole = blackHolesPool ? blackHolesPool->GetEntity() : nullptr;
    if (hole == nullptr) {
        return nullptr;
    }
    hole->SetDamage(blackHoleDamage * BossArena::DamageMultiplier());
    const Vector2 self = Position();
    const Vector2 player = BossArena::PlayerPosition();
    for (int i = 0; i < HOLE_TRIES; ++i) {
        const Vector2 p = BossArena::RandomPointInside(ARENA_OFFSET, self);
        // The candidate is moved before testing because the overlap checks work from the hole's
        // own position. It is not opened until a spot passes.
        hole->GetTransform()->SetPosition({p.x, p.y, 0.0f});
        const bool overlaps =
            std::any_of(blackHoles.begin(), blackHoles.end(),
                        [hole](const VoidBlackHoleBehavior* open) { return hole->Intersects(*open); });
        // Nor where the void is about to appear: it never lands in a hole.
        if (overlaps || hole->Contains(self) || hole->Contains(player) ||
            (isTeleporting && hole->Contains(teleportDestination)) || !OnField(p, hole->Box().Size() * 0.5f)) {
            continue;
        }
        hole->Open();
        blackHoles.push_back(hole);
        BossArena::PlaySound(HOLE_OPEN_HASH);
        return hole;
    }
    // When no try fits, the hole is put away unopened and the wave goes on with fewer.
    hole->GetGameObject()->SetActive(false);
    return nullptr;
}

Enemy::EnemyBehavior* VoidBehavior::SummonShade(int count)
{
    Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner();
    if (spawner == nullptr) {
        return nullptr;
    }
    // Shades are spread over the holes in turn: with two holes, counts 0, 1 and 2 use holes 0, 1
    // and 0. With none open they appear at the boss.
    const Vector2 at = blackHoles.empty()
        ? Position()
        : blackHoles[static_cast<std::size_t>(count) % blackHoles.size()]->GetTransform()->Position().XY();
    auto self = SelfRef<VoidBehavior>();
    Enemy::EnemyBehavior* shade = spawner->Spawn(Enemy::EnemyType::Shade, at, [self](Enemy::EnemyBehavior* dead) {
        if (VoidBehavior* boss = self.Get()) {
            boss->OnShadeDied(dead);
        }
    });
    if (shade != nullptr) {
        // A failed spawn is not listed, so shades holds no null entries for Die to trip over.
        shades.push_back(shade);
        BossArena::PlaySound(SUMMON_HASH);
    }
    return shade;
}

void VoidBehavior::OnShadeDied(Enemy::EnemyBehavior* shade)
{
    shades.erase(std::remove(shades.begin(), shades.end(), shade), shades.end());
}

void VoidBehavior::HideHoles()
{
    for (VoidBlackHoleBehavior* hole : blackHoles) {
        hole->Hide();
    }
    // The list is emptied at once although holes may still be closing. From here on they are
    // reached only through the pool, as Die does.
    blackHoles.clear();
}

Routine VoidBehavior::TeleportRoutine()
{
    for (;;) {
        co_await Seconds{TELEPORT_INTERVAL};
        // The result is not used: if no spot was found the boss stays put, and the charge below
        // can still follow.
        BeginTeleport();
        co_await Seconds{AFTER_TELEPORT};
        // Checked after the wait, since the wave may have closed in the meantime. Once charging is
        // set, HoleRoutine waits before hiding, so the list of holes stays the same for all the
        // charges.
        if (isHolesActive) {
            SetCharging(true);
            for (int i = 0; i < CHARGES; ++i) {
                ChargeHoles();
                // The last wait lets the last ring leave before the holes may close.
                co_await Seconds{TIME_BETWEEN_CHARGES};
            }
            SetCharging(false);
        }
    }
}

bool VoidBehavior::BeginTeleport()
{
    for (int i = 0; i < TELEPORT_TRIES; ++i) {
        const Vector2 p = BossArena::RandomPointInside(ARENA_OFFSET, Position());
        const bool inHole = std::any_of(blackHoles.begin(), blackHoles.end(),
                                        [p](const VoidBlackHoleBehavior* hole) { return hole->Contains(p); });
        if (inHole || !OnField(p, {ARENA_OFFSET, ARENA_OFFSET})) {
            continue;
        }
        // The destination is stored before the flag and the trigger, because Teleport may run at
        // once when there is no animator. If all tries fail, nothing has been changed.
        teleportDestination = p;
        isTeleporting = true;
        if (Enemy::WarningCircleBehavior* marker = BossArena::TakeWarningCircle(p)) {
            marker->Play(TELEPORT_MARKER_SIZE, 0.25f, 0.35f);
        }
        BossArena::PlaySound(TELEPORT_SOUND_HASH);
        if (animator != nullptr) {
            animator->SetTrigger(TELEPORT_HASH);
        } else {
            Teleport();
        }
        return true;
    }
    return false;
}

void VoidBehavior::Teleport()
{
    // The flag is used up by the move, so a repeated or late animation message does nothing.
    if (!isTeleporting) {
        return;
    }
    isTeleporting = false;
    PlaceAt({teleportDestination.x, teleportDestination.y, 0.0f});
}

void VoidBehavior::ChargeHoles()
{
    for (VoidBlackHoleBehavior* hole : blackHoles) {
        hole->Charge(projectilesPool.get());
    }
}

void VoidBehavior::SetCharging(bool value)
{
    isCharging = value;
    if (animator != nullptr) {
        animator->SetBool(IS_CHARGING_HASH, value);
    }
}

std::size_t VoidBehavior::ProjectilesAlive() const
{
    std::size_t count = 0;
    if (projectilesPool) {
        for (const auto& entry : projectilesPool->Entities()) {
            // Pool entries are references that may have expired, and idle projectiles stay in the
            // pool inactive, so both are left out of the count.
            const Enemy::SimpleEnemyProjectileBehavior* projectile = entry.Get();
            count += projectile != nullptr && projectile->GetGameObject()->ActiveSelf() ? 1 : 0;
        }
    }
    return count;
}

void VoidBehavior::Die(bool flash)
{
    // Stopped first, so that neither routine can open a hole or start a charge during the
    // clean-up.
    Engine::Routines::Scheduler::StopAll(this);
    for (VoidBlackHoleBehavior* hole : blackHoles) {
        hole->Clear();
    }
    blackHoles.clear();
    // Holes already closing, or closed with their last ring still flying, go at once too.
    if (blackHolesPool) {
        for (const auto& entry : blackHolesPool->Entities()) {
            if (VoidBlackHoleBehavior* hole = entry.Get()) {
                hole->Clear();
            }
        }
    }
    isHolesActive = false;
    isTeleporting = false;
    // The teleport routine may have been stopped in the middle of a charge, so the animator flag
    // is reset here along with the member.
    SetCharging(false);
    // They die as any enemy does: counted, their drops rolled.
    const auto summoned = std::move(shades);
    shades.clear();
    for (Enemy::EnemyBehavior* shade : summoned) {
        if (shade->IsAlive()) {
            shade->Kill();
        }
    }
    EnemyBehavior::Die(flash);
}

void VoidEventsHandler::Awake()
{
    auto self = SelfRef<VoidEventsHandler>();
    // Lets the animation choose the moment of the jump; BeginTeleport has already fixed the place.
    RegisterMessage("Teleport", [self]() {
        if (VoidEventsHandler* handler = self.Get(); handler != nullptr && handler->boss != nullptr) {
            handler->boss->Teleport();
        }
    });
}

} // namespace Fernhollow::Bossfight
