#pragma once

#include <string>

namespace Engine::Platform {

// One rewarded-video placement. Load, wait for the loaded notification, show.
// A shown ad is spent: load again before the next show.
class AdsRewardedAd {
public:
    virtual ~AdsRewardedAd() = default;

    virtual const std::string& PlacementId() const = 0;
    virtual void Load() = 0;
    virtual bool IsReady() const = 0;
    virtual void Show() = 0;
};

} // namespace Engine::Platform
