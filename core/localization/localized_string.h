#pragma once
// LocalizedString: a key-backed text that authored data embeds. Its value is
// the empty text while m_Key is empty, else Localization::Get of m_Key,
// fetched each time it is read.
//
// localKey is an authoring picker: LocalKeyChanged copies a picked key's name
// into m_Key, refreshes msg (the last looked-up value, shown to authors) and
// puts the picker back to null_string.
#include <string>

#include "core/localization/local_key.h"
#include "engine/core/type_builder.h"

namespace Corvale::Managers::Localization {

struct LocalizedString {
    ENGINE_RECORD(LocalizedString)
    std::string m_Key;
    LocalKey localKey = LocalKey::null_string;
    std::string msg;

    std::string Value() const;
    explicit operator std::string() const { return Value(); }

    void LocalKeyChanged();
};

}  // namespace Corvale::Managers::Localization
