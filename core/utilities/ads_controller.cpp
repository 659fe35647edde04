#include "core/utilities/ads_controller.h"

#include "engine/services/publisher.h"

namespace Corvale::Utilities {

void AdsController::ShowBanner() {
    if (_bannerShowing) return;
    engine::Publisher().ShowBanner();
    _bannerShowing = true;
}

void AdsController::HideBanner() {
    _bannerShowing = false;
    engine::Publisher().HideBanner();
}

}  // namespace Corvale::Utilities
