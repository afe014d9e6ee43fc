#include "game/ads/AdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AdsRewardedAd.h"
#include "engine/platform/AdsRewardedAdListener.h"
#include "engine/platform/AdsSdk.h"
#include "engine/time/Clock.h"
#include "game/easing/EasingManager.h"
#include "game/run/GameController.h"

namespace Fernhollow::Ads {

using Engine::Core::Log;

namespace {

// Seconds of game time between the SDK's start and the first preload.
constexpr float PRELOAD_DELAY = 1.0f;
// An interstitial slot opens this often (seconds of game time).
constexpr float INTERSTITIAL_SLOT_SECONDS = 100.0f;

// Hands the SDK's notifications to the manager while it lives.
class Listener : public Engine::Platform::AdsRewardedAdListener {
public:
    explicit Listener(Engine::Core::Ref<AdsManager> owner_) : owner(std::move(owner_)) {}

    void OnRewardedAdLoaded(const std::string& placementId) override
    {
        if (auto* o = owner.Get()) {
            o->OnAdLoaded(placementId);
        }
    }
    void OnRewardedAdExposure() override
    {
        if (auto* o = owner.Get()) {
            o->OnAdExposure();
        }
    }
    void OnRewardedAdClicked() override
    {
        if (auto* o = owner.Get()) {
            o->OnAdClicked();
        }
    }
    void OnRewardedAdRewarded(const std::string& transactionId) override
    {
        if (auto* o = owner.Get()) {
            o->OnRewarded(transactionId);
        }
    }
    void OnRewardedAdClosed() override
    {
        if (auto* o = owner.Get()) {
            o->OnAdClosed();
        }
    }
    void OnRewardedAdLoadFailed(int code, const std::string& message) override
    {
        if (auto* o = owner.Get()) {
            o->OnAdLoadFailed(code, message);
        }
    }
    void OnRewardedAdPlayFailed(const std::string& error) override
    {
        if (auto* o = owner.Get()) {
            o->OnAdPlayFailed(error);
        }
    }
    void OnRewardedAdVideoComplete() override
    {
        if (auto* o = owner.Get()) {
            o->OnVideoComplete();
        }
    }

private:
    Engine::Core::Ref<AdsManager> owner;
};

} // namespace

AdsManager::AdsManager()
    : m_AppID("fernhollow-desktop"), m_InterstitialID("fernhollow-interstitial"), m_BannerID("fernhollow-banner"),
      m_RewardID("fernhollow-reward-gold")
{}

AdsManager::~AdsManager()
{
    if (GameController::AdsManager() == this) {
        GameController::RegisterAdsManager(nullptr);
    }
}

void AdsManager::Awake()
{
    if (GameController::AdsManager() != nullptr) {
        // The first manager does the job; a copy would start the SDK again.
        duplicate = true;
        Engine::Core::Destroy(this);
        return;
    }
    GameController::RegisterAdsManager(this);
    Engine::Core::SceneManager::DontDestroyOnLoad(GetGameObject());
    // A switch of language reaches a video already on screen.
    language.Listen([this] { TranslateVideo(); });
}

void AdsManager::Start()
{
    if (!duplicate) {
        Init();
    }
}

void AdsManager::Update() { _timeCount += Engine::Time::Clock::DeltaTime(); }

void AdsManager::OnDestroy()
{
    language.Stop();
    if (GameController::AdsManager() == this) {
        GameController::RegisterAdsManager(nullptr);
    }
    rewardedAd.reset();
    listener.reset();
    _rewardAds = {};
}

void AdsManager::Init()
{
    ++initCount;
    Log::Info("ads init..." + m_AppID);
    // The shared instance is made once per process.
    Engine::Platform::AdsSdk& sdk = Engine::Platform::AdsSdk::SharedInstance();
    sdk.SetDebug(true);
    sdk.SetAdultUser(true);
    sdk.SetPersonalizedAds(true);
    sdk.Start(nullptr, m_AppID);
    TranslateVideo();
    Log::Info("ads init2...");

    listener = std::make_shared<Listener>(SelfRef<AdsManager>());
    rewardedAd = sdk.CreateRewardedAd(m_RewardID, listener);
    _RewardLoaded = false;
    auto self = SelfRef<AdsManager>();
    Easing::EasingManager::DoAfter(PRELOAD_DELAY, [self] {
        if (AdsManager* manager = self.Get()) {
            manager->LoadRewardedAd();
        }
    });
}

void AdsManager::TranslateVideo()
{
    // Without a strings service the SDK keeps its own words rather than showing keys.
    if (GameController::Strings() == nullptr) {
        return;
    }
    Engine::Platform::AdsSdk::SharedInstance().SetVideoTexts(Localization::Text("ads.skip"),
                                                             Localization::Text("ads.rewardHint"));
}

void AdsManager::LoadRewardedAd()
{
    Log::Info("Loading Ad: " + m_RewardID);
    if (rewardedAd) {
        rewardedAd->Load();
    }
}

void AdsManager::ShowRewardedAd(ResultCallback OnClose) { _rewardAds = std::move(OnClose); }

bool AdsManager::IsLoaded(EnumDefine::ADSTYPE) const { return true; }

void AdsManager::ShowAds(ResultCallback callback, const std::string& keyEvent, EnumDefine::ADSTYPE adType,
                         bool required)
{
    (void)keyEvent;
    (void)required;
    _showing = true;
    if (adType != EnumDefine::ADSTYPE::Rewarded) {
        return;
    }
    _rewardAds = std::move(callback);
    rewardPending = true;
    const bool ready = rewardedAd && rewardedAd->IsReady();
    Log::Info(std::string("激励视频是否准备完毕===>") + (ready ? "True" : "False"));
    if (ready) {
        rewardedAd->Show();
    } else {
        // Shown as soon as the SDK says it has loaded.
        LoadRewardedAd();
    }
}

void AdsManager::OnAdLoaded(const std::string& placementId)
{
    Log::Info("Showing Ads 加载广告完成ID: " + placementId);
    if (placementId == m_RewardID) {
        _RewardLoaded = true;
    } else if (placementId == _adInterstitialId) {
        _InterstitialLoaded = true;
    }
    if (rewardedAd && rewardedAd->IsReady() && _showing && rewardPending) {
        rewardedAd->Show();
    }
}

void AdsManager::OnAdExposure() { Log::Info("Rewarded ad shown"); }

void AdsManager::OnAdClicked() { Log::Info("Rewarded ad clicked"); }

void AdsManager::OnRewarded(const std::string& transactionId)
{
    Log::Info("Rewarded ad reward earned: " + transactionId);
    _showing = false;
    if (rewardPending) {
        Report(1);
    }
}

void AdsManager::OnAdClosed()
{
    Log::Info("Rewarded ad closed");
    // Closed early or after the reward, the request is over: the next load
    // only prepares the next request and never opens a video by itself.
    _showing = false;
    if (rewardPending) {
        rewardPending = false;
        Report(0);
    }
    // A shown ad is spent; the next one loads in the background.
    LoadRewardedAd();
}

void AdsManager::OnAdLoadFailed(int code, const std::string& message)
{
    Log::Warning("Rewarded ad failed to load (" + std::to_string(code) + "): " + message);
    EndRequest();
}

void AdsManager::OnAdPlayFailed(const std::string& error)
{
    Log::Warning("Rewarded ad failed to play: " + error);
    EndRequest();
}

void AdsManager::OnVideoComplete()
{
    Log::Info("Rewarded ad video complete");
    _RewardLoaded = true;
}

void AdsManager::EndRequest()
{
    _showing = false;
    // A background preload that fails concerns nobody: only an open request hears of it.
    if (rewardPending) {
        rewardPending = false;
        Report(0);
    }
}

void AdsManager::Report(int result)
{
    if (_rewardAds) {
        // Copy: the callback may start the next request.
        const ResultCallback report = _rewardAds;
        report(result);
    }
}

void AdsManager::InitAdUnit()
{
    _adInterstitialId = m_InterstitialID;
    LoadInterstitialAd();
}

void AdsManager::LoadInterstitialAd()
{
    if (!_InterstitialLoaded) {
        Log::Info("Loading Ads 加载插屏广告ID: " + _adInterstitialId);
    }
}

void AdsManager::ShowInterstitialAd()
{
    if (_InterstitialLoaded) {
        Log::Info("Showing Ads 显示广告ID: " + _adInterstitialId);
    } else {
        LoadInterstitialAd();
    }
}

void AdsManager::InitBanner() { _adBannerId = m_BannerID; }

void AdsManager::OnBannerLoaded()
{
    _adBannerLoaded = true;
    Log::Info("Banner Ads 加载完成");
}

void AdsManager::OnBannerError(const std::string& message)
{
    _adBannerLoaded = false;
    Log::Info("Banner Ads 加载失败 Error: " + message);
}

void AdsManager::OnShowInter()
{
    if (_timeCount >= INTERSTITIAL_SLOT_SECONDS) {
        _timeCount = 0.0f;
    }
}

} // namespace Fernhollow::Ads
