/*
 * Drives a boss through a repeating sequence of awaited routines: follow, several dashes, follow,
 * then mine attacks. Dashes are moved here frame by frame, whereas mines are thrown by Shoot when
 * the animation's message arrives, and MineAttacks merely waits for the count to be reached. The
 * state flags connect the two sides, and Die resets them because a stopped routine does not reach
 * its own ending.
 */
#include "game/bossfight/queenwasp/QueenWaspBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Clock.h"
#include "game/bossfight/BossArena.h"
#include "game/gameplay/player/PlayerBehavior.h"

#include <algorithm>

namespace Fernhollow::Bossfight {

using Engine::Core::Vector2;
using Engine::Routines::NextFrame;
using Engine::Routines::Routine;
using Engine::Routines::Seconds;

namespace {

// A vector too short to have a usable direction becomes straight up, which avoids dividing by zero
// when the player stands on the pivot.
Vector2 Unit(Vector2 v)
{
    const float length = v.Magnitude();
    return length > 1e-5f ? v * (1.0f / length) : Vector2{0.0f, 1.0f};
}

} // namespace

void QueenWaspBehavior::Awake()
{
    EnemyBehavior::Awake();
    minesPool = std::make_unique<MinePool>(mineTemplate, MINE_POOL_SIZE);
    if (chargeSprite != nullptr) {
        chargeSprite->GetGameObject()->SetActive(false);
    }
}

void QueenWaspBehavior::OnDestroy()
{
    if (minesPool) {
        minesPool->Destroy();
    }
    EnemyBehavior::OnDestroy();
}

void QueenWaspBehavior::Play()
{
    EnemyBehavior::Play();
    StartRoutine(Behaviour());
}

void QueenWaspBehavior::SetAnimatorBool(int hash, bool value)
{
    if (animator != nullptr) {
        animator->SetBool(hash, value);
    }
}

void QueenWaspBehavior::Face(Vector2 d)
{
    // The flip writes the whole scale, so it is held back while a squash is in progress.
    if (IsSquashing()) {
        return;
    }
    Engine::Core::Transform* t = GetTransform();
    Engine::Core::Vector3 scale = t->LocalScale();
    // Only the sign of x changes, so the size is kept. With d.x at zero the current facing stays.
    if ((d.x > 0.0f && scale.x < 0.0f) || (d.x < 0.0f && scale.x > 0.0f)) {
        scale.x = -scale.x;
        t->SetLocalScale(scale);
    }
}

Routine QueenWaspBehavior::Behaviour()
{
    // Each phase is awaited, so two never overlap. Life is checked again between dashes so that no
    // new one starts after death.
    while (IsAlive()) {
        co_await Follow();
        for (int i = 0; i < chargesCount && IsAlive(); ++i) {
            co_await Dash();
        }
        co_await Follow();
        co_await MineAttacks();
    }
}

Routine QueenWaspBehavior::Follow()
{
    SetIsMovingToCustomPoint(false);
    SetIsMoving(true);
    co_await Seconds{followingPlayerDuration};
    SetIsMoving(false);
}

Routine QueenWaspBehavior::Dash()
{
    isAiming = true;
    float t = 0.0f;
    if (chargeSprite != nullptr) {
        chargeSprite->GetGameObject()->SetActive(true);
    }
    // This value is used only if the warning duration is zero or less and the aiming loop does not
    // run.
    Vector2 d{0.0f, 1.0f};
    while (t < chargeWarningDuration) {
        t += Engine::Time::Clock::DeltaTime();
        const Vector2 from = chargePivot != nullptr ? chargePivot->Position().XY() : GetTransform()->Position().XY();
        d = Unit(Gameplay::PlayerBehavior::CenterPosition() - from);
        Face(d);
        if (chargePivot != nullptr && chargeSprite != nullptr) {
            // The body's flip mirrors the strip; flipping it back keeps the angle true.
            const bool flipped = GetTransform()->LocalScale().x < 0.0f;
            // The strip points up when unrotated, hence the 90 degrees taken off.
            const float angle = Engine::Core::Mathf::AngleDeg(d.x, d.y) - 90.0f;
            chargePivot->SetLocalScale({flipped ? -1.0f : 1.0f, 1.0f, 1.0f});
            chargePivot->SetLocalRotation(flipped ? -angle : angle);
            // With the defaults, half a second of aiming gives a length of 3. Centring the strip
            // at 1.5 then keeps its lower end on the pivot.
            const float length = std::min(t / chargeWarningDuration, 1.0f) * chargeSpriteDistance;
            const Vector2 size = chargeSprite->Size();
            chargeSprite->SetSize({size.x, length});
            chargeSprite->GetTransform()->SetLocalPosition({0.0f, length * 0.5f, 0.0f});
        }
        co_await NextFrame{};
    }
    if (chargeSprite != nullptr) {
        chargeSprite->GetGameObject()->SetActive(false);
    }
    isAiming = false;
    // The last aimed direction is fixed here; the dash does not follow the player any more, which
    // is what makes it possible to dodge.
    dashDirection = d;
    isCharging = true;
    SetAnimatorBool(IS_CHARGING_HASH, true);
    BossArena::PlaySound(DASH_HASH);
    t = 0.0f;
    while (t < chargeMovementDuration && IsAlive()) {
        const float dt = Engine::Time::Clock::DeltaTime();
        const Engine::Core::Vector3 position = GetTransform()->Position();
        const Vector2 candidate = position.XY() + d * (dt * chargeMovementSpeed);
        // A step that would leave the arena is skipped, not shortened, while the time runs on. The
        // dash therefore still ends on schedule, after at most about 12 x 0.6 = 7.2 units plus the
        // overshoot of the last frame.
        if (BossArena::Accepts(candidate, fenceOffset)) {
            PlaceAt({candidate.x, candidate.y, 0.0f});
        }
        t += dt;
        co_await NextFrame{};
    }
    isCharging = false;
    SetAnimatorBool(IS_CHARGING_HASH, false);
}

Routine QueenWaspBehavior::MineAttacks()
{
    for (int i = 0; i < attacksCount && IsAlive(); ++i) {
        // The count is reset before isShooting opens the gate, since Shoot refuses once the count
        // is full.
        placedMines = 0;
        isShooting = true;
        SetAnimatorBool(IS_SHOOTING_HASH, true);
        while (placedMines < minesAmount && IsAlive()) {
            co_await NextFrame{};
        }
        isShooting = false;
        SetAnimatorBool(IS_SHOOTING_HASH, false);
        co_await Seconds{timeBetweenAttacks};
    }
    Face(Gameplay::PlayerBehavior::CenterPosition() - GetTransform()->Position().XY());
}

void QueenWaspBehavior::Shoot()
{
    // Animation messages may arrive after the attack has ended or once enough mines are out, and
    // are then ignored.
    if (!isShooting || placedMines >= minesAmount) {
        return;
    }
    // The throw is counted before a mine is fetched, so an empty pool uses up a throw instead of
    // leaving MineAttacks waiting.
    ++placedMines;
    HoneyMineBehavior* mine = minesPool ? minesPool->GetEntity() : nullptr;
    if (mine == nullptr) {
        return;
    }
    BossArena::PlaySound(THROW_HASH);
    mine->SetDamage(mineDamageMultiplier * BossArena::DamageMultiplier());
    const Vector2 from = mineSpawnPosition != nullptr ? mineSpawnPosition->Position().XY() : Center();
    // The x scale serves as the throw direction, so its sign sends the mine out on the side the
    // wasp faces. The landing point is the player's centre at this moment and is not updated in
    // flight.
    mine->Spawn(from, {GetTransform()->LocalScale().x, 0.0f}, Gameplay::PlayerBehavior::CenterPosition());
    // Mines stay listed after they burst, so one reused from the pool may already be here and must
    // not be added twice.
    if (std::find(activeMines.begin(), activeMines.end(), mine) == activeMines.end()) {
        activeMines.push_back(mine);
    }
}

void QueenWaspBehavior::Die(bool flash)
{
    // Routines stop first, so none can resume and set a flag or show the strip again after the
    // resets below.
    Engine::Routines::Scheduler::StopAll(this);
    for (HoneyMineBehavior* mine : activeMines) {
        mine->Clear();
    }
    activeMines.clear();
    if (chargeSprite != nullptr) {
        chargeSprite->GetGameObject()->SetActive(false);
    }
    isAiming = false;
    isCharging = false;
    isShooting = false;
    EnemyBehavior::Die(flash);
}

void QueenWaspEventsHandler::Awake()
{
    auto self = SelfRef<QueenWaspEventsHandler>();
    // Passes the animation's message from the child to the boss, whose own checks decide whether a
    // mine is thrown.
    RegisterMessage("Shoot", [self]() {
        if (QueenWaspEventsHandler* handler = self.Get(); handler != nullptr && handler->queenWasp != nullptr) {
            handler->queenWasp->Shoot();
        }
    });
}

} // namespace Fernhollow::Bossfight
