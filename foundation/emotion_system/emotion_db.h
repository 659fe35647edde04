#pragma once
// EmotionDB: the table of emotion pictures grouped by kind, one asset in the
// resource folder "Singletons", loaded once at the earliest start-up stage.
//
// - OnStartup: when no table is held, logs "Creating singleton of EmotionDB"
//   and takes the first EmotionDB asset of "Singletons" (by file name); none
//   when there is none (an error line says so).
// - GetEmotion(kind): the first group of that kind, one of its pictures
//   chosen uniformly with one draw of the shared generator. A kind without a
//   group, or whose first group is empty, gives nullptr (an error line, no
//   draw).
// - On load the table checks that every kind the game plays has a non-empty
//   group and that every picture names a sprite; each gap is an error line
//   naming the file. The table is still used.
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/asset.h"
#include "foundation/emotion_system/emotion.h"
#include "foundation/emotion_system/emotion_type.h"

namespace Pellbrook::EmotionSystem {

struct EmotionGroup {
    ENGINE_RECORD(EmotionGroup)

    EmotionType m_GroupName = EmotionType::CreateNew;
    std::vector<Emotion> All;
};

class EmotionDB final : public engine::Asset {
    ENGINE_TYPE(EmotionDB, engine::Asset)
public:
    std::vector<EmotionGroup> m_EmotionGroups;

    static EmotionDB* Instance();
    static void OnStartup();

    // A random picture of `emotionType`, or nullptr when the table has none.
    // Valid while the table lives and its groups are not edited.
    const Emotion* GetEmotion(EmotionType emotionType) const;

    void OnLoaded() override;

private:
    const EmotionGroup* FindGroup(EmotionType emotionType) const;

    static inline engine::Ref<EmotionDB> _instance;
};

}  // namespace Pellbrook::EmotionSystem
