/*
 * Turns a level's tuning file into a LevelData: Load reads the text and lets the JSON reader fill
 * a fresh record, whose field names are registered at the bottom.
 */
#include "characters/roles/level_data.h"

#include <string>

#include "engine/content/content.h"
#include "engine/log/log.h"
#include "engine/scene/json_record.h"

namespace Corvale::Character::Roles {

std::optional<LevelData> LevelData::Load(std::string_view path) {
    std::optional<std::string> text = engine::Content::ReadText(path);
    if (!text) return std::nullopt;
    LevelData data;
    std::string error;
    // A failed parse returns nullopt instead of `data`, so a caller can't receive a record that
    // was only partly filled.
    if (!engine::FromJsonText(*text, data, &error)) {
        engine::Log::Error("{}: not a level tuning record: {}", path, error);
        return std::nullopt;
    }
    return data;
}

}  // namespace Corvale::Character::Roles

// Registered apart from the level catalogue's own LevelData record.
ENGINE_DEFINE_TYPE(Corvale::Character::Roles::LevelData, "Roles.LevelData") {
    using Corvale::Character::Roles::LevelData;
    // These strings are the keys a tuning file uses.
    type.Field("m_MaxChasingCrewmate", &LevelData::m_MaxChasingCrewmate);
    type.Field("m_DeadbodyReportDelay", &LevelData::m_DeadbodyReportDelay);
    type.Field("m_LastImposterChaseDuration", &LevelData::m_LastImposterChaseDuration);
}
