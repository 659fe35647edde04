#pragma once
// DebugPanel: the world's run-time debug options panel. It shows one options
// object at a time (a DebugOptionsSet): its entries grouped by category, the
// categories in the order their first entry was added, the entries of a
// category in the order they were added. Testers, tests and the program read
// and drive it by entry name.
//
// Rules:
// - Show replaces whatever was shown; Clear shows nothing.
// - Get reads a value entry through its getter.
// - Set converts the value to the entry's type (an int entry takes 3 or 3.0,
//   never "3"); a number outside the entry's range is brought into the range
//   first, as the panel's slider would. Then it runs the setter.
// - Press runs a button.
// - Refused, changing nothing, returning false and logging a warning: an
//   unknown name, Set on a button or on a shown-only entry, a value that does
//   not fit, Press on a value entry, any call while nothing is shown.
// - An exception thrown by an entry is logged as an error with the entry's
//   name and goes no further (Get then gives none, Set and Press false).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/debug_panel/debug_options_set.h"

namespace engine {

class DebugPanel final : public WorldSystem {
public:
    explicit DebugPanel(World& world) : WorldSystem(world) {}

    // The current world's panel (made on first use); none without a world.
    static DebugPanel* Current();

    void Show(DebugOptionsSet options);
    void Clear() { _options.reset(); }
    bool IsShowing() const { return _options.has_value(); }
    // The shown object's title; empty while nothing is shown.
    std::string Title() const;

    std::vector<std::string> Categories() const;
    std::vector<const DebugEntry*> EntriesIn(std::string_view category) const;
    const DebugEntry* Find(std::string_view name) const;

    std::optional<Value> Get(std::string_view name) const;
    bool Set(std::string_view name, const Value& value);
    bool Press(std::string_view name);

private:
    const DebugEntry* Lookup(std::string_view name, std::string_view action) const;

    std::optional<DebugOptionsSet> _options;
};

}  // namespace engine
