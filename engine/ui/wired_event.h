#pragma once
// WiredEvent: a list of calls authored in a scene (a button's click, a
// toggle's or slider's change). Each call names a target object and an
// operation registered with type.Method; it runs on the target object itself
// when its type has the operation, else on the first of its components whose
// type has it. The argument is none, a fixed value of the call, or the event's
// own value (Dynamic: the toggle's state, the slider's value, ...).
//
// A call whose target is missing, whose operation no component has, or whose
// argument does not fit is logged as an error naming the event's owner, the
// event and the call, and skipped; an operation that throws is logged too.
// The other calls still run, in list order.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_info.h"
#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/value.h"

namespace engine::ui {

enum class WiredArgument { None, Dynamic, Bool, Int, Float, String, Object };
ENGINE_ENUM(WiredArgument)

struct WiredCall {
    ENGINE_RECORD(WiredCall)
    Ref<GameObject> m_Target;
    std::string m_Operation;
    WiredArgument m_Argument = WiredArgument::None;
    bool m_Bool = false;
    int m_Int = 0;
    float m_Float = 0;
    std::string m_String;
    Ref<Object> m_Object;

    // The value passed to the operation.
    Value ArgumentValue(const Value& dynamic) const;
};

struct WiredEvent {
    ENGINE_RECORD(WiredEvent)
    std::vector<WiredCall> m_Calls;

    // Adds a call without argument.
    WiredCall& AddCall(GameObject& target, std::string operation);
    int Count() const { return static_cast<int>(m_Calls.size()); }
    // Runs every call; `owner` and `eventName` name them in error lines.
    void Invoke(const Object& owner, std::string_view eventName, const Value& dynamic = {}) const;
};

}  // namespace engine::ui
