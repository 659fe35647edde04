#pragma once
// StringTables: the localized texts the publisher serves, one table per
// language: content/<folder>/<language>.json, an object mapping each key to
// its text. A table loads on first use and is kept for the run. A missing or
// malformed file gives one error line and an empty table; an entry whose
// value is not a text gives an error line naming the file and key and is
// skipped.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::services {

class StringTables {
public:
    static constexpr int kMaxParameters = 5;

    // The stored text of `key` in the language's table, unfilled; nullopt
    // when the table has no such key.
    std::optional<std::string> Find(std::string_view folder, std::string_view language,
                                    std::string_view key);
    // The content path of a language's table.
    static std::string PathOf(std::string_view folder, std::string_view language);

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    const Table& Load(const std::string& path);

    std::map<std::string, Table, std::less<>> _tables;  // by content path
};

// Fills the placeholders "{0}" to "{4}" of `text` with the parameters, in one
// pass: a placeholder without a parameter becomes empty, parameters past the
// fifth are ignored, a parameter's own text is never scanned again and every
// other brace stays as it is. The text is never used as a format string.
std::string FillParameters(std::string_view text, const std::vector<std::string>& parameters);

}  // namespace engine::services
