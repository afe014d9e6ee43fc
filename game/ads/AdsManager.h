#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/EnumDefine.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine::Platform {
class AdsRewardedAd;
class AdsRewardedAdListener;
} // namespace Engine::Platform

namespace Fernhollow::Ads {

// Rewarded videos from the platform's advertising SDK, shown only when the
// player asks (the ad-for-gold button). One per process: the first manager is
// the instance and survives scene loads. On the desktop the SDK is a
// simulation that sends nothing anywhere.
//
// A request's callback hears 1 when the reward is earned and 0 when the video
// closes or fails; a video watched to the end therefore reports 1 then 0.
// Callers pay on 1 and treat any report as the end of the request. A failed
// background preload reports to nobody.
class AdsManager : public Engine::Core::Component {
public:
    using ResultCallback = std::function<void(int)>;

    AdsManager();

    static AdsManager* Instance() { return _instance.Get(); }

    // Deployment settings of the advertising service.
    std::string m_AppID;
    std::string m_InterstitialID;
    std::string m_BannerID;
    std::string m_RewardID;

    // keyEvent and required are carried for the callers' sake and change nothing.
    void ShowAds(ResultCallback callback, const std::string& keyEvent, EnumDefine::ADSTYPE adType, bool required);
    void Init();
    void LoadRewardedAd();
    void ShowRewardedAd(ResultCallback OnClose);
    bool IsLoaded(EnumDefine::ADSTYPE type) const;
    bool IsShowing() const { return _showing; }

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

    static void ResetStatics() { _instance.Reset(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Report(int result);
    void EndRequest();

    static inline Engine::Core::Ref<AdsManager> _instance;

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
