/*
 * Every lookup ends in GetList, which caps the parameters, asks the publisher for the string and
 * breaks its lines; the Get overloads only turn their arguments into a key and a list. On the
 * component side, UpdateLocalizedText finds the label first, then checks the key and only then
 * fetches, so a missing label or key costs no lookup.
 */
#include "core/localization/localization.h"

#include "core/localization/text_match.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/services/publisher.h"
#include "engine/text/text.h"

namespace Corvale::Managers::Localization {
namespace {

// The two characters backslash and "n" become a line break.
std::string BreakLines(std::string text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The bound on i + 1 keeps a lone backslash at the end of the text as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result.push_back('\n');
            ++i;
        } else {
            result.push_back(text[i]);
        }
    }
    return result;
}

}  // namespace

std::string Localization::GetList(std::string_view key,
                                  const std::vector<std::string>& parameters) {
    std::vector<std::string> used = parameters;
    // The Get templates limit their arguments at compile time, but a caller's own vector is
    // measured only here: seven entries keep the first five.
    if (used.size() > static_cast<size_t>(kMaxParameters)) used.resize(kMaxParameters);
    return BreakLines(engine::Publisher().LocalizedString(key, used));
}

std::string Localization::Get(LocalKey key, int value) {
    return GetList(LocalKeyName(key), {std::to_string(value)});
}

void Localization::UpdateLocalizedText() {
    engine::Text* label = FindLabel();
    if (!label) {
        engine::Log::Warning("Localization '{}': no text label to localize", Name());
        return;
    }
    if (m_Key.empty()) {
        engine::Log::Warning("Localization '{}': no key; the label keeps its text", Name());
        return;
    }
    std::string text = Get(m_Key);
    // An m_English of "<b>Play</b> now" replaces a served "PLAY NOW"; "Play again" does not.
    if (m_DontChangeForEnglish && !m_English.empty() &&
        engine::Publisher().CurrentLanguage() == kEnglish &&
        SameTextIgnoringMarkup(m_English, text)) {
        text = m_English;
    }
    label->SetText(std::move(text));
}

engine::Text* Localization::FindLabel() const {
    engine::Text* world = nullptr;
    for (engine::Text* label : GetComponents<engine::Text>()) {
        if (label->GetCanvas()) return label;
        // Only the first label without a canvas is remembered, since a later one under a canvas
        // still wins.
        if (!world) world = label;
    }
    return world;
}

}  // namespace Corvale::Managers::Localization

ENGINE_DEFINE_TYPE(Corvale::Managers::Localization::Localization, "Localization") {
    using Corvale::Managers::Localization::Localization;
    type.Field("m_Key", &Localization::m_Key);
    type.Field("m_DontChangeForEnglish", &Localization::m_DontChangeForEnglish);
    type.Field("m_English", &Localization::m_English);
    type.Method("UpdateLocalizedText", &Localization::UpdateLocalizedText);
}
