/*
 * Resolves a stored key to its text on demand and lets a picked enum key overwrite the stored one.
 */
#include "core/localization/localized_string.h"

#include "core/localization/localization.h"

namespace Corvale::Managers::Localization {

std::string LocalizedString::Value() const {
    return m_Key.empty() ? std::string() : Localization::Get(m_Key);
}

void LocalizedString::LocalKeyChanged() {
    if (localKey == LocalKey::null_string) return;
    m_Key = LocalKeyName(localKey);
    // Value reads m_Key, so the key has to be assigned first.
    msg = Value();
    // With the pick cleared, a repeated call returns early.
    localKey = LocalKey::null_string;
}

}  // namespace Corvale::Managers::Localization

ENGINE_DEFINE_TYPE(Corvale::Managers::Localization::LocalizedString, "LocalizedString") {
    using Corvale::Managers::Localization::LocalizedString;
    type.Field("m_Key", &LocalizedString::m_Key);
    type.Field("localKey", &LocalizedString::localKey);
    type.Field("msg", &LocalizedString::msg);
}
