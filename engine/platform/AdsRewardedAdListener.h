#pragma once

#include <string>

namespace Engine::Platform {

// What the advertising SDK tells about one rewarded ad. Calls arrive on the
// main thread, never from inside a call the game made into the SDK.
class AdsRewardedAdListener {
public:
    virtual ~AdsRewardedAdListener() = default;

    virtual void OnRewardedAdLoaded(const std::string& /*placementId*/) {}
    // The video is on screen (exposure).
    virtual void OnRewardedAdExposure() {}
    virtual void OnRewardedAdClicked() {}
    // The player watched enough to earn the reward.
    virtual void OnRewardedAdRewarded(const std::string& /*transactionId*/) {}
    virtual void OnRewardedAdClosed() {}
    virtual void OnRewardedAdLoadFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnRewardedAdPlayFailed(const std::string& /*error*/) {}
    virtual void OnRewardedAdVideoComplete() {}
};

} // namespace Engine::Platform
