#pragma once

#include "game/ads/EnumDefine.h"

#include <functional>
#include <string>

namespace Fernhollow::Ads {

// Advertising as the game's screens ask for it; reached through the game
// controller. A request's callback hears 1 when the reward is earned and 0
// when the video closes or fails: a video watched to the end reports 1 then
// 0. Callers pay on 1 and treat any report as the end of the request.
class IAdsManager {
public:
    using ResultCallback = std::function<void(int)>;

    virtual ~IAdsManager() = default;

    // keyEvent and required are carried for the callers' sake.
    virtual void ShowAds(ResultCallback callback, const std::string& keyEvent, EnumDefine::ADSTYPE adType,
                         bool required) = 0;
    // Starts (or starts again) the advertising SDK.
    virtual void Init() = 0;
    virtual bool IsLoaded(EnumDefine::ADSTYPE type) const = 0;
    // A request is in progress.
    virtual bool IsShowing() const = 0;
};

} // namespace Fernhollow::Ads
