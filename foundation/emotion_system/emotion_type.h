#pragma once
// EmotionType: the kinds of emotion picture a bubble can show. The game plays
// every kind but CreateNew, which only marks a group still being authored.
#include "engine/core/enum_info.h"

namespace Pellbrook::EmotionSystem {

enum class EmotionType {
    CreateNew = 0,
    Angry = 1,
    Confused = 2,
    Evil = 3,
    Frightened = 4,
    Happy = 5,
    Sad = 6
};
ENGINE_ENUM(EmotionType)

// The kinds the game plays, in value order.
inline constexpr EmotionType kPlayedEmotionTypes[] = {EmotionType::Angry, EmotionType::Confused,
                                                      EmotionType::Evil,  EmotionType::Frightened,
                                                      EmotionType::Happy, EmotionType::Sad};

}  // namespace Pellbrook::EmotionSystem
