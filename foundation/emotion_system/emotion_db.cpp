/*
 * Holds one shared emotion table and hands out random pictures from it. OnStartup must run before
 * Instance can return a table, and callers need to handle null since loading may find none.
 * Loading checks the data and only logs gaps, so GetEmotion copes with a missing or empty group
 * itself.
 */
#include "foundation/emotion_system/emotion_db.h"

#include "engine/log/log.h"
#include "foundation/utilities/random_number.h"

namespace Pellbrook::EmotionSystem {

EmotionDB* EmotionDB::Instance() {
    return _instance.Get();
}

void EmotionDB::OnStartup() {
    // A repeated call keeps the held table; once that reference is empty, the next call loads
    // again.
    if (_instance) return;
    engine::Log::Info("Creating singleton of EmotionDB");
    auto all = engine::Resources::LoadAll<EmotionDB>("Singletons");
    if (all.empty()) {
        engine::Log::Error("No EmotionDB asset in the resource folder 'Singletons'");
        _instance = nullptr;
        return;
    }
    _instance = engine::Ref<EmotionDB>(all.front());
}

const EmotionGroup* EmotionDB::FindGroup(EmotionType emotionType) const {
    // The first match wins, so pictures in a second group of the same kind are never picked.
    for (const EmotionGroup& group : m_EmotionGroups) {
        if (group.m_GroupName == emotionType) return &group;
    }
    return nullptr;
}

const Emotion* EmotionDB::GetEmotion(EmotionType emotionType) const {
    const EmotionGroup* group = FindGroup(emotionType);
    const Emotion* emotion =
        group ? Utilities::RandomNumber::GetRandomElement(group->All) : nullptr;
    if (!emotion) {
        engine::Log::Error("{}: no emotion picture of kind '{}'", Name(),
                           engine::EnumName(emotionType));
    }
    return emotion;
}

void EmotionDB::OnLoaded() {
    for (EmotionType kind : kPlayedEmotionTypes) {
        const EmotionGroup* group = FindGroup(kind);
        if (!group || group->All.empty()) {
            engine::Log::Error("{}: no emotion pictures of kind '{}'", Path(),
                               engine::EnumName(kind));
        }
    }
    // This pass covers every group, including CreateNew ones and repeated kinds that FindGroup
    // would not reach.
    for (const EmotionGroup& group : m_EmotionGroups) {
        for (size_t i = 0; i < group.All.size(); ++i) {
            if (group.All[i].m_EmotionSprite.empty()) {
                engine::Log::Error("{}: picture {} of kind '{}' names no sprite", Path(), i,
                                   engine::EnumName(group.m_GroupName));
            }
        }
    }
}

}  // namespace Pellbrook::EmotionSystem

ENGINE_DEFINE_TYPE(Pellbrook::EmotionSystem::EmotionGroup, "EmotionGroup") {
    using Pellbrook::EmotionSystem::EmotionGroup;
    type.Field("m_GroupName", &EmotionGroup::m_GroupName);
    type.Field("All", &EmotionGroup::All);
}

ENGINE_DEFINE_TYPE(Pellbrook::EmotionSystem::EmotionDB, "EmotionDB") {
    using Pellbrook::EmotionSystem::EmotionDB;
    type.Field("m_EmotionGroups", &EmotionDB::m_EmotionGroups);
}
