#pragma once

#include "engine/core/Component.h"
#include "game/meta/currencies/IRewardedAds.h"

#include <memory>
#include <string>

namespace Engine::Platform {
class AdsRewardedAd;
class AdsRewardedAdListener;
} // namespace Engine::Platform

namespace Fernhollow::Currencies {

// Rewarded videos straight from the platform's advertising SDK (on the
// desktop its simulation, which shows a countdown "video" and then grants the
// reward). It takes the RewardedAds slot only while no other service holds
// it, and gives it up when another service replaces it or when destroyed. It
// survives scene loads.
class SdkRewardedAdsBehavior : public Engine::Core::Component, public IRewardedAds {
public:
    // Deployment settings of the simulated service.
    static constexpr const char* APPLICATION_ID = "fernhollow-desktop";
    static constexpr const char* REWARD_PLACEMENT_ID = "fernhollow-reward-gold";

    void ShowRewardedAd(ResultCallback onResult) override;

    bool IsShowing() const { return showing; }

    // Listener notifications (the SDK calls them on the main thread).
    void OnLoaded();
    void OnRewarded();
    void OnClosed();
    void OnFailed();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Report(int result);

    std::shared_ptr<Engine::Platform::AdsRewardedAd> rewardedAd;
    std::shared_ptr<Engine::Platform::AdsRewardedAdListener> listener;
    ResultCallback callback;
    bool showing = false;
};

} // namespace Fernhollow::Currencies
