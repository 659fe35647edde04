#pragma once
// Helper: the studio's small shared routines.
//
// Build platform: the program is built for Android, so IsAndroid,
// IsTouchDevice and IsMobilePlatform answer true and IsIOS and the
// stand-alone tests false. The answers follow one process-wide build
// platform that only ScopedBuildPlatform changes (a test simulating another
// build); nothing asks the running device. Touch devices and mobile
// platforms are Android and iOS; stand-alone builds are Linux, Windows and
// macOS.
//
// Screen shape (engine::Device(): pixels and dots per inch, never 0):
// - IsBigTablet: false inside the editor, else width / dpi > 5 inches;
// - IsShortDisplay: height / dpi < 4.3 inches;
// - IsIphoneX: only inside the editor or in an iOS build, and then when the
//   screen is 1125 pixels wide;
// - IsNarrowDisplay: IsIphoneX, or width / height < 0.56.
//
// GetNavPathLength: clears one shared path object, computes the path over
// all areas into it and answers the sum of the distances between its corners;
// 0 when the computation fails, the path is not complete or it has fewer than
// two corners. Callers read a length above 0 as reachable. The path object is
// shared by every call (no allocation once it has grown), so it is not
// re-entrant.
//
// AnimateNumberForText runs a routine on the label itself (so it stops
// silently when the label's object is deactivated): each frame, while scaled
// time is below start + duration, the label shows prefix + the value from +
// elapsed x (to - from) / duration truncated toward zero, refreshed at the end
// of the frame; then prefix + to, and onComplete. A zero duration shows the
// final text and calls onComplete at once.
//
// Interface hit tests answer none / false while no finger touches the screen;
// otherwise they cast the point into the interface (hits top-most first).
//
// RoundUpNumbers: unit = 1000 below 1,000,000, 1,000,000 below
// 1,000,000,000, else 1,000,000,000; q and r the quotient and remainder by
// the unit; add 1 unit when r >= 0.8 unit, half a unit when r >= 0.3 unit;
// the sum q x unit + add x unit is formed in single precision, so large
// numbers lose digits: 1,850,000 -> 2,000,000, 1,400,000 -> 1,500,000,
// 999 -> 1000, 200 -> 0.
#include <cstdint>
#include <functional>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>

#include "engine/math/color.h"
#include "engine/math/layer_mask.h"
#include "engine/math/rect.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/services/device.h"
#include "foundation/utilities/random_number.h"

namespace engine {
class GameObject;
class Text;
class Transform;
namespace ui {
class Button;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace Pellbrook::Utilities {

class Helper {
public:
    static constexpr int64_t NUMBER_1000_ONE = 1000;
    static constexpr int64_t NUMBER_1000_THOUSAND = 1000000;
    static constexpr int64_t NUMBER_1000_MILLION = 1000000000;
    static constexpr int64_t NUMBER_1000_BILLION = 1000000000000;

    Helper() = delete;

    // Build platform -------------------------------------------------------
    static bool IsAndroid();
    static bool IsIOS();
    static bool IsTouchDevice();
    static bool IsMobilePlatform();
    static bool IsStandAlone();
    static bool IsStandAloneOSX();
    static bool IsStandAloneWIN();
    static bool IsStandAloneLinux();

    // The platform the program is built for (Android unless a scope says
    // otherwise).
    static engine::RuntimePlatform BuildPlatform();

    // Simulates another build for its lifetime and puts the previous one back.
    class ScopedBuildPlatform {
    public:
        explicit ScopedBuildPlatform(engine::RuntimePlatform platform);
        ~ScopedBuildPlatform();
        ScopedBuildPlatform(const ScopedBuildPlatform&) = delete;
        ScopedBuildPlatform& operator=(const ScopedBuildPlatform&) = delete;

    private:
        engine::RuntimePlatform _previous;
    };

    // Screen shape ---------------------------------------------------------
    static bool IsBigTablet();
    static bool IsShortDisplay();
    static bool IsIphoneX();
    static bool IsNarrowDisplay();

    // The API level: the static int "SDK_INT" of "android.os.Build$VERSION"
    // through the OS bridge; 0 when the bridge fails (the failure is
    // swallowed). The class handle is released in every case.
    static int GetAndroidSDKLevel();

    // Lists and numbers ----------------------------------------------------
    // Fisher-Yates from the end: n = count; while n > 1, draw k in [0, n),
    // n = n - 1, swap the elements at k and n (k may equal n). A list of 0 or
    // 1 elements draws nothing.
    template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
    static void Shuffle(R&& list) {
        auto n = static_cast<int>(std::ranges::size(list));
        auto first = std::ranges::begin(list);
        while (n > 1) {
            const int k = RandomNumber::GetNextRandomNumber(n);
            --n;
            using std::swap;
            swap(first[k], first[n]);
        }
    }

    static float GetNavPathLength(engine::Vec3 fromPos, engine::Vec3 toPos);
    static int64_t RoundUpNumbers(int64_t number);
    // Whether bit `layer` (0-31) is set in the mask; other layers never are.
    static bool IsInLayerMask(int layer, engine::LayerMask layerMask);

    // Texts and objects ----------------------------------------------------
    static void AnimateNumberForText(engine::Text& txt, int64_t from, int64_t to, float duration,
                                     std::string prefix,
                                     std::function<void()> onComplete = nullptr);
    // A blank before every capital followed by a small letter ("([A-Z])([a-z])"
    // replaced by " $1$2"), so a leading capital gives a leading blank.
    static std::string GetSentenceFromCamelCase(std::string_view camel);
    // The names of the object and its ancestors from the top, joined by "/".
    static std::string FullObjectPath(const engine::GameObject& go);

    // Interface ------------------------------------------------------------
    // The screen rectangle of an interface rectangle: its size times its
    // lossy scale, starting at (position.x - width, position.y), so it spans
    // leftwards and upwards from the object's position (an overlay-canvas
    // rectangle whose pivot is its bottom-right corner).
    static engine::Rect RectTransformToScreenSpace(const engine::ui::RectTransform& transform);
    // The button of the first hit that carries one, or nullptr.
    static engine::ui::Button* TopUIButtonUnderPointer(engine::Vec2 pos);
    // Whether a hit at the point is `obj` or lies below it.
    static bool IsTouchingUIElement(const engine::GameObject& obj, engine::Vec2 pos);
    // Whether the cast at the point hits anything.
    static bool IsTouchingUIElement(engine::Vec2 pos);
    // The screen point divided by the canvas's local x scale (both axes).
    static engine::Vec2 GetScaledUIPosFromScreenPos(const engine::Transform& scaledCanvas,
                                                    engine::Vec2 screenPos);

    // Time scale -----------------------------------------------------------
    // Animates the time scale from its value to 0 over `duration` seconds of
    // real time, then calls `func`; keeps the animation's handle.
    static void PauseTime(float duration, std::function<void()> func);
    // Kills that animation, if any, and sets the time scale to 1.
    static void UnPauseTime();

    // Debugging aids -------------------------------------------------------
    // A cube (mesh "Cube") at the world position with the given scale and
    // material colour ("_Color"), under `parent` when one is given; nullptr
    // without a current world.
    static engine::GameObject* CreateDebugCube(engine::Vec3 pos, engine::Vec3 size,
                                               engine::Color color,
                                               engine::Transform* parent = nullptr);
    // A closed line of 30 straight segments in the horizontal plane through
    // the centre, shown for the current frame (destroyed at its end).
    static void DrawDebugCircle(engine::Vec3 center, float radius, engine::Color color);
};

}  // namespace Pellbrook::Utilities
