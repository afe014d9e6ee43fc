#pragma once

#include "engine/platform/AdsSdk.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine::Platform {

// The desktop stand-in for the advertising SDK. Loads finish after a short
// real-time delay; a show puts a "video" on screen that counts down on real
// time (it keeps running while the game is paused) and then reports the
// reward, the close and the completion. Failures can be forced for tests.
//
// Attached to the frame loop, the video takes the input while it shows, as a
// real SDK's video screen does: the game's actions and UI hear nothing. Its
// skip button closes it early (no reward): a click or tap on the button, or
// Escape, Enter, Space or Backspace, or the gamepad's south, east or start
// button. The input is handed back once every key, button and finger that
// was down has been let go, so the press that skipped reaches nothing behind.
//
// Notifications are queued and delivered from Tick, on the main thread, in
// the order they happened, never from inside Load or Show.
class AdsSimulation : public AdsSdk {
public:
    enum class Failure { None, Load, Play };

    struct Settings {
        float loadSeconds = 1.0f;
        float videoSeconds = 5.0f;
        Failure failure = Failure::None;
        int loadFailureCode = 3;
        std::string loadFailureMessage = "No ad to show (simulated)";
        std::string playFailureMessage = "The video could not be played (simulated)";
        // Shown to the player on the video; "{0}" is the seconds still to watch.
        std::string skipLabel = "跳过广告";
        std::string rewardHint = "再看 {0} 秒可获得奖励，跳过则没有";
    };

    AdsSimulation();
    explicit AdsSimulation(Settings settings);
    ~AdsSimulation() override;
    AdsSimulation(const AdsSimulation&) = delete;
    AdsSimulation& operator=(const AdsSimulation&) = delete;

    // FERNHOLLOW_ADS_FAIL=load or =play forces that failure in a normal run.
    static Settings SettingsFromEnvironment();
    void SetSettings(Settings settings);
    const Settings& CurrentSettings() const;

    void SetDebug(bool on) override;
    bool Debug() const override;
    void SetAdultUser(bool adult) override;
    bool AdultUser() const override;
    void SetPersonalizedAds(bool on) override;
    bool PersonalizedAds() const override;
    bool Start(void* applicationContext, const std::string& appId) override;
    bool IsStarted() const override;
    const std::string& AppId() const override;
    int StartCount() const;
    std::shared_ptr<AdsRewardedAd> CreateRewardedAd(const std::string& placementId,
                                                    std::shared_ptr<AdsRewardedAdListener> listener) override;
    // Changes the two labels only; the rest of the settings stay as they are.
    void SetVideoTexts(const std::string& skipLabel, const std::string& rewardHint) override;

    // Advances loads and the video by real seconds, then delivers what happened.
    void Tick(float realDelta);
    // Ticks on real time at the start of every frame, reads the player's
    // input on the video after the frame's updates, and draws it while shown.
    void AttachToFrameLoop();
    void DetachFromFrameLoop();

    // The video on screen, for whoever draws it.
    bool IsShowing() const;
    float SecondsLeft() const;
    float VideoSeconds() const;
    const std::string& ShowingPlacement() const;
    // The player's buttons on the video: close early (no reward) and open the ad.
    void Skip();
    void Click();
    // The pointer is over the skip button.
    bool IsSkipHovered() const;
    // The video holds the input system's input (see above).
    bool HoldsInput() const;
    // Reads the active input system's devices against the video on a screen
    // of this size (what the frame loop does after the frame's updates).
    void HandleInput(int screenWidth, int screenHeight);

    struct State;

private:
    std::shared_ptr<State> state;
    std::uint64_t tickHook = 0;
    std::uint64_t drawHook = 0;
    std::uint64_t inputHook = 0;
};

} // namespace Engine::Platform
