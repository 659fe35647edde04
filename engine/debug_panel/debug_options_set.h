#pragma once
// DebugOptionsSet: the entries of one options object as the debug panel shows
// them. Each entry has a category, a name unique within the set and a kind:
// - a value of a reflected type (bool, integers, float, text, enums, vectors,
//   ...), read through its getter and written through its setter; an entry
//   without a setter is shown but cannot be edited; a number entry may carry
//   the panel's number range;
// - a button: an operation without arguments, run when pressed.
// Entries keep the order they were added in; a second entry under a taken
// name is an authoring error, logged and left out.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/field_traits.h"
#include "engine/core/value.h"

namespace engine {

enum class DebugEntryKind { Value, Button };

struct DebugEntry {
    using Getter = std::function<Value()>;
    // Converts and writes; false (with `error` set) when the value does not fit.
    using Setter = std::function<bool(const Value& value, std::string* error)>;

    std::string category;
    std::string name;
    DebugEntryKind kind = DebugEntryKind::Button;
    const ValueType* type = nullptr;  // value entries only
    std::optional<std::pair<double, double>> range;
    Getter get;
    Setter set;                   // none: shown only
    std::function<void()> press;  // buttons only

    bool IsReadOnly() const { return kind == DebugEntryKind::Value && !set; }
    // The panel's number range (min <= max); meant for Int and Float entries.
    DebugEntry& SetRange(double min, double max);
};

class DebugOptionsSet {
public:
    explicit DebugOptionsSet(std::string title = "Options") : _title(std::move(title)) {}

    // A value entry of type T; without `set` it is shown only.
    template <Reflectable T>
    DebugEntry& AddValue(std::string category, std::string name, std::function<T()> get,
                         std::function<void(T)> set = nullptr) {
        DebugEntry entry;
        entry.category = std::move(category);
        entry.name = std::move(name);
        entry.kind = DebugEntryKind::Value;
        entry.type = &ValueTypeOf<T>();
        entry.get = [get = std::move(get)] { return FieldTraits<T>::ToValue(get()); };
        if (set) {
            entry.set = [set = std::move(set)](const Value& value, std::string* error) {
                T converted{};
                if (!FieldTraits<T>::FromValue(converted, value, error)) return false;
                set(converted);
                return true;
            };
        }
        return Add(std::move(entry));
    }

    DebugEntry& AddButton(std::string category, std::string name, std::function<void()> press);

    const std::string& Title() const { return _title; }
    const std::deque<DebugEntry>& Entries() const { return _entries; }
    const DebugEntry* Find(std::string_view name) const;

private:
    DebugEntry& Add(DebugEntry entry);

    std::string _title;
    std::deque<DebugEntry> _entries;  // stable references while entries are added
    DebugEntry _rejected;             // where a refused duplicate is built, then dropped
};

}  // namespace engine
