#pragma once

namespace Fernhollow::Ads {

// Kinds of advertisement a caller can ask the ads manager for.
struct EnumDefine {
    enum class ADSTYPE { Rewarded = 0, Interstitial = 1 };
};

} // namespace Fernhollow::Ads
