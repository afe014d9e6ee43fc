#include "game/run/RunSummary.h"

#include "engine/core/Log.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/abilities/AbilityManager.h"
#include "game/abilities/AbilityTypes.h"
#include "game/bossfight/BossfightManager.h"
#include "game/gameplay/drops/ExperienceManager.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"
#include "game/run/StageController.h"
#include "game/save/CurrencySave.h"
#include "game/save/StageSave.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Fernhollow {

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
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Ability& ability : abilities) {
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
    const nlohmann::ordered_json object = {{"stage", stage},    {"time", time},    {"level", level},
                                           {"kills", kills},    {"gold", gold},    {"outcome", outcome},
                                           {"abilities", list}, {"bosses", fights}};
    return object.dump(2);
}

bool RunSummary::Write(const std::filesystem::path& file) const
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << ToJson() << "\n";
    out.close();
    if (!out) {
        Engine::Core::Log::Error("Cannot write the run summary to " + file.string());
        return false;
    }
    return true;
}

void RunSummaryBehavior::Start()
{
    last = RunSummary::Capture();
    auto self = SelfRef<RunSummaryBehavior>();
    if (Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player()) {
        diedToken = player->AddOnPlayerDied([self] {
            if (self) {
                self->End("failed");
            }
        });
        revivedToken = player->onPlayerRevived.Subscribe([self] {
            if (self) {
                self->ended = false;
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
    if (!ended) {
        last = RunSummary::Capture();
    }
}

void RunSummaryBehavior::End(const std::string& outcome)
{
    last = RunSummary::Capture();
    last.outcome = outcome;
    ended = true;
    last.Write(file);
}

void RunSummaryBehavior::OnDestroy()
{
    if (auto* director = StageController::Director(); director && stoppedToken) {
        director->stopped.Unsubscribe(stoppedToken);
    }
    if (Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player(); player && diedToken) {
        player->RemoveOnPlayerDied(diedToken);
        player->onPlayerRevived.Unsubscribe(revivedToken);
    }
    if (!ended) {
        last.outcome = "left";
        ended = true;
        last.Write(file);
    }
}

} // namespace Fernhollow
