#pragma once

#include <memory>
#include <string>

namespace Engine::Platform {

class AdsRewardedAd;
class AdsRewardedAdListener;

// The advertising SDK as the game sees it: one shared instance, a few flags,
// start with an application id, and rewarded-ad objects per placement. On the
// desktop the shared instance is a simulation (AdsSimulation).
class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    // Created on first use.
    static AdsSdk& SharedInstance();
    // Replaces the shared instance (tests, other platforms); empty makes a fresh
    // simulation on next use.
    static void SetSharedInstance(std::shared_ptr<AdsSdk> sdk);

    virtual void SetDebug(bool on) = 0;
    virtual bool Debug() const = 0;
    virtual void SetAdultUser(bool adult) = 0;
    virtual bool AdultUser() const = 0;
    virtual void SetPersonalizedAds(bool on) = 0;
    virtual bool PersonalizedAds() const = 0;

    // `applicationContext` is the Android application context (none on desktop).
    // Starting again is allowed and keeps the flags.
    virtual bool Start(void* applicationContext, const std::string& appId) = 0;
    virtual bool IsStarted() const = 0;
    virtual const std::string& AppId() const = 0;

    virtual std::shared_ptr<AdsRewardedAd> CreateRewardedAd(const std::string& placementId,
                                                            std::shared_ptr<AdsRewardedAdListener> listener) = 0;

    // The words of the SDK's own video screen, in the game's language: its skip
    // button and the hint ("{0}" is the seconds still to watch). An SDK that
    // brings its own screen and words ignores them. A video on screen shows
    // them from its next frame.
    virtual void SetVideoTexts(const std::string& skipLabel, const std::string& rewardHint)
    {
        (void)skipLabel;
        (void)rewardHint;
    }
};

} // namespace Engine::Platform
