#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/input/Key.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine::Input {
class ScriptedInputBackend;
}
namespace Fernhollow::Abilities {
class AbilityData;
class AbilityManager;
} // namespace Fernhollow::Abilities

namespace Fernhollow::Gameplay {

// Plays a run with no one at the keys, as a fair player would: it keeps away
// from the crowd and the field's walls, steps out of the path of enemy
// projectiles it can see, goes for gems, coins and food when no
// enemy stands near them (food first when hurt), stays inside a boss fence,
// and picks level-up cards by a plain rule (new attacks early, evolutions
// and their partners, then levels). A bought revive is taken. It drives the game only through a
// scripted gamepad and keyboard, the same input path a player uses.
class AutoplayBot : public Engine::Core::Component {
public:
    struct Summary {
        int stage = 0;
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

    // How far enemies are felt, and how far pickups are looked for.
    float dangerRadius = 6.0f;
    float pickupRadius = 10.0f;
    // Distance ahead at which each candidate direction is judged.
    float lookAhead = 1.6f;
    // A pickup with an enemy this close is not worth the walk.
    float pickupSafety = 1.2f;
    // How far enemy projectiles are seen, and how far ahead their paths are judged.
    float projectileSight = 7.0f;
    float projectileHorizon = 1.2f;

    // The card a fair player takes out of those offered: an evolution, a new
    // attack while few are held, a partner a held attack's evolution still
    // lacks, a level of a held attack, then anything else. Index into `offered`.
    static int ChooseCard(const std::vector<Abilities::AbilityData*>& offered,
                          const Abilities::AbilityManager& abilities, float healthShare);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Core::Vector2 Steer();
    void HandleOpenWindow();
    void Tap(Engine::Input::Key key);
    void EndRun(const std::string& outcome);
    void OnDied();

    static inline Engine::Input::ScriptedInputBackend* scriptedBackend = nullptr;
    int gamepad = -1;
    Engine::Core::Vector2 lastDirection{1.0f, 0.0f};
    double nextKey = 0.0;
    bool keyHeld = false;
    Engine::Input::Key heldKey = Engine::Input::Key::Enter;
    bool ended = false;
    // The run as it stood on the last frame the character was alive.
    Summary standing;
    // Once revived the next death ends the run; until the revive comes, when it was asked for.
    bool revived = false;
    double reviveAsked = -1.0;
    Engine::Core::EventToken diedToken = 0;
    Engine::Core::EventToken revivedToken = 0;
    Engine::Core::EventToken stoppedToken = 0;
};

} // namespace Fernhollow::Gameplay
