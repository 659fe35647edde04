/*
 * Registers the emotion kinds' names, listed in the enum's value order.
 */
#include "foundation/emotion_system/emotion_type.h"

namespace Pellbrook::EmotionSystem {

ENGINE_DEFINE_ENUM(EmotionType, "EmotionType", CreateNew, Angry, Confused, Evil, Frightened, Happy,
                   Sad)

}  // namespace Pellbrook::EmotionSystem
