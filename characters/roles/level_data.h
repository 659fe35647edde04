#pragma once
// LevelData: the chase tuning of one level, a plain record the level referee
// holds as its m_Data. A tuning file holds it as a JSON object of its fields
// (content/tuning/LevelData.json); Load reads one.
#include <optional>
#include <string_view>

#include "core/constants/variation_mode.h"
#include "engine/core/type_builder.h"

namespace Corvale::Character::Roles {

struct LevelData {
    ENGINE_RECORD(LevelData)
    // The most NPC crewmates that may chase the imposter at once, per role.
    Constants::VariationModeInt m_MaxChasingCrewmate;
    // Seconds before the dead-body indicator points at a fresh body.
    float m_DeadbodyReportDelay = 0;
    // Seconds of the final chase after the last NPC crewmate died.
    int m_LastImposterChaseDuration = 20;

    // The record in the content file at `path` (content-relative, with its
    // extension); nullopt and an error line naming the file when it cannot
    // be read.
    static std::optional<LevelData> Load(std::string_view path);
};

}  // namespace Corvale::Character::Roles
