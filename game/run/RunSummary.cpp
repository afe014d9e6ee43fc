/*
 * Gathers a run's figures from the live services and writes them as JSON when the run ends. While
 * the character lives, LateUpdate renews the snapshot `last`; End or OnDestroy then stamps an
 * outcome on it and writes it. WatchHealth compares the bar with the values stored at the previous
 * look, WatchFood compares the lying food with the previous list, and both add to the `health`
 * totals. Capture starts from a blank summary and knows nothing of those totals, the time played
 * or the revives, so Refresh puts them back after each capture.
 */
#include "game/run/RunSummary.h"

#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/abilities/AbilityManager.h"
#include "game/abilities/AbilityTypes.h"
#include "game/bossfight/BossfightManager.h"
#include "game/gameplay/drops/DropManager.h"
#include "game/gameplay/drops/ExperienceManager.h"
#include "game/gameplay/player/HealthbarBehavior.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"
#include "game/run/StageController.h"
#include "game/save/CurrencySave.h"
#include "game/save/StageSave.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace Fernhollow {

namespace {

const Gameplay::HealthbarBehavior* PlayerHealth()
{
    const Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
    return player != nullptr ? player->healthbar : nullptr;
}

// The character is down: dead, or in the half second before its death is told.
bool HasFallen()
{
    const Gameplay::HealthbarBehavior* health = PlayerHealth();
    // No player or no bar counts as not fallen, so the snapshot goes on being refreshed.
    return health != nullptr && health->HP() <= 0.0f;
}

} // namespace

RunSummary RunSummary::Capture()
{
    RunSummary summary;
    if (StageSave* stage = GameController::GetStageSave()) {
        summary.stage = stage->SelectedStageId();
        summary.kills = stage->EnemiesKilled();
        // The record keeps the last whole second shown, for when there is no timeline.
        summary.time = stage->Time();
    }
    if (auto* director = StageController::Director()) {
        summary.time = static_cast<float>(director->Time());
    }
    if (auto* experience = StageController::ExperienceManager()) {
        // Level() counts from 0, so 0 becomes 1 here; a summary level of 0 means there was no
        // experience service.
        summary.level = experience->Level() + 1;
    }
    if (CurrencySave* gold = GameController::TempGold()) {
        summary.gold = gold->Amount();
    }
    if (Abilities::AbilityManager* manager = StageController::AbilityManager()) {
        for (Abilities::AbilityType type : manager->GetAcquiredAbilityTypes()) {
            const auto record = manager->GetDamageRecord(type);
            summary.abilities.push_back({type, Abilities::AbilityTypes::Name(type), manager->GetAbilityLevel(type),
                                         record.damage, record.kills});
        }
    }
    if (const Bossfight::BossfightManager* bossfights = StageController::BossfightManager()) {
        for (const Bossfight::BossfightManager::FightRecord& fight : bossfights->Fights()) {
            summary.bosses.push_back(
                {static_cast<int>(fight.type), std::string(Bossfight::BossTypeName(fight.type)), fight.defeated});
        }
    }
    return summary;
}

std::string RunSummary::ToJson() const
{
    // The ordered JSON type keeps keys in insertion order, so the file lists them as written here.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Ability& ability : abilities) {
        // Each inner pair starts with a string, which makes the library read the braces as one
        // object, not as an array of arrays.
        list.push_back({{"type", static_cast<int>(ability.type)},
                        {"name", ability.name},
                        {"level", ability.level},
                        {"damage", ability.damage},
                        {"kills", ability.kills}});
    }
    nlohmann::ordered_json fights = nlohmann::ordered_json::array();
    for (const Boss& boss : bosses) {
        fights.push_back({{"type", boss.type}, {"name", boss.name}, {"defeated", boss.defeated}});
    }
    const nlohmann::ordered_json healing = {
        {"lowSeconds", health.lowSeconds},       {"healed", health.healed},
        {"healedWhenLow", health.healedWhenLow}, {"foodDropped", health.foodDropped},
        {"foodEaten", health.foodEaten},         {"foodEatenWhenLow", health.foodEatenWhenLow}};
    const nlohmann::ordered_json object = {{"stage", stage},     {"time", time},       {"played", played},
                                           {"level", level},     {"kills", kills},     {"gold", gold},
                                           {"revives", revives}, {"outcome", outcome}, {"abilities", list},
                                           {"bosses", fights},   {"health", healing}};
    return object.dump(2);
}

bool RunSummary::Write(const std::filesystem::path& file) const
{
    // Truncating lets a later end of the same run, after a revive, replace the earlier record.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << ToJson() << "\n";
    // Closing flushes the buffer first, so the one test below catches a failed open, write or
    // flush.
    out.close();
    if (!out) {
        Engine::Core::Log::Error("Cannot write the run summary to " + file.string());
        return false;
    }
    return true;
}

void RunSummaryBehavior::Start()
{
    startTime = Engine::Time::Clock::Now();
    // Gives OnDestroy something to write if the scene goes away before the first LateUpdate.
    last = RunSummary::Capture();
    // The handlers test this reference before use, so one called after the component is gone does
    // nothing.
    auto self = SelfRef<RunSummaryBehavior>();
    if (Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player()) {
        diedToken = player->AddOnPlayerDied([self] {
            if (self) {
                self->End("failed");
            }
        });
        revivedToken = player->onPlayerRevived.Subscribe([self] {
            if (self) {
                // Lets the late step refresh again and the next end be written.
                self->ended = false;
                ++self->revives;
                // The refill of a revive is not healing.
                self->lastHP = -1.0f;
            }
        });
    }
    if (auto* director = StageController::Director()) {
        stoppedToken = director->stopped.Subscribe([self](Engine::Timeline::TimelineDirector&) {
            if (self) {
                self->End("completed");
            }
        });
    }
}

void RunSummaryBehavior::LateUpdate()
{
    // Once the character is down, what happens in its death animation does not count.
    if (ended || HasFallen()) {
        return;
    }
    Refresh();
}

void RunSummaryBehavior::Refresh()
{
    // Must come before the totals are copied below, or the snapshot would lag one look behind.
    WatchHealth();
    last = RunSummary::Capture();
    last.played = static_cast<float>(Engine::Time::Clock::Now() - startTime);
    last.health = health;
    last.revives = revives;
}

void RunSummaryBehavior::WatchHealth()
{
    const Gameplay::HealthbarBehavior* bar = PlayerHealth();
    if (bar == nullptr) {
        return;
    }
    const double now = Engine::Time::Clock::Now();
    // Judged on the previous reading, since the time being added passed at that level. With 40 of
    // 100 HP the limit is 50, so the step counts as low; at exactly 50 it does not.
    const bool low = lastHP > 0.0f && lastHP < RunSummary::Health::LOW_HEALTH_SHARE * lastMaxHP;
    if (low) {
        health.lowSeconds += static_cast<float>(now - lastFrameTime);
    }
    // A raised maximum lifts the HP with it; that is not healing either.
    if (lastHP > 0.0f && bar->MaxHP() == lastMaxHP && bar->HP() > lastHP) {
        health.healed += bar->HP() - lastHP;
        if (low) {
            health.healedWhenLow += bar->HP() - lastHP;
        }
    }
    lastHP = bar->HP();
    lastMaxHP = bar->MaxHP();
    lastFrameTime = now;
    WatchFood();
}

void RunSummaryBehavior::Update()
{
    if (!ended && !HasFallen()) {
        WatchFood();
    }
}

void RunSummaryBehavior::WatchFood()
{
    // Food lies on the field until the player comes near enough to pull it in.
    // Looked at twice a frame: a meal put down between frames can be pulled in
    // before the late step comes here.
    const Drops::DropManager* drops = StageController::DropManager();
    if (drops == nullptr) {
        return;
    }
    // Addresses serve only as identities to compare and are never dereferenced, as a drop may be
    // gone by the next look.
    std::vector<const void*> lying;
    for (const auto& drop : drops->Drops()) {
        if (drop && drop->Type() == Drops::DropType::Food) {
            lying.push_back(drop.Get());
        }
    }
    // If A and B lay there last time and B and C do now, C counts as dropped and A, having left
    // the field, as eaten.
    for (const void* food : lying) {
        if (std::find(foodLying.begin(), foodLying.end(), food) == foodLying.end()) {
            ++health.foodDropped;
        }
    }
    // Called from WatchHealth, this uses the HP just stored; called from Update, it uses the
    // reading of the last late step.
    const bool low = lastHP > 0.0f && lastHP < RunSummary::Health::LOW_HEALTH_SHARE * lastMaxHP;
    for (const void* food : foodLying) {
        if (std::find(lying.begin(), lying.end(), food) == lying.end()) {
            ++health.foodEaten;
            if (low) {
                ++health.foodEatenWhenLow;
            }
        }
    }
    foodLying = std::move(lying);
}

void RunSummaryBehavior::End(const std::string& outcome)
{
    // A living character gets a last refresh, which adds the time since the previous late step;
    // after a fall `last` stays untouched.
    if (!HasFallen()) {
        Refresh();
    }
    // Set after the refresh, because a capture resets the outcome to its default.
    last.outcome = outcome;
    ended = true;
    last.Write(file);
}

void RunSummaryBehavior::OnDestroy()
{
    if (auto* director = StageController::Director(); director && stoppedToken) {
        director->stopped.Unsubscribe(stoppedToken);
    }
    // Start sets both player tokens together, so diedToken vouches for revivedToken too.
    if (Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player(); player && diedToken) {
        player->RemoveOnPlayerDied(diedToken);
        player->onPlayerRevived.Unsubscribe(revivedToken);
    }
    // Reached without an end being told, which includes a scene closed between the fall and the
    // death event. The snapshot is written as it stands, with no new capture.
    if (!ended) {
        last.outcome = "left";
        ended = true;
        last.Write(file);
    }
}

} // namespace Fernhollow
