#pragma once

namespace Fernhollow::Ads {

class PrivacyView;

// Lays out the privacy prompt on its own canvas over the start-up screen:
// a dimmed backdrop that takes every tap, the policy text, accept, decline
// and a link to the full policy.
class PrivacyViewBuilder {
public:
    static constexpr int SORTING_ORDER = 50;

    static PrivacyView* Build();
};

} // namespace Fernhollow::Ads
