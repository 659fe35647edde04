/*
 * Forwards static reads to the current world's InputSystem, which is looked up anew on each call,
 * so nothing is kept from one world to the next. Without a current world a read falls back to a
 * neutral value: no touches, zero, false, or the default screen size and dpi. TouchCount and
 * GetTouch go through Touches and so share its fallback.
 */
#include "engine/input/input.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"

namespace engine {
namespace {

InputSystem* Current() {
    World* world = World::Current();
    return world ? &world->System<InputSystem>() : nullptr;
}

}  // namespace

const std::vector<Touch>& Input::Touches() {
    // Static, so that the returned reference stays valid when there is no world to own a list.
    static const std::vector<Touch> kNone;
    InputSystem* input = Current();
    return input ? input->Touches() : kNone;
}

int Input::TouchCount() {
    return static_cast<int>(Touches().size());
}

Touch Input::GetTouch(int index) {
    const std::vector<Touch>& touches = Touches();
    // With 2 touches, indexes 0 and 1 pass, while -1 and 2 are refused.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input.GetTouch: index {} is out of range ({} touches)", index, touches.size());
        return Touch{};
    }
    return touches[static_cast<size_t>(index)];
}

float Input::GetAxis(std::string_view name) {
    InputSystem* input = Current();
    return input ? input->Axis(name) : 0.0f;
}

bool Input::GetButton(std::string_view name) {
    InputSystem* input = Current();
    return input && input->Button(name);
}

bool Input::GetButtonDown(std::string_view name) {
    InputSystem* input = Current();
    return input && input->ButtonDown(name);
}

bool Input::GetButtonUp(std::string_view name) {
    InputSystem* input = Current();
    return input && input->ButtonUp(name);
}

float Screen::Width() {
    InputSystem* input = Current();
    return input ? input->ScreenWidth() : InputSystem::kDefaultScreenWidth;
}

float Screen::Height() {
    InputSystem* input = Current();
    return input ? input->ScreenHeight() : InputSystem::kDefaultScreenHeight;
}

float Screen::Dpi() {
    InputSystem* input = Current();
    return input ? input->Dpi() : InputSystem::kDefaultDpi;
}

}  // namespace engine
