/*
 * Owns the living enemies: it takes them from a pool per kind, places them, moves them as a crowd
 * and settles drops and kill counts when they die. Init sizes the pools from the stage timeline;
 * waves then call Spawn, which enlists each enemy in one unordered list. An enemy remembers its
 * place there, so its death removes it without a search. Walk steps are only gathered on the
 * enemies, and a frame hook turns them into positions once per frame. The mass-kill methods detach
 * the spawner's death handler first and do its bookkeeping themselves.
 */
#include "game/gameplay/enemies/EnemiesSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Clock.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/abilities/AbilityManager.h"
#include "game/gameplay/drops/DropManager.h"
#include "game/gameplay/enemies/EnemiesDatabase.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/gameplay/enemies/EnemyDropData.h"
#include "game/gameplay/enemies/WaveAsset.h"
#include "game/gameplay/enemies/WaveTrack.h"
#include "game/gameplay/field/StageFieldManager.h"
#include "game/gameplay/player/CameraManager.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"
#include "game/run/StageController.h"
#include "game/save/ISaveManager.h"
#include "game/save/StageSave.h"

#include <algorithm>
#include <cmath>

namespace Fernhollow::Enemy {

using Engine::Core::Random;
using Engine::Core::Ref;
using Engine::Core::Vector2;
using Engine::Core::Vector3;
using Gameplay::CameraManager;
using Gameplay::PlayerBehavior;

namespace {

// Centre and half extents in world units. With no camera at all everything stays zero, which the
// users of a view have to cope with.
struct View {
    Vector2 center;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
};

// The camera manager's view; the main camera's while there is no manager.
View CurrentView()
{
    if (StageController::CameraController() != nullptr) {
        return {CameraManager::Position(), CameraManager::HalfWidth(), CameraManager::HalfHeight()};
    }
    if (const Engine::Render::Camera* camera = Engine::Render::Camera::Main()) {
        const Engine::Core::Vector3 p = camera->GetTransform()->Position();
        return {{p.x, p.y}, camera->HalfWidth(), camera->HalfHeight()};
    }
    return {};
}

// On the border of the view grown by padding, each side in proportion to its length.
Vector2 RandomPointOutsideView(float padding)
{
    // The manager picks the point itself when there is one; the code below does the job with the
    // main camera.
    if (StageController::CameraController() != nullptr) {
        return CameraManager::GetRandomPointOutsideCamera(padding);
    }
    const View view = CurrentView();
    const float w = view.halfWidth + padding;
    const float h = view.halfHeight + padding;
    const float r1 = Random::Value();
    const float r2 = Random::Value();
    // Guards the division below when there is neither a view nor any padding.
    if (w + h <= 0.0f) {
        return view.center;
    }
    // Chooses between the horizontal and vertical edges by length. With w = 10 and h = 5 the limit
    // is 1/3, so two thirds of the points land on the top or bottom, which make up 40 of the
    // border's 60 units.
    if (r1 > h / (w + h)) {
        const float y = r2 > 0.5f ? view.center.y - h : view.center.y + h;
        return {Random::Range(view.center.x - w, view.center.x + w), y};
    }
    const float x = r2 > 0.5f ? view.center.x - w : view.center.x + w;
    return {x, Random::Range(view.center.y - h, view.center.y + h)};
}

// Without a player the world origin stands in, so spawning still has a centre.
Vector3 PlayerPosition()
{
    const PlayerBehavior* player = PlayerBehavior::Player();
    return player != nullptr ? player->GetTransform()->Position() : Vector3{};
}

// Subscribed for one life: a pooled enemy must not call a wave that spawned
// it in an earlier life.
void SubscribeOnce(EnemyBehavior* enemy, const EnemiesSpawner::EnemyDiedCallback& callback)
{
    if (!callback) {
        return;
    }
    // The handler needs its own token to unsubscribe, but the token exists only once Subscribe has
    // returned. Sharing it on the heap lets the handler read the value filled in afterwards.
    auto token = std::make_shared<Engine::Core::EventToken>(0);
    *token = enemy->onEnemyDied.Subscribe([token, callback](EnemyBehavior* dead) {
        // Unsubscribed before the callback runs, so a callback that spawns and gets the same
        // pooled object back does not meet its old subscription.
        dead->onEnemyDied.Unsubscribe(*token);
        callback(dead);
    });
}

} // namespace

EnemiesSpawner::EnemiesSpawner() = default;

EnemiesSpawner::~EnemiesSpawner() = default;

void EnemiesSpawner::Awake()
{
    // Removed when it is destroyed; a spawner gone without that finds nothing to do.
    crowdPassHook = Engine::Core::FrameHooks::Add(
        Engine::Core::FramePhase::Animate,
        [self = SelfRef<EnemiesSpawner>()] {
            EnemiesSpawner* spawner = self.Get();
            if (spawner != nullptr && spawner->IsActiveAndEnabled()) {
                spawner->MoveCrowd();
            }
        },
        CROWD_PASS_ORDER);
}

// Prepares a stage: refreshes the lookup by kind, fills the pools from the director's wave tracks
// and restores the kill counter. Database, director and save may each be missing; the part that
// needs them is then skipped.
void EnemiesSpawner::Init(Engine::Timeline::TimelineDirector* director)
{
    enemyDataDictionary.clear();
    if (database) {
        enemyDataDictionary = database->GetEnemyDataDictionary();
    }
    Save::ISaveManager* saves = GameController::SaveManager();
    stageSave = saves != nullptr ? saves->GetSave<StageSave>("Stage") : nullptr;

    std::unordered_map<EnemyType, int> counts;
    std::vector<EnemyType> trackTypes;
    if (director != nullptr && director->Asset()) {
        for (const auto& track : director->Asset()->Tracks()) {
            const auto* waveTrack = dynamic_cast<const WaveTrack*>(track.get());
            if (waveTrack == nullptr) {
                continue;
            }
            if (std::find(trackTypes.begin(), trackTypes.end(), waveTrack->enemyType) == trackTypes.end()) {
                trackTypes.push_back(waveTrack->enemyType);
            }
            for (const auto& clip : waveTrack->Clips()) {
                if (const auto* wave = clip.AssetAs<WaveAsset>()) {
                    int& count = counts[waveTrack->enemyType];
                    // The largest single wave counts, not the sum: bat clips of 30 and 50 enemies
                    // ask for a pool of 50, even when they lie on different tracks. Overlapping
                    // waves may therefore need more than was preloaded.
                    count = std::max(count, wave->EnemiesCount(clip.Duration()));
                }
            }
        }
    }
    // Kinds in track order, so pools fill the same way every run.
    for (EnemyType type : trackTypes) {
        if (const auto it = counts.find(type); it != counts.end()) {
            PoolFor(type, std::min(it->second, MAX_PRELOAD));
        }
    }
    // Gives a pool to kinds whose tracks hold no wave clip. Kinds handled above already have one,
    // and PoolFor leaves it as it is.
    for (EnemyType type : trackTypes) {
        PoolFor(type, 1);
    }

    // The count carries on only when a save exists and is not marked for a reset: 120 saved kills
    // continue at 120, a fresh stage starts at 0.
    enemiesDiedCounter = stageSave != nullptr && !stageSave->ResetStageData() ? stageSave->EnemiesKilled() : 0;
    if (enemiesDiedLabel) {
        enemiesDiedLabel(enemiesDiedCounter);
    }
}

// Asks the map built by Init first and falls back to the database, so a kind can also be resolved
// before Init has run. Null means that no record exists.
const EnemyData* EnemiesSpawner::GetEnemyData(EnemyType type) const
{
    if (const auto it = enemyDataDictionary.find(type); it != enemyDataDictionary.end()) {
        return it->second;
    }
    return database ? database->GetEnemyData(type) : nullptr;
}

EnemiesSpawner::Pool* EnemiesSpawner::GetPool(EnemyType type) const
{
    const auto it = enemyPools.find(type);
    return it != enemyPools.end() ? it->second.get() : nullptr;
}

// Returns the kind's pool, creating it on first use. startingSize matters only for that first
// call, which is why Init must run before the waves for its preload sizes to count. A kind without
// data logs a warning and gives null.
EnemiesSpawner::Pool* EnemiesSpawner::PoolFor(EnemyType type, int startingSize)
{
    if (Pool* existing = GetPool(type)) {
        return existing;
    }
    const EnemyData* data = GetEnemyData(type);
    if (data == nullptr) {
        Engine::Core::Log::Warning("No enemy data for " + std::string(EnemyTypeName(type)));
        return nullptr;
    }
    auto pool = std::make_unique<Pool>(EnemyPoolName(type), data->Template(), startingSize);
    // The map owns the pool through a unique_ptr, so this address stays good when later kinds make
    // the map rehash.
    Pool* raw = pool.get();
    enemyPools.emplace(type, std::move(pool));
    return raw;
}

// Gives an enemy that has its kind's data but is neither placed nor listed yet. The caller still
// has to set the wave override, place, enlist and play it, and add it to the list.
EnemyBehavior* EnemiesSpawner::TakeEnemy(EnemyType type, int startingSize)
{
    Pool* pool = PoolFor(type, startingSize);
    if (pool == nullptr) {
        return nullptr;
    }
    EnemyBehavior* enemy = pool->GetEntity();
    if (enemy != nullptr) {
        enemy->SetData(GetEnemyData(type));
    }
    return enemy;
}

// Attaches the spawner's handler and then the caller's one-life callback. The spawner's token is
// stored on the enemy so that Unsubscribe can detach it before a mass kill or when the spawner
// goes away.
void EnemiesSpawner::Enlist(EnemyBehavior* enemy, const EnemyDiedCallback& onEnemyDied, bool boss)
{
    // Bosses are pinned in the crowd, so their walk is their only move and
    // stays their own: what they fire in a frame leaves from where they stand.
    enemy->inCrowd = !boss;
    enemy->spawnerDiedToken = enemy->onEnemyDied.Subscribe([this, boss](EnemyBehavior* dead) {
        if (boss) {
            OnBossDied(dead);
        } else {
            OnEnemyDied(dead);
        }
    });
    SubscribeOnce(enemy, onEnemyDied);
}

// Spawns up to amount enemies around the player or outside the view. The wave is cut short,
// without an error, when the cap is reached or no enemy can be had.
void EnemiesSpawner::Spawn(EnemyType type, std::shared_ptr<const WaveOverride> waveOverride, bool circularSpawn,
                           int amount, EnemyDiedCallback onEnemyDied)
{
    const View view = CurrentView();
    // Half the view's diagonal, widened by the margin, so that a ring around a centred player
    // clears the corners: half extents of 8 and 6 give 10 before the margin.
    const float ringRadius =
        std::sqrt(view.halfHeight * view.halfHeight + view.halfWidth * view.halfWidth) * RING_MARGIN;
    const Vector3 player = PlayerPosition();

    for (int i = 0; i < amount; ++i) {
        // Asked again for each enemy because the list grows inside this loop.
        if (static_cast<std::int64_t>(enemies.size()) >= enemiesCap) {
            return;
        }
        EnemyBehavior* enemy = TakeEnemy(type, 1);
        if (enemy == nullptr) {
            return;
        }
        enemy->SetWaveOverride(waveOverride);
        // A huge wave pushes its ring outward with the crowd already there.
        const float extra =
            amount <= LARGE_WAVE ? 0.0f : std::sqrt(static_cast<float>(enemies.size())) * LARGE_WAVE_SPREAD;
        const Vector2 p = FindSpawnPoint(circularSpawn, extra, ringRadius, player.XY());
        enemy->PlaceAt({p.x, p.y, circularSpawn ? player.z : 0.0f});
        Enlist(enemy, onEnemyDied, false);
        enemy->Play();
        // The size before the push is the index the enemy is about to get.
        enemy->spawnerIndex = enemies.size();
        enemies.push_back(enemy->SelfRef<EnemyBehavior>());
    }
}

// Tries random points first, then points on the line to the player, and at last takes a spot on
// the field's border, so it returns a position in every case. It needs a field manager.
Vector2 EnemiesSpawner::FindSpawnPoint(bool circularSpawn, float extra, float ringRadius, Vector2 playerPosition)
{
    Vector2 p{};
    for (int attempt = 0; attempt < SPAWN_ATTEMPTS; ++attempt) {
        if (circularSpawn) {
            const float angle = Random::Range(0.0f, 2.0f * Engine::Core::Mathf::PI);
            const float u = Random::Value();
            p = playerPosition + Vector2{std::cos(angle), std::sin(angle)} * (ringRadius + u * SPAWN_JITTER + extra);
        } else {
            const float u = Random::Value();
            p = RandomPointOutsideView(extra + u * SPAWN_JITTER + OUTSIDE_VIEW_PADDING);
        }
        if (StageController::FieldManager()->ValidatePosition(p, {}, true)) {
            return p;
        }
    }
    // Nearer the player the field is more likely to allow it: 90 % of the way first.
    for (int k = 1; k <= 9; ++k) {
        // Starts from the last rejected point. With that at (20, 0) and the player at the origin,
        // the tries go (2, 0), (4, 0) and so on out to (18, 0).
        const Vector2 q = p + (playerPosition - p) * (1.0f - static_cast<float>(k) / 10.0f);
        if (StageController::FieldManager()->ValidatePosition(q, {}, true)) {
            return q;
        }
    }
    return StageController::FieldManager()->GetRandomPositionOnBorder();
}

// Spawns a single enemy at a position the caller has chosen; the field is not asked whether it
// allows it. Null means the cap is reached or the kind cannot be supplied.
EnemyBehavior* EnemiesSpawner::Spawn(EnemyType type, Vector2 position, EnemyDiedCallback onEnemyDied)
{
    if (static_cast<std::int64_t>(enemies.size()) >= enemiesCap) {
        return nullptr;
    }
    EnemyBehavior* enemy = TakeEnemy(type, POSITIONAL_POOL_SIZE);
    if (enemy == nullptr) {
        return nullptr;
    }
    // Clears any override left on a pooled enemy from an earlier wave.
    enemy->SetWaveOverride(nullptr);
    enemy->PlaceAt({position.x, position.y, 0.0f});
    Enlist(enemy, onEnemyDied, false);
    enemy->Play();
    enemy->spawnerIndex = enemies.size();
    enemies.push_back(enemy->SelfRef<EnemyBehavior>());
    return enemy;
}

// Bosses come straight from their template, outside the pools, and the enemy cap is not asked, so
// a full crowd cannot block a boss. They still join the common list and are found by the searches
// below.
EnemyBehavior* EnemiesSpawner::SpawnBoss(const Fernhollow::Pool::ObjectTemplate& bossTemplate, Vector2 position,
                                         EnemyDiedCallback onBossDied)
{
    Engine::Core::GameObject* object = bossTemplate.Instantiate();
    if (object == nullptr) {
        return nullptr;
    }
    auto* boss = object->GetComponent<EnemyBehavior>();
    if (boss == nullptr) {
        Engine::Core::Log::Error("Boss template " + bossTemplate.Name() + " has no enemy behaviour");
        // The object was already instantiated and would otherwise stay in the scene without an
        // owner.
        Engine::Core::Destroy(object);
        return nullptr;
    }
    boss->isBoss = true;
    boss->SetData(nullptr);
    boss->PlaceAt({position.x, position.y, 0.0f});
    boss->Play();
    Enlist(boss, onBossDied, true);
    boss->spawnerIndex = enemies.size();
    enemies.push_back(boss->SelfRef<EnemyBehavior>());
    return boss;
}

// Removes in constant time by moving the last entry into the gap: dropping index 2 of 5 puts entry
// 4 at 2. Order is not kept, and the moved enemy has to learn its new index. The index must be
// inside the list.
void EnemiesSpawner::ForgetAt(std::size_t index)
{
    if (index + 1 != enemies.size()) {
        enemies[index] = std::move(enemies.back());
        if (EnemyBehavior* moved = enemies[index].Get()) {
            moved->spawnerIndex = index;
        }
    }
    enemies.pop_back();
}

// The stored index is only a hint and is checked against the list before use. If it is stale the
// list is searched, and an enemy that is not listed is ignored.
void EnemiesSpawner::Remove(EnemyBehavior* enemy)
{
    std::size_t index = enemy->spawnerIndex;
    if (index >= enemies.size() || enemies[index].Get() != enemy) {
        const auto it = std::find_if(enemies.begin(), enemies.end(),
                                     [enemy](const Ref<EnemyBehavior>& e) { return e.Get() == enemy; });
        if (it == enemies.end()) {
            return;
        }
        index = static_cast<std::size_t>(it - enemies.begin());
    }
    ForgetAt(index);
}

// Takes the enemy out of the crowd and detaches the spawner's own handler. Token 0 means none is
// attached, so a second call does no harm. Callbacks made by SubscribeOnce are left alone.
void EnemiesSpawner::Unsubscribe(EnemyBehavior* enemy)
{
    enemy->inCrowd = false;
    if (enemy->spawnerDiedToken != 0) {
        enemy->onEnemyDied.Unsubscribe(enemy->spawnerDiedToken);
        enemy->spawnerDiedToken = 0;
    }
}

// The enemy leaves the list before drops and counters run, so whatever those set off no longer
// finds it among the living.
void EnemiesSpawner::OnEnemyDied(EnemyBehavior* enemy)
{
    Remove(enemy);
    Unsubscribe(enemy);
    RollDrops(enemy);
    CountKills(1);
}

void EnemiesSpawner::OnBossDied(EnemyBehavior* boss)
{
    Remove(boss);
    Unsubscribe(boss);
    // The position is taken once, and each drop then gets its own random offset, so the pickups do
    // not lie on top of each other.
    const Vector3 p = boss->GetTransform()->Position();
    const auto drop = [&p](Drops::DropType type) {
        const Vector2 offset = Random::InsideUnitCircle() * BOSS_DROP_SCATTER;
        StageController::DropManager()->Drop(type, {p.x + offset.x, p.y + offset.y, 0.0f});
    };
    if (boss->ShouldSpawnChestOnDeath() && StageController::AbilityManager()->HasAvailableAbilities()) {
        drop(Drops::DropType::Chest);
    }
    drop(Drops::DropType::Magnet);
    drop(Drops::DropType::Food);
    CountKills(1);
}

void EnemiesSpawner::RollDrops(EnemyBehavior* enemy)
{
    RollDrops(enemy->GetDropData(), enemy->GetTransform()->Position());
}

// Rolls each entry on its own, so one death can leave several pickups or none. The list and
// position are passed in because a mass kill has to take them before the enemy dies.
void EnemiesSpawner::RollDrops(const std::vector<EnemyDropData>& drops, Vector3 p)
{
    for (const EnemyDropData& entry : drops) {
        // A roll of exactly 0 would satisfy the comparison below even for a chance of 0, so such
        // entries are skipped outright.
        if (entry.chance == 0.0f) {
            continue;
        }
        const float u = Random::Value();
        // Chance is in percent: with 90, a roll of 0.5 compares 90 to 50 and drops, while 0.95
        // compares it to 95 and does not. The cooldown is asked only after a winning roll.
        if (entry.chance >= u * 100.0f && StageController::DropManager()->CheckDropCooldown(entry.dropType)) {
            const Vector2 offset = Random::InsideUnitCircle() * DROP_SCATTER;
            StageController::DropManager()->Drop(entry.dropType, {p.x + offset.x, p.y + offset.y, 0.0f});
        }
    }
}

// The save and the label receive the running total, not the increase. Mass kills call this once
// with their sum.
void EnemiesSpawner::CountKills(int count)
{
    enemiesDiedCounter += count;
    if (stageSave != nullptr) {
        stageSave->SetEnemiesKilled(enemiesDiedCounter);
    }
    if (enemiesDiedLabel) {
        enemiesDiedLabel(enemiesDiedCounter);
    }
}

// Compares squared distances, which order the same way and need no root. Entries whose enemy is
// gone are dropped on the way, so the list may be reordered by this search. Null means nobody is
// left.
EnemyBehavior* EnemiesSpawner::GetClosestEnemy(Vector2 point)
{
    EnemyBehavior* closest = nullptr;
    float best = 0.0f;
    for (std::size_t i = 0; i < enemies.size();) {
        EnemyBehavior* enemy = enemies[i].Get();
        if (enemy == nullptr) {
            ForgetAt(i); // the last one moved here: look at this place again
            continue;
        }
        const float d = (enemy->GetTransform()->Position().XY() - point).SqrMagnitude();
        if (closest == nullptr || d < best) {
            closest = enemy;
            best = d;
        }
        ++i;
    }
    return closest;
}

EnemyBehavior* EnemiesSpawner::GetRandomVisibleEnemy()
{
    if (enemies.empty()) {
        return nullptr;
    }
    // Random picks are cheap and usually enough while many enemies are in view. If ten miss, the
    // scan below finds the first visible one in list order, so a lone visible enemy is not
    // overlooked.
    for (int attempt = 0; attempt < 10; ++attempt) {
        EnemyBehavior* enemy =
            enemies[static_cast<std::size_t>(Random::Range(0, static_cast<int>(enemies.size())))].Get();
        if (enemy != nullptr && enemy->IsVisible()) {
            return enemy;
        }
    }
    for (const Ref<EnemyBehavior>& ref : enemies) {
        EnemyBehavior* enemy = ref.Get();
        if (enemy != nullptr && enemy->IsVisible()) {
            return enemy;
        }
    }
    return nullptr;
}

std::vector<EnemyBehavior*> EnemiesSpawner::GetEnemiesInRadius(Vector2 position, float radius)
{
    std::vector<EnemyBehavior*> result;
    GetEnemiesInRadius(position, radius, result);
    return result;
}

// Fills a caller's buffer, which is emptied first and can be reused between calls. An enemy
// exactly on the radius counts, and distance is measured to its position, not to its crowd circle.
void EnemiesSpawner::GetEnemiesInRadius(Vector2 position, float radius, std::vector<EnemyBehavior*>& result)
{
    result.clear();
    const float r2 = radius * radius;
    for (const Ref<EnemyBehavior>& ref : enemies) {
        EnemyBehavior* enemy = ref.Get();
        if (enemy != nullptr && (enemy->GetTransform()->Position().XY() - position).SqrMagnitude() <= r2) {
            result.push_back(enemy);
        }
    }
}

// Kills bosses as well as ordinary enemies, without the drops that OnEnemyDied and OnBossDied
// would make.
void EnemiesSpawner::KillEveryEnemy()
{
    // Listeners may spawn while these die; those stay listed.
    std::vector<Ref<EnemyBehavior>> dying = std::move(enemies);
    enemies.clear();
    int killed = 0;
    for (const Ref<EnemyBehavior>& ref : dying) {
        EnemyBehavior* enemy = ref.Get();
        if (enemy == nullptr) {
            continue;
        }
        // Detached first, or the death handler would count the same kill a second time.
        Unsubscribe(enemy);
        enemy->SetHP(0.0f);
        enemy->Die(false);
        ++killed;
    }
    CountKills(killed);
}

// Bosses are spared. Others with no more health than the damage are killed here with their drops,
// and the rest take the hit. The list is moved out for the loop, so spawns made by listeners
// cannot disturb the iteration.
void EnemiesSpawner::DealDamageToAllEnemies(float damage)
{
    std::vector<Ref<EnemyBehavior>> all = std::move(enemies);
    enemies.clear();
    std::vector<Ref<EnemyBehavior>> survivors;
    survivors.reserve(all.size());
    int killed = 0;
    for (const Ref<EnemyBehavior>& ref : all) {
        EnemyBehavior* enemy = ref.Get();
        if (enemy == nullptr) {
            continue;
        }
        if (enemy->IsBoss()) {
            survivors.push_back(ref);
        } else if (enemy->HP() <= damage) {
            // Without this OnEnemyDied would also run, rolling the drops and counting the kill
            // twice.
            Unsubscribe(enemy);
            // Its death forgets the wave, and with it a wave's own drop table.
            const std::shared_ptr<const WaveOverride> wave = enemy->GetWaveOverride();
            const std::vector<EnemyDropData>& drops = enemy->GetDropData();
            const Vector3 at = enemy->GetTransform()->Position();
            enemy->SetHP(0.0f);
            enemy->Die(false);
            RollDrops(drops, at);
            ++killed;
        } else {
            enemy->TakeDamage(damage);
            survivors.push_back(ref);
        }
    }
    // Spawned by listeners meanwhile.
    for (Ref<EnemyBehavior>& ref : enemies) {
        survivors.push_back(std::move(ref));
    }
    enemies = std::move(survivors);
    // Survivors have closed the gaps left by the dead and newcomers have moved behind them, so the
    // stored indices are renewed.
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        if (EnemyBehavior* enemy = enemies[i].Get()) {
            enemy->spawnerIndex = i;
        }
    }
    CountKills(killed);
}

void EnemiesSpawner::Update() { TeleportStragglers(); }

// Only counts the physics steps; MoveCrowd does the work later in the frame. A frame with two
// fixed steps gets two separation sweeps, and one with none just walks.
void EnemiesSpawner::FixedUpdate() { ++separationsDue; }

// Applies the gathered walk steps, pushes overlapping enemies apart and writes the resulting
// positions. Work is done on plain copies first, so each transform is written at most once per
// pass.
void EnemiesSpawner::MoveCrowd()
{
    const int sweeps = isCrowdSeparationEnabled ? separationsDue : 0;
    // Cleared even while separation is off, so switching it on does not release a backlog of
    // sweeps.
    separationsDue = 0;
    // These lists run in parallel: one index means the same enemy in each of them. Emptying them
    // rather than building new ones lets their memory be reused from frame to frame.
    crowdMembers.clear();
    crowdOffsets.clear();
    crowdWalked.clear();
    crowdTransforms.clear();
    crowdFrom.clear();
    const PlayerBehavior* player = PlayerBehavior::Player();
    const Vector2 chased = player != nullptr ? player->GetTransform()->Position().XY() : Vector2{};
    for (const Ref<EnemyBehavior>& ref : enemies) {
        EnemyBehavior* enemy = ref.Get();
        if (enemy == nullptr) {
            continue;
        }
        Engine::Core::Transform* t = enemy->GetTransform();
        const Vector3 from = t->Position();
        // A knock-back's flight (a tween, already applied) replaces the walk.
        const bool kickedBack = enemy->IsKickedBack();
        const Vector2 walked = kickedBack ? from.XY() : from.XY() + enemy->walkStep;
        // The step is used up here. For a kicked-back enemy it is discarded, or it would be walked
        // later on top of the flight.
        enemy->walkStep = {};
        const Vector2 center = walked + enemy->crowdOffset;
        // The dead and the shapeless keep out of the sweep (no radius).
        const float radius = enemy->IsAlive() && enemy->crowdRadius > 0.0f ? enemy->crowdRadius : 0.0f;
        // Bosses hold their ground and a knock-back runs its own flight; the
        // crowd flows around both.
        const bool pinned = enemy->IsBoss() || kickedBack;
        // The rows behind must not press the front rows into the player:
        // whoever is nearer gives way less.
        const float priority = sweeps > 0 ? -Vector2::Distance(center, chased) : 0.0f;
        // The circle's centre is the walked position plus the offset. Priority is the negative
        // distance to the player, so an enemy 2 units away (-2) ranks above one at 5 (-5).
        crowdMembers.push_back({center, radius, pinned, priority});
        crowdOffsets.push_back(enemy->crowdOffset);
        crowdWalked.push_back(walked);
        crowdTransforms.push_back(t);
        crowdFrom.push_back(from);
    }
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        crowd.Separate(crowdMembers, CROWD_SHARE);
    }
    // Corridor and arena walls hold the crowd, wherever the walk, the
    // shoving, a knock-back or a placement took it; open ground keeps it.
    const Field::StageFieldManager* field = StageController::FieldManager();
    for (std::size_t i = 0; i < crowdMembers.size(); ++i) {
        // Unshoved members keep their walk's bits (the circle's offset taken off again would round).
        const Vector2 walked = crowdWalked[i];
        const Vector2 center = crowdMembers[i].position;
        // Goes from circle back to enemy position: walked to (1, 0) with offset (0, 0.5), a circle
        // pushed to (1.2, 0.5) puts the enemy at (1.2, 0).
        Vector2 moved = center == walked + crowdOffsets[i] ? walked : center - crowdOffsets[i];
        if (field != nullptr) {
            moved = field->ClampToField(moved);
        }
        const Vector3 from = crowdFrom[i];
        // Enemies that ended where they began skip the transform write; depth keeps its old value.
        if (moved.x != from.x || moved.y != from.y) {
            crowdTransforms[i]->SetPosition({moved.x, moved.y, from.z});
        }
    }
}

// Moves enemies left far behind to a place ahead of the player, so they rejoin the chase. It stays
// idle during a boss fight, when switched off, and when more enemies are alive than its cap.
void EnemiesSpawner::TeleportStragglers()
{
    const std::size_t count = enemies.size();
    if (!isOffscreenTeleportEnabled || isBossfightActive || count == 0 ||
        static_cast<std::int64_t>(count) > enemiesTeleportCap) {
        return;
    }
    const PlayerBehavior* player = PlayerBehavior::Player();
    if (player == nullptr) {
        return;
    }
    const View view = CurrentView();
    // A squared distance, so the multiplier acts on the square: a factor of 4 would double the
    // distance at which an enemy counts as lost.
    const float d2 = diagonalDistanceMultiplier * (view.halfWidth * view.halfWidth + view.halfHeight * view.halfHeight);
    if (!(d2 > 0.0f)) {
        return; // no view to measure "far behind" by
    }
    const Vector3 playerPosition = player->GetTransform()->Position();
    const Vector2 look = player->LookDirection();

    // Spreads the work over frames: with a stride of 3, one frame looks at entries 0, 3, 6 and the
    // next at 1, 4, 7. Small crowds get a stride of 1 and are checked completely.
    const std::size_t stride = std::clamp<std::size_t>(count / TELEPORT_STRIDE_DIVISOR, 1, MAX_TELEPORT_STRIDE);
    for (std::size_t i = Engine::Time::Clock::FrameCount() % stride; i < count; i += stride) {
        EnemyBehavior* enemy = enemies[i].Get();
        if (enemy == nullptr) {
            continue;
        }
        const auto& wave = enemy->GetWaveOverride();
        if (wave && wave->DisableOffscreenTeleport()) {
            continue;
        }
        Engine::Core::Transform* t = enemy->GetTransform();
        const Vector2 v = t->Position().XY() - playerPosition.XY();
        const float length2 = v.SqrMagnitude();
        // Passing this also proves the length is above zero, as the division below needs.
        if (!(length2 > d2)) {
            continue;
        }
        // Behind the player: more than about 101 degrees from where he walks.
        if (Vector2::Dot(v / std::sqrt(length2), look) < teleportConeSize - 1.0f) {
            const float angle = static_cast<float>(Random::Range(-45, 45)) * Engine::Core::Mathf::DEG_TO_RAD;
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            // Turns the look direction by up to 45 degrees either way: (1, 0) turned by 30 becomes
            // about (0.87, 0.5).
            const Vector2 direction{look.x * c - look.y * s, look.x * s + look.y * c};
            // Placed at the threshold distance itself, in front of the player, so the enemy is not
            // at once counted as a straggler again.
            const Vector2 p = playerPosition.XY() + direction * std::sqrt(d2);
            enemy->PlaceAt({p.x, p.y, 0.0f});
        }
    }
}

void EnemiesSpawner::OnDestroy()
{
    // The hook goes first so that no crowd pass runs on a spawner being taken apart; zero marks it
    // as removed.
    if (crowdPassHook != 0) {
        Engine::Core::FrameHooks::Remove(crowdPassHook);
        crowdPassHook = 0;
    }
    // The enemies may outlive this component by a frame; nothing may call back into it.
    for (const Ref<EnemyBehavior>& ref : enemies) {
        if (EnemyBehavior* enemy = ref.Get()) {
            // The handlers set by Enlist hold a bare pointer to this spawner and must be gone
            // before it is.
            Unsubscribe(enemy);
        }
    }
    enemies.clear();
    // The pooled objects are scene roots and go with the scene.
    enemyPools.clear();
}

} // namespace Fernhollow::Enemy
