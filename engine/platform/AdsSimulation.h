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

    // Advances loads and the video by real seconds, then delivers what happened.
    void Tick(float realDelta);
    // Ticks on real time at the start of every frame; draws the video while shown.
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

    struct State;

private:
    std::shared_ptr<State> state;
    std::uint64_t tickHook = 0;
    std::uint64_t drawHook = 0;
};

} // namespace Engine::Platform
