#include "game/gameplay/autoplay/AutoplayBot.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/input/Key.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/time/Clock.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/bossfight/BossfightManager.h"
#include "game/run/GameController.h"
#include "game/run/StageController.h"
#include "game/gameplay/drops/DropBehavior.h"
#include "game/gameplay/drops/DropManager.h"
#include "game/gameplay/drops/ExperienceManager.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/save/CurrencySave.h"
#include "game/save/StageSave.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace Fernhollow::Gameplay {

using Engine::Core::Vector2;
using Engine::Time::Clock;

namespace {
constexpr double CONFIRM_INTERVAL_SECONDS = 0.4;
}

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
    }
    if (CurrencySave* gold = GameController::TempGold()) {
        summary.gold = gold->Amount();
    }
    if (const Bossfight::BossfightManager* bossfights = StageController::BossfightManager()) {
        for (const Bossfight::BossfightManager::FightRecord& fight : bossfights->Fights()) {
            summary.bosses.push_back(
                {static_cast<std::int32_t>(fight.type), std::string(Bossfight::BossTypeName(fight.type)), fight.defeated});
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
                self->EndRun("failed");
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

void AutoplayBot::OnDestroy()
{
    if (auto* director = StageController::Director(); director && stoppedToken) {
        director->stopped.Unsubscribe(stoppedToken);
    }
    if (PlayerBehavior* player = PlayerBehavior::Player(); player && diedToken) {
        player->RemoveOnPlayerDied(diedToken);
    }
    if (scriptedBackend && gamepad >= 0) {
        scriptedBackend->UnplugGamepad(gamepad);
    }
}

Vector2 AutoplayBot::Steer()
{
    const Vector2 position = PlayerBehavior::CenterPosition();
    Vector2 away{};
    if (auto* spawner = StageController::EnemiesSpawner()) {
        static std::vector<Enemy::EnemyBehavior*> nearby;
        nearby.clear();
        spawner->GetEnemiesInRadius(position, dangerRadius, nearby);
        for (Enemy::EnemyBehavior* enemy : nearby) {
            const Vector2 offset = position - enemy->Center();
            const float distance = std::max(offset.Magnitude(), 0.25f);
            away += offset.Normalized() * (1.0f / distance);
        }
    }
    if (away.SqrMagnitude() > 0.04f) {
        return away.Normalized();
    }
    // Nothing close: walk to the nearest pickup, or wander in wide curves.
    Vector2 toPickup{};
    float best = pickupRadius * pickupRadius;
    if (auto* drops = StageController::DropManager()) {
        for (const auto& drop : drops->Drops()) {
            if (!drop) {
                continue;
            }
            const Vector2 offset = Vector2(drop->GetTransform()->Position()) - position;
            if (offset.SqrMagnitude() < best) {
                best = offset.SqrMagnitude();
                toPickup = offset;
            }
        }
    }
    if (toPickup.SqrMagnitude() > 0.01f) {
        return toPickup.Normalized();
    }
    wanderAngle += Clock::DeltaTime() * 0.6f;
    return {std::cos(wanderAngle), std::sin(wanderAngle)};
}

void AutoplayBot::ConfirmOpenWindow()
{
    // Card windows stop time; the selected card is confirmed like a player would.
    const double now = Clock::UnscaledNow();
    if (keyDown) {
        scriptedBackend->ReleaseKey(Engine::Input::Key::Enter);
        keyDown = false;
        return;
    }
    if (Clock::TimeScale() == 0.0f && now >= nextConfirm && !ended) {
        scriptedBackend->PressKey(Engine::Input::Key::Enter);
        keyDown = true;
        nextConfirm = now + CONFIRM_INTERVAL_SECONDS;
    }
}

void AutoplayBot::Update()
{
    if (!scriptedBackend || gamepad < 0) {
        return;
    }
    ConfirmOpenWindow();
    const Vector2 stick = ended ? Vector2{} : Steer();
    scriptedBackend->MoveStick(gamepad, Engine::Input::Gamepad::Stick::Left, stick);
}

void AutoplayBot::EndRun(const std::string& outcome)
{
    if (ended) {
        return;
    }
    ended = true;
    Summary summary = CurrentSummary();
    summary.outcome = outcome;
    if (onRunEnded) {
        onRunEnded(summary);
    }
}

} // namespace Fernhollow::Gameplay
