#pragma once

#include <functional>

namespace Fernhollow::UI {

// The calls the in-game screens make into services that live elsewhere:
// the run's flow (stage controller and game controller), the timeline's clock
// and the upgrades service. Each is one function here, so wiring a service in
// touches only this file; a hook set by the scene builder or a test replaces
// the default.
class GameUIServices {
public:
    // Whether the player owns the Revive upgrade (the upgrades service's
    // IsUpgradeAcquired(Revive)). Until that service lands the default reads
    // the "Upgrades Save" record: any bought level of Revive counts.
    static bool IsReviveUpgradeOwned();
    static void SetReviveUpgradeHook(std::function<bool()> hook) { reviveUpgrade = std::move(hook); }

    // StageController::ReturnToMainMenu (banks the run's gold, leaves the scene).
    static void ReturnToMainMenu();
    // GameController::LoadMainMenu (the stage-complete screen's way out).
    static void LoadMainMenu();
    // StageController::ResurrectPlayer.
    static void ResurrectPlayer();
    // The stage timeline's time in seconds (StageController::Director); 0 without a director.
    static double TimelineTime();

    static void SetReturnToMainMenuHook(std::function<void()> hook) { returnToMainMenu = std::move(hook); }
    static void SetLoadMainMenuHook(std::function<void()> hook) { loadMainMenu = std::move(hook); }
    static void SetResurrectPlayerHook(std::function<void()> hook) { resurrectPlayer = std::move(hook); }
    static void SetTimelineTimeHook(std::function<double()> hook) { timelineTime = std::move(hook); }

    // Drops every hook.
    static void Reset();

private:
    static inline std::function<bool()> reviveUpgrade;
    static inline std::function<void()> returnToMainMenu;
    static inline std::function<void()> loadMainMenu;
    static inline std::function<void()> resurrectPlayer;
    static inline std::function<double()> timelineTime;
};

} // namespace Fernhollow::UI
