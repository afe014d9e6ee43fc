#pragma once

#include <functional>

namespace Fernhollow::Currencies {

// The rewarded-video service as the ad-for-gold button sees it. The ads
// manager implements it and registers itself in RewardedAds when created.
class IRewardedAds {
public:
    // 1: the player earned the reward; anything else: no reward. A request may
    // report more than once (a watched video reports 1, then 0 as it closes);
    // every report ends the request for the caller's loading view.
    using ResultCallback = std::function<void(int result)>;

    virtual ~IRewardedAds() = default;

    virtual void ShowRewardedAd(ResultCallback onResult) = 0;
};

} // namespace Fernhollow::Currencies
