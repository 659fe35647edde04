/*
 * Registers LocalKey's names and values with the engine's enum registry, which LocalKeyName relies
 * on to turn a key into text.
 */
#include "core/localization/local_key.h"

#include <cstdint>
#include <vector>

namespace Corvale::Managers::Localization {

// The names and values both come from the one key list.
#define CORVALE_LOCAL_KEY_NAME(name, value) #name ","
#define CORVALE_LOCAL_KEY_VALUE(name, value) value,
const engine::EnumInfo& EngineEnumInfo(LocalKey) {
    static const engine::EnumInfo& info = engine::EnumRegistry::Define(
        "LocalKey", CORVALE_LOCAL_KEYS(CORVALE_LOCAL_KEY_NAME),
        std::vector<int64_t>{CORVALE_LOCAL_KEYS(CORVALE_LOCAL_KEY_VALUE)});
    return info;
}
#undef CORVALE_LOCAL_KEY_NAME
#undef CORVALE_LOCAL_KEY_VALUE

namespace {
// Forces registration during static initialisation, before anyone asks for a name.
[[maybe_unused]] const engine::EnumInfo& kRegistered = EngineEnumInfo(LocalKey{});
}

// Fails the build when the count and the last key disagree: 147 + 1 = 148.
static_assert(static_cast<int>(LocalKey::cancel) + 1 == kLocalKeyCount);

std::string LocalKeyName(LocalKey key) {
    return engine::EnumName(key);
}

}  // namespace Corvale::Managers::Localization
