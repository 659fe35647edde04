#pragma once
// Localization: the lookup of every player-facing text, and a component that
// localizes the text label it sits on once, when it is created.
//
// Get asks the publisher's string service for the key's text with up to five
// parameters (the service fills "{0}" to "{4}"; the text is never a format
// string) and turns every backslash followed by "n" into a line break. Texts
// are fetched when needed and not cached.
//
// The component: text = Get(m_Key). With m_DontChangeForEnglish on, on a
// device whose language is English, a non-empty m_English that matches the
// served text (MatchesServedText) is shown instead. The text goes into the
// object's interface label (a Text under a canvas), else its world label;
// without a label, or without a key, it warns and changes nothing.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/localization/local_key.h"
#include "engine/core/behaviour.h"

namespace engine {
class Text;
}

namespace Corvale::Managers::Localization {

class Localization final : public engine::Behaviour {
    ENGINE_TYPE(Localization, engine::Behaviour)
public:
    static constexpr int kMaxParameters = 5;
    static constexpr const char* kEnglish = "English";

    std::string m_Key;
    bool m_DontChangeForEnglish = false;
    std::string m_English;

    // The text of `key` with the parameters (at most kMaxParameters are used).
    static std::string GetList(std::string_view key, const std::vector<std::string>& parameters);

    template <typename... Parameters>
    requires(sizeof...(Parameters) <= kMaxParameters &&
             (std::is_convertible_v<const Parameters&, std::string_view> && ...)) static std::string
        Get(std::string_view key, const Parameters&... parameters) {
        return GetList(key, {std::string(std::string_view(parameters))...});
    }
    template <typename... Parameters>
    requires(sizeof...(Parameters) <= kMaxParameters &&
             (std::is_convertible_v<const Parameters&, std::string_view> && ...)) static std::string
        Get(LocalKey key, const Parameters&... parameters) {
        return GetList(LocalKeyName(key), {std::string(std::string_view(parameters))...});
    }
    // The integer's decimal text as the only parameter.
    static std::string Get(LocalKey key, int value);

    // Localizes the label now (it runs once at creation).
    void UpdateLocalizedText();

protected:
    void OnCreate() override { UpdateLocalizedText(); }

private:
    engine::Text* FindLabel() const;
};

}  // namespace Corvale::Managers::Localization
