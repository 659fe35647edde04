#pragma once
// AdsController: the advert facade by placement name over the publisher SDK.
#include "engine/core/behaviour.h"

namespace Corvale::Utilities {

class AdsController {
public:
    // Unless a banner is showing, asks the SDK to show one and marks it shown.
    static void ShowBanner();
    // Clears the mark and asks the SDK to hide the banner.
    static void HideBanner();
    static bool IsBannerShowing() { return _bannerShowing; }

private:
    static inline bool _bannerShowing = false;
};

}  // namespace Corvale::Utilities
