#pragma once

#include "engine/core/Component.h"
#include "game/ads/IAdsManager.h"
#include "game/localization/Strings.h"

#include <memory>
#include <string>

namespace Engine::Platform {
class AdsRewardedAd;
class AdsRewardedAdListener;
} // namespace Engine::Platform

namespace Fernhollow::Ads {

// Rewarded videos from the platform's advertising SDK, shown only when the
// player asks (the ad-for-gold button). One per process: the first manager
// registers with the game controller and survives scene loads; a later copy
// removes itself. On the desktop the SDK is a simulation that sends nothing
// anywhere; its video's words follow the game's language.
//
// Results are reported as IAdsManager says. A failed background preload
// reports to nobody.
class AdsManager : public Engine::Core::Component, public IAdsManager {
public:
    AdsManager();
    // Freed without its OnDestroy (alive when the process ends), it still
    // leaves the registry: nothing may reach it there afterwards.
    ~AdsManager() override;

    // Deployment settings of the advertising service.
    std::string m_AppID;
    std::string m_InterstitialID;
    std::string m_BannerID;
    std::string m_RewardID;

    // keyEvent and required are carried for the callers' sake and change nothing.
    void ShowAds(ResultCallback callback, const std::string& keyEvent, EnumDefine::ADSTYPE adType,
                 bool required) override;
    void Init() override;
    void LoadRewardedAd();
    void ShowRewardedAd(ResultCallback OnClose);
    bool IsLoaded(EnumDefine::ADSTYPE type) const override;
    bool IsShowing() const override { return _showing; }

    // Interstitials and banners: present for the SDK's sake, never shown.
    void InitAdUnit();
    void LoadInterstitialAd();
    void ShowInterstitialAd();
    void InitBanner();
    void LoadBanner() {}
    void ShowBannerAd() {}
    void HideBannerAd() {}
    void OnBannerLoaded();
    void OnBannerError(const std::string& message);
    void OnBannerClicked() {}
    void OnBannerShown() {}
    void OnBannerHidden() {}
    void OnShowInter();

    // The SDK's notifications about the rewarded ad (main thread).
    void OnAdLoaded(const std::string& placementId);
    void OnAdExposure();
    void OnAdClicked();
    void OnRewarded(const std::string& transactionId);
    void OnAdClosed();
    void OnAdLoadFailed(int code, const std::string& message);
    void OnAdPlayFailed(const std::string& error);
    void OnVideoComplete();

    float TimeCount() const { return _timeCount; }
    // Times Init has run on this manager.
    int InitCount() const { return initCount; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Hands the SDK the skip label and hint in the language shown now.
    void TranslateVideo();
    void Report(int result);
    void EndRequest();

    // A second manager, removing itself: it starts and registers nothing.
    bool duplicate = false;
    Localization::LanguageListener language;

    ResultCallback _rewardAds;
    bool _showing = false;
    // A rewarded request is open from ShowAds until its video closes or
    // fails. A loaded notification shows a video only for an open request
    // that has not been rewarded yet, so a closed or skipped video never
    // reopens by itself, and each request hears one close or failure.
    bool rewardPending = false;
    float _timeCount = 0.0f;
    std::shared_ptr<Engine::Platform::AdsRewardedAd> rewardedAd;
    std::shared_ptr<Engine::Platform::AdsRewardedAdListener> listener;
    std::string _adInterstitialId;
    std::string _adBannerId;
    bool _InterstitialLoaded = false;
    bool _adBannerLoaded = false;
    bool _RewardLoaded = false;
    int initCount = 0;
};

} // namespace Fernhollow::Ads
