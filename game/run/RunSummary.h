#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/abilities/AbilityType.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Fernhollow {

// What a run came to: where it was played, how long and how far it went,
// what it earned, what each held ability did and how its boss fights went.
struct RunSummary {
    struct Ability {
        Abilities::AbilityType type{};
        std::string name;
        int level = 0;
        double damage = 0.0;
        int kills = 0;
    };

    // A boss fight started in the run, in order.
    struct Boss {
        int type = 0;
        std::string name;
        bool defeated = false;
    };

    // How healing reached the character, and how much of it came while it
    // was losing (below LOW_HEALTH_SHARE of its maximum).
    struct Health {
        static constexpr float LOW_HEALTH_SHARE = 0.5f;
        float lowSeconds = 0.0f;
        float healed = 0.0f;
        float healedWhenLow = 0.0f;
        int foodDropped = 0;
        int foodEaten = 0;
        int foodEatenWhenLow = 0;
    };

    int stage = 0;
    // Seconds of the stage's timeline survived; it stands still through boss fights.
    float time = 0.0f;
    // Seconds of game time played, boss fights included.
    float played = 0.0f;
    // As the screen shows it, counting from 1.
    int level = 0;
    int kills = 0;
    int gold = 0;
    // Times the character got up again after falling.
    int revives = 0;
    // "completed", "failed" or "left".
    std::string outcome = "left";
    std::vector<Ability> abilities;
    std::vector<Boss> bosses;
    Health health;

    // The live run as the stage controller's services see it.
    static RunSummary Capture();
    // One JSON object.
    std::string ToJson() const;
    // Writes ToJson to the file; false (logged) when it cannot.
    bool Write(const std::filesystem::path& file) const;
};

// Writes the run's summary to a file when the run ends: the timeline
// completes, the character dies, or the scene goes away (left through the
// menu or the process quitting) before either. A death is written as the run
// stood when the character fell, not as the half second of the death
// animation left it (a boss an ability finishes off then was not beaten). A
// revive after a death puts the run back on, and its end is written again
// when it comes.
class RunSummaryBehavior : public Engine::Core::Component {
public:
    std::filesystem::path file;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void End(const std::string& outcome);
    void Refresh();
    // Healing and food since the last look.
    void WatchHealth();
    void WatchFood();

    // Kept fresh every frame the character lives: the services may be gone
    // before this is destroyed.
    RunSummary last;
    RunSummary::Health health;
    double startTime = 0.0;
    double lastFrameTime = 0.0;
    float lastHP = -1.0f;
    float lastMaxHP = -1.0f;
    int revives = 0;
    std::vector<const void*> foodLying;
    bool ended = false;
    Engine::Core::EventToken diedToken = 0;
    Engine::Core::EventToken revivedToken = 0;
    Engine::Core::EventToken stoppedToken = 0;
};

} // namespace Fernhollow
