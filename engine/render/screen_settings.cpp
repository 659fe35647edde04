/*
 * Checks a new screen size before storing it; both sides stay at least 1, so Aspect() never
 * divides by zero.
 */
#include "engine/render/screen_settings.h"

#include "engine/log/log.h"

namespace engine {

bool ScreenSettings::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("ScreenSettings: refused a screen size of {} x {} pixels", width, height);
        return false;
    }
    _width = width;
    _height = height;
    return true;
}

}  // namespace engine
