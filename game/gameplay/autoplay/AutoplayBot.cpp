#include "game/gameplay/autoplay/AutoplayBot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Clock.h"
#include "engine/timeline/TimelineDirector.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/AbilityManager.h"
#include "game/abilities/ui/AbilitiesWindowBehavior.h"
#include "game/abilities/ui/AbilityCardBehavior.h"
#include "game/bossfight/BossfightManager.h"
#include "game/common/GamePhysicsLayers.h"
#include "game/common/pools/PoolObject.h"
#include "game/common/pools/PoolsDatabase.h"
#include "game/common/pools/PoolsManager.h"
#include "game/gameplay/drops/DropBehavior.h"
#include "game/gameplay/drops/DropManager.h"
#include "game/gameplay/drops/ExperienceManager.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/gameplay/enemies/projectiles/SimpleEnemyProjectileBehavior.h"
#include "game/gameplay/field/StageFieldManager.h"
#include "game/gameplay/player/HealthbarBehavior.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/gameplay/player/PlayerTemplates.h"
#include "game/meta/upgrades/UpgradesManager.h"
#include "game/run/GameController.h"
#include "game/run/StageController.h"
#include "game/save/CurrencySave.h"
#include "game/save/StageSave.h"
#include "game/ui/GameScreenBehavior.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace Fernhollow::Gameplay {

using Abilities::AbilityData;
using Drops::DropType;
using Engine::Core::Vector2;
using Engine::Input::Key;
using Engine::Time::Clock;

namespace {

constexpr double KEY_INTERVAL_SECONDS = 0.15;
// Real seconds the bot waits on the failed screen for its revive to come.
constexpr double REVIVE_WAIT_SECONDS = 5.0;
constexpr int DIRECTIONS = 24;
// The least room the bot gives a warning circle that has only begun to grow.
constexpr float HAZARD_MIN_RADIUS = 1.2f;
// Room kept between an enemy projectile's path and the player's body.
constexpr float PROJECTILE_ROOM = 0.45f;
constexpr float PROJECTILE_WEIGHT = 30.0f;
// The room the bot's body asks of the field where it walks.
constexpr float BODY_ROOM = 0.6f;
// How strongly the chosen pickup pulls, and every other one.
constexpr float GOAL_PULL = 2.0f;
constexpr float OTHER_PULL = 1.0f;
// Attacks held before the bot stops favouring new ones over levels.
constexpr int WANTED_ATTACKS = 4;

// The bot keeps its distance, so attacks that only reach enemies at the
// player's side suit it less than those that fly.
bool NeedsCloseRange(Abilities::AbilityType type)
{
    return type == Abilities::AbilityType::SteelSword || type == Abilities::AbilityType::SacredBlade;
}

float HealthShare()
{
    const PlayerBehavior* player = PlayerBehavior::Player();
    if (player == nullptr || player->healthbar == nullptr || player->healthbar->MaxHP() <= 0.0f) {
        return 1.0f;
    }
    return player->healthbar->HP() / player->healthbar->MaxHP();
}

// How much a pickup is worth walking to.
float PickupValue(DropType type, float healthShare)
{
    switch (type) {
    case DropType::SmallGem:
        return 1.0f;
    case DropType::MediumGem:
        return 2.0f;
    case DropType::BigGem:
        return 3.0f;
    case DropType::LargeGem:
        return 4.0f;
    case DropType::Coin:
        return 2.5f;
    case DropType::Magnet:
        return 5.0f;
    case DropType::Chest:
        return 8.0f;
    case DropType::Food:
        // Worthless at full health, the first thing to fetch when low.
        return healthShare > 0.9f ? 0.0f : 3.0f + 12.0f * (1.0f - healthShare);
    case DropType::Bomb:
        return 3.0f;
    }
    return 1.0f;
}

} // namespace

std::string AutoplayBot::Summary::Line() const
{
    char text[200];
    const int minutes = static_cast<int>(timeSurvived) / 60;
    const int seconds = static_cast<int>(timeSurvived) % 60;
    std::snprintf(text, sizeof text, "autoplay: time %d:%02d level %d kills %d gold %d outcome %s", minutes, seconds,
                  level, kills, gold, outcome.c_str());
    std::string line = text;
    line += " bosses";
    if (bosses.empty()) {
        line += " none";
    }
    for (std::size_t i = 0; i < bosses.size(); ++i) {
        line += (i == 0 ? " " : ",") + bosses[i].name + (bosses[i].defeated ? ":defeated" : ":fought");
    }
    return line;
}

AutoplayBot::Summary AutoplayBot::CurrentSummary() const
{
    Summary summary;
    if (auto* director = StageController::Director()) {
        summary.timeSurvived = static_cast<float>(director->Time());
    }
    if (auto* experience = StageController::ExperienceManager()) {
        // As the screen shows it: the saved level counts from 0.
        summary.level = experience->Level() + 1;
    }
    if (StageSave* stage = GameController::GetStageSave()) {
        summary.kills = stage->EnemiesKilled();
        summary.stage = stage->SelectedStageId();
    }
    if (CurrencySave* gold = GameController::TempGold()) {
        summary.gold = gold->Amount();
    }
    if (const Bossfight::BossfightManager* bossfights = StageController::BossfightManager()) {
        for (const Bossfight::BossfightManager::FightRecord& fight : bossfights->Fights()) {
            summary.bosses.push_back({static_cast<std::int32_t>(fight.type),
                                      std::string(Bossfight::BossTypeName(fight.type)), fight.defeated});
        }
    }
    summary.outcome = ended ? summary.outcome : "running";
    return summary;
}

void AutoplayBot::Start()
{
    if (!scriptedBackend) {
        Engine::Core::Log::Error("Autoplay needs scripted input devices; the bot stays idle");
        return;
    }
    gamepad = scriptedBackend->PlugGamepad();
    if (PlayerBehavior* player = PlayerBehavior::Player()) {
        auto self = SelfRef<AutoplayBot>();
        diedToken = player->AddOnPlayerDied([self] {
            if (self) {
                self->OnDied();
            }
        });
        revivedToken = player->onPlayerRevived.Subscribe([self] {
            if (self) {
                self->revived = true;
                self->reviveAsked = -1.0;
            }
        });
    }
    if (auto* director = StageController::Director()) {
        auto self = SelfRef<AutoplayBot>();
        stoppedToken = director->stopped.Subscribe([self](Engine::Timeline::TimelineDirector&) {
            if (self) {
                self->EndRun("complete");
            }
        });
    }
}

void AutoplayBot::OnDied()
{
    // A player who bought the revive takes it: the failed screen offers it
    // first, and the bot confirms it as it confirms any screen.
    const UpgradesManager* upgrades = GameController::GetUpgradesManager();
    if (!revived && upgrades != nullptr && upgrades->IsUpgradeAcquired(Upgrades::UpgradeType::Revive)) {
        reviveAsked = Clock::UnscaledNow();
        return;
    }
    EndRun("failed");
}

void AutoplayBot::OnDestroy()
{
    if (auto* director = StageController::Director(); director && stoppedToken) {
        director->stopped.Unsubscribe(stoppedToken);
    }
    if (PlayerBehavior* player = PlayerBehavior::Player(); player && diedToken) {
        player->RemoveOnPlayerDied(diedToken);
        player->onPlayerRevived.Unsubscribe(revivedToken);
    }
    if (scriptedBackend && gamepad >= 0) {
        scriptedBackend->UnplugGamepad(gamepad);
    }
}

int AutoplayBot::ChooseCard(const std::vector<AbilityData*>& offered, const Abilities::AbilityManager& abilities,
                            float healthShare)
{
    int attacksHeld = 0;
    // The partners a held attack still lacks for its evolution. One that is
    // held far enough already is only a passive like any other: levelling it
    // brings the evolution no nearer.
    std::vector<Abilities::AbilityType> missingPartners;
    for (Abilities::AbilityType type : abilities.GetAcquiredAbilityTypes()) {
        const AbilityData* held = abilities.GetAbilityData(type);
        if (held == nullptr || !held->isActiveAbility) {
            continue;
        }
        ++attacksHeld;
        for (const auto& requirement : held->evolutionRequirements) {
            if (!abilities.IsAbilityAcquired(requirement.abilityType) ||
                abilities.GetAbilityLevel(requirement.abilityType) < requirement.requiredAbilityLevel) {
                missingPartners.push_back(requirement.abilityType);
            }
        }
    }
    int best = 0;
    float bestScore = -1.0f;
    for (std::size_t i = 0; i < offered.size(); ++i) {
        const AbilityData* card = offered[i];
        if (card == nullptr) {
            continue;
        }
        const bool held = abilities.IsAbilityAcquired(card->Type());
        float score = 10.0f;
        if (card->isEvolution) {
            score = 100.0f;
        } else if (card->isActiveAbility && !held && attacksHeld < WANTED_ATTACKS) {
            score = NeedsCloseRange(card->Type()) ? 35.0f : 80.0f;
        } else if (!card->isActiveAbility &&
                   std::find(missingPartners.begin(), missingPartners.end(), card->Type()) != missingPartners.end()) {
            score = 70.0f;
        } else if (card->isActiveAbility && held) {
            // One attack brought to its evolution beats several left halfway:
            // the furthest along first, and of those one whose partner is in hand.
            const int level = abilities.GetAbilityLevel(card->Type());
            const bool partnerHeld =
                std::none_of(card->evolutionRequirements.begin(), card->evolutionRequirements.end(),
                             [&missingPartners](const auto& requirement) {
                                 return std::find(missingPartners.begin(), missingPartners.end(),
                                                  requirement.abilityType) != missingPartners.end();
                             });
            score = 60.0f + 2.0f * static_cast<float>(std::clamp(level, 0, 4)) + (partnerHeld ? 1.0f : 0.0f);
        } else if (card->isEndgameAbility) {
            // A heal when hurt, else whatever pays.
            score = healthShare < 0.6f ? 50.0f : 5.0f;
        } else if (!card->isActiveAbility) {
            score = held ? 40.0f : 30.0f;
        }
        if (score > bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

Vector2 AutoplayBot::Steer()
{
    const Vector2 position = PlayerBehavior::CenterPosition();
    const Vector2 feet =
        PlayerBehavior::Player() ? PlayerBehavior::Player()->GetTransform()->Position().XY() : position;
    static std::vector<Enemy::EnemyBehavior*> nearby;
    nearby.clear();
    if (auto* spawner = StageController::EnemiesSpawner()) {
        spawner->GetEnemiesInRadius(position, dangerRadius + lookAhead, nearby);
    }
    const float health = HealthShare();
    struct Target {
        Vector2 at;
        float value;
    };
    static std::vector<Target> pickups;
    pickups.clear();
    if (auto* drops = StageController::DropManager()) {
        for (const auto& drop : drops->Drops()) {
            if (!drop) {
                continue;
            }
            const Vector2 at = Vector2(drop->GetTransform()->Position());
            if ((at - position).SqrMagnitude() > pickupRadius * pickupRadius) {
                continue;
            }
            // Not worth walking into the crowd for.
            bool guarded = false;
            for (const Enemy::EnemyBehavior* enemy : nearby) {
                guarded = guarded || (enemy->Center() - at).SqrMagnitude() < pickupSafety * pickupSafety;
            }
            const float value = PickupValue(drop->Type(), health);
            if (!guarded && value > 0.0f) {
                pickups.push_back({at, value});
            }
        }
    }
    // Warning circles on the ground mark where something is about to land.
    struct Hazard {
        Vector2 at;
        float radius;
    };
    static std::vector<Hazard> hazards;
    hazards.clear();
    if (const Pool::PoolsManager* pools = StageController::PoolsManager();
        pools != nullptr && pools->HasPool(Pool::PoolsDatabase::WARNING_CIRCLE)) {
        for (const auto& circle : pools->GetPool(Pool::PoolsDatabase::WARNING_CIRCLE)->Entities()) {
            if (!circle || !circle->ActiveInHierarchy()) {
                continue;
            }
            const auto* sprite = circle->GetComponent<Engine::Render::SpriteRenderer>();
            // A circle grows to its size; give a fresh one room from the start.
            const float radius = std::max(
                sprite != nullptr ? std::max(sprite->Size().x, sprite->Size().y) * 0.5f : 0.0f, HAZARD_MIN_RADIUS);
            hazards.push_back({circle->GetTransform()->Position().XY(), radius});
        }
    }
    // Enemy projectiles in sight, as a player sees them: where each is and where it flies.
    struct Shot {
        Vector2 at;
        Vector2 velocity;
        float reach; // centre distance at which it hits
        float time; // seconds it still flies, within the horizon
    };
    static std::vector<Shot> shots;
    shots.clear();
    const float now = static_cast<float>(Clock::Now());
    for (Engine::Physics2D::Collider2D* collider : Engine::Physics2D::Physics2D::OverlapCircle(
             position, projectileSight, 1u << GamePhysicsLayers::ENEMY_PROJECTILE)) {
        const auto* shot = collider->GetGameObject()->GetComponent<Enemy::SimpleEnemyProjectileBehavior>();
        if (shot == nullptr || !shot->IsActive() || !collider->GetGameObject()->ActiveInHierarchy()) {
            continue;
        }
        const auto* circle = dynamic_cast<const Engine::Physics2D::CircleCollider2D*>(collider);
        const float radius = circle != nullptr ? circle->Radius() : 0.2f;
        shots.push_back({shot->GetTransform()->Position().XY(), shot->Direction().XY() * shot->Speed(),
                         radius + PlayerTemplates::PLAYER_TRIGGER_RADIUS + PROJECTILE_ROOM,
                         std::clamp(shot->EndTime() - now, 0.0f, projectileHorizon)});
    }
    // A player walks to one pickup at a time, the best worth for its walk;
    // the others pull only a little, so that pickups strewn on every side do
    // not cancel out and leave him standing among them.
    // One lying where the bot does not walk (against a wall) is no goal: it
    // would stand at the wall reaching for it.
    const Field::StageFieldManager* field = StageController::FieldManager();
    int goal = -1;
    float goalWorth = 0.0f;
    for (std::size_t t = 0; t < pickups.size(); ++t) {
        if (field != nullptr && !field->ValidatePosition(pickups[t].at, {BODY_ROOM, BODY_ROOM}, true)) {
            continue;
        }
        const float worth = pickups[t].value / ((pickups[t].at - position).Magnitude() + 1.0f);
        if (worth > goalWorth) {
            goalWorth = worth;
            goal = static_cast<int>(t);
        }
    }
    const float speed = PlayerBehavior::Player() != nullptr && PlayerBehavior::Player()->Speed() > 0.0f
        ? PlayerBehavior::Player()->Speed()
        : 2.0f;

    // Fear grows as health falls.
    const float fear = 1.0f + 2.0f * (1.0f - health);

    Vector2 bestDirection = lastDirection;
    float bestScore = -1e30f;
    for (int i = 0; i < DIRECTIONS; ++i) {
        const float angle = 2.0f * Engine::Core::Mathf::PI * static_cast<float>(i) / DIRECTIONS;
        const Vector2 d{std::cos(angle), std::sin(angle)};
        float score = 0.0f;
        // Judge the point a step ahead and one further, so the bot does not
        // walk into a pocket it cannot leave.
        for (const float reach : {lookAhead, lookAhead * 2.5f}) {
            const Vector2 q = position + d * reach;
            const float weight = reach == lookAhead ? 1.0f : 0.4f;
            for (const Enemy::EnemyBehavior* enemy : nearby) {
                const float sqr = (enemy->Center() - q).SqrMagnitude();
                score -= weight * fear * 4.0f / (sqr + 0.25f);
            }
            if (field != nullptr && !field->ValidatePosition(feet + d * reach, {BODY_ROOM, BODY_ROOM}, true)) {
                score -= weight * 40.0f; // a wall or the fence: no way through
            }
            for (const Hazard& hazard : hazards) {
                if ((feet + d * reach - hazard.at).SqrMagnitude() < (hazard.radius + 0.6f) * (hazard.radius + 0.6f)) {
                    score -= weight * 30.0f;
                }
            }
        }
        // Room to run: a wall a few steps off in this direction is a corner in the making.
        if (field != nullptr && !field->ValidatePosition(feet + d * (lookAhead * 4.0f), {0.0f, 0.0f}, true)) {
            score -= 6.0f;
        }
        // Walking this way, how near does each shot pass, and how soon?
        for (const Shot& shot : shots) {
            const Vector2 w = shot.at - position;
            const Vector2 u = shot.velocity - d * speed;
            const float uu = u.SqrMagnitude();
            const float t = uu > 1e-6f ? std::clamp(-Vector2::Dot(w, u) / uu, 0.0f, shot.time) : 0.0f;
            const float miss = (w + u * t).Magnitude();
            const float closeness = 1.0f - miss / (shot.reach * 1.5f);
            if (closeness > 0.0f) {
                score -= PROJECTILE_WEIGHT * closeness * (1.0f - 0.5f * t / projectileHorizon);
            }
        }
        for (std::size_t t = 0; t < pickups.size(); ++t) {
            const Target& target = pickups[t];
            const float now = (target.at - position).Magnitude();
            const float after = (target.at - (position + d * lookAhead)).Magnitude();
            const float weight = static_cast<int>(t) == goal ? GOAL_PULL : OTHER_PULL;
            score += weight * target.value * (now - after) / (now + 1.0f);
        }
        // Keep the heading unless something better turns up, so it walks in
        // long lines instead of jittering.
        score += 0.3f * (d.x * lastDirection.x + d.y * lastDirection.y);
        if (score > bestScore) {
            bestScore = score;
            bestDirection = d;
        }
    }
    lastDirection = bestDirection;
    return bestDirection;
}

void AutoplayBot::Tap(Key key)
{
    scriptedBackend->PressKey(key);
    heldKey = key;
    keyHeld = true;
    nextKey = Clock::UnscaledNow() + KEY_INTERVAL_SECONDS;
}

void AutoplayBot::HandleOpenWindow()
{
    // Card windows stop time; the bot moves the selection and confirms like a player.
    if (keyHeld) {
        scriptedBackend->ReleaseKey(heldKey);
        keyHeld = false;
        return;
    }
    if (Clock::TimeScale() != 0.0f || ended || Clock::UnscaledNow() < nextKey) {
        return;
    }
    const UI::GameScreenBehavior* screen = StageController::GameScreen();
    const Abilities::AbilitiesWindowBehavior* window = screen != nullptr ? screen->AbilitiesWindow() : nullptr;
    const Abilities::AbilityManager* abilities = StageController::AbilityManager();
    const Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
    if (window != nullptr && abilities != nullptr && events != nullptr && window->IsOpen() &&
        !window->Cards().empty()) {
        std::vector<AbilityData*> offered;
        int current = -1;
        for (std::size_t i = 0; i < window->Cards().size(); ++i) {
            const Abilities::AbilityCardBehavior* card = window->Cards()[i];
            offered.push_back(card->Data());
            const Engine::UI::Selectable* selectable = card->Selectable();
            if (selectable != nullptr && selectable->GetGameObject() == events->CurrentSelectedGameObject()) {
                current = static_cast<int>(i);
            }
        }
        if (current < 0) {
            return; // the window selects its first card a frame after it opens
        }
        const int wanted = ChooseCard(offered, *abilities, HealthShare());
        if (current != wanted) {
            Tap(current < wanted ? Key::DownArrow : Key::UpArrow);
            return;
        }
    }
    Tap(Key::Enter);
}

void AutoplayBot::Update()
{
    if (!scriptedBackend || gamepad < 0) {
        return;
    }
    HandleOpenWindow();
    if (reviveAsked >= 0.0 && Clock::UnscaledNow() - reviveAsked > REVIVE_WAIT_SECONDS) {
        EndRun("failed"); // the revive never came
    }
    // A death is told as the run stood when the character fell.
    if (!ended && HealthShare() > 0.0f) {
        standing = CurrentSummary();
    }
    const Vector2 stick = ended || Clock::TimeScale() == 0.0f ? Vector2{} : Steer();
    scriptedBackend->MoveStick(gamepad, Engine::Input::Gamepad::Stick::Left, stick);
}

void AutoplayBot::EndRun(const std::string& outcome)
{
    if (ended) {
        return;
    }
    ended = true;
    Summary summary = outcome == "failed" ? standing : CurrentSummary();
    summary.outcome = outcome;
    if (onRunEnded) {
        onRunEnded(summary);
    }
}

} // namespace Fernhollow::Gameplay
