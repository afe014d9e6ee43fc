#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"

#include <functional>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Input {
class ScriptedInputBackend;
}

namespace Fernhollow::Gameplay {

// Plays a run with no one at the keys: it steers a scripted gamepad away from
// the crowd and towards pickups, and confirms whatever card window opens, so
// the whole game is driven through the same input path a player uses.
class AutoplayBot : public Engine::Core::Component {
public:
    struct Summary {
        float timeSurvived = 0.0f;
        int level = 0;
        int kills = 0;
        int gold = 0;
        std::string outcome = "running";
        // Every boss fight started in the run, in order.
        struct BossFight {
            std::int32_t type = 0;
            std::string name;
            bool defeated = false;
        };
        std::vector<BossFight> bosses;
        std::string Line() const;
    };

    // The scripted devices the bot presses; set once by the application.
    static void SetBackend(Engine::Input::ScriptedInputBackend* backend) { scriptedBackend = backend; }
    // Called once when the run ends (complete or failed).
    static inline std::function<void(const Summary&)> onRunEnded;

    Summary CurrentSummary() const;

    // How strongly nearby enemies push and pickups pull.
    float dangerRadius = 3.5f;
    float pickupRadius = 9.0f;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Core::Vector2 Steer();
    void ConfirmOpenWindow();
    void EndRun(const std::string& outcome);

    static inline Engine::Input::ScriptedInputBackend* scriptedBackend = nullptr;
    int gamepad = -1;
    float wanderAngle = 0.0f;
    double nextConfirm = 0.0;
    bool ended = false;
    bool keyDown = false;
    Engine::Core::EventToken diedToken = 0;
    Engine::Core::EventToken stoppedToken = 0;
};

} // namespace Fernhollow::Gameplay
