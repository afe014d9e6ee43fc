#pragma once

namespace Fernhollow::Currencies {

class IRewardedAds;

// The slot the rewarded-video service registers in. The ads manager registers
// itself when created (replacing whatever is there); the main menu puts the
// SDK stand-in (SdkRewardedAdsBehavior) here only while the slot is empty.
class RewardedAds {
public:
    // None while no service is registered: the ad button then only shows its
    // loading view.
    static IRewardedAds* Service() { return service; }
    static void Register(IRewardedAds* ads) { service = ads; }
    // Clears the slot only when `ads` is the one registered.
    static void Unregister(IRewardedAds* ads)
    {
        if (service == ads) {
            service = nullptr;
        }
    }
    static void Reset() { service = nullptr; }

private:
    static inline IRewardedAds* service = nullptr;
};

} // namespace Fernhollow::Currencies
