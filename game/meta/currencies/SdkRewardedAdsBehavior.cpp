#include "game/meta/currencies/SdkRewardedAdsBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AdsRewardedAd.h"
#include "engine/platform/AdsRewardedAdListener.h"
#include "engine/platform/AdsSdk.h"
#include "game/meta/currencies/RewardedAds.h"

namespace Fernhollow::Currencies {

using Engine::Core::Log;

namespace {

// Forwards the SDK's notifications to the component while it lives.
class Listener : public Engine::Platform::AdsRewardedAdListener {
public:
    explicit Listener(Engine::Core::Ref<SdkRewardedAdsBehavior> owner_) : owner(std::move(owner_)) {}

    void OnRewardedAdLoaded(const std::string&) override
    {
        if (auto* o = owner.Get()) {
            o->OnLoaded();
        }
    }
    void OnRewardedAdRewarded(const std::string&) override
    {
        if (auto* o = owner.Get()) {
            o->OnRewarded();
        }
    }
    void OnRewardedAdClosed() override
    {
        if (auto* o = owner.Get()) {
            o->OnClosed();
        }
    }
    void OnRewardedAdLoadFailed(int code, const std::string& message) override
    {
        Log::Warning("Rewarded ad failed to load (" + std::to_string(code) + "): " + message);
        if (auto* o = owner.Get()) {
            o->OnFailed();
        }
    }
    void OnRewardedAdPlayFailed(const std::string& error) override
    {
        Log::Warning("Rewarded ad failed to play: " + error);
        if (auto* o = owner.Get()) {
            o->OnFailed();
        }
    }

private:
    Engine::Core::Ref<SdkRewardedAdsBehavior> owner;
};

} // namespace

void SdkRewardedAdsBehavior::Awake()
{
    if (RewardedAds::Service()) {
        // An ads manager is already there; it does the job.
        Engine::Core::Destroy(this);
        return;
    }
    RewardedAds::Register(this);
    Engine::Core::SceneManager::DontDestroyOnLoad(GetGameObject());

    Engine::Platform::AdsSdk& sdk = Engine::Platform::AdsSdk::SharedInstance();
    if (!sdk.IsStarted()) {
        sdk.Start(nullptr, APPLICATION_ID);
    }
    listener = std::make_shared<Listener>(SelfRef<SdkRewardedAdsBehavior>());
    rewardedAd = sdk.CreateRewardedAd(REWARD_PLACEMENT_ID, listener);
    // Preloaded, so the first request shows at once.
    rewardedAd->Load();
}

void SdkRewardedAdsBehavior::OnDestroy()
{
    RewardedAds::Unregister(this);
    rewardedAd.reset();
    listener.reset();
    callback = {};
}

void SdkRewardedAdsBehavior::ShowRewardedAd(ResultCallback onResult)
{
    callback = std::move(onResult);
    showing = true;
    if (!rewardedAd) {
        Report(0);
        showing = false;
        return;
    }
    if (rewardedAd->IsReady()) {
        rewardedAd->Show();
    } else {
        // Shown as soon as it has loaded.
        rewardedAd->Load();
    }
}

void SdkRewardedAdsBehavior::OnLoaded()
{
    if (showing && rewardedAd && rewardedAd->IsReady()) {
        rewardedAd->Show();
    }
}

void SdkRewardedAdsBehavior::OnRewarded()
{
    if (showing) {
        showing = false;
        Report(1);
    }
}

void SdkRewardedAdsBehavior::OnClosed()
{
    // Closed before the reward: the request ends with nothing. Either way the request is over,
    // so the preload below only prepares the next one and never opens by itself.
    if (showing) {
        showing = false;
        Report(0);
    }
    // A shown ad is spent; the next one loads in the background.
    if (rewardedAd) {
        rewardedAd->Load();
    }
}

void SdkRewardedAdsBehavior::OnFailed()
{
    // A background preload that fails concerns nobody yet.
    if (showing) {
        showing = false;
        Report(0);
    }
}

void SdkRewardedAdsBehavior::Report(int result)
{
    if (callback) {
        // Copy: the callback may start the next request.
        const ResultCallback report = callback;
        report(result);
    }
}

} // namespace Fernhollow::Currencies
