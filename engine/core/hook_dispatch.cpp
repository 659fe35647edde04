/*
 * Turns a fault caught by HookDispatch::Guard into one logged error that names the hook, the
 * component's runtime type and its object.
 */
#include "engine/core/hook_dispatch.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace engine {
namespace {

std::string TypeNameOf(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    // The demangled name is a malloc buffer, hence std::free as deleter; if demangling fails, the
    // mangled name is logged.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

}  // namespace

void HookDispatch::Report(const Component& component, std::string_view what,
                          std::string_view message) {
    Log::Error("{} of {} on '{}' failed: {}", what, TypeNameOf(component), component.Name(),
               message);
}

}  // namespace engine
