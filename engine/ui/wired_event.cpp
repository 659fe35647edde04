/*
 * Runs an event's wired calls, looking up each operation by name at the moment it is needed. For
 * each entry Invoke gets the target, lets Resolve pick the object and method, builds the argument
 * with ArgumentValue and calls through the method's descriptor. A step that fails logs an error
 * and the loop goes on with the next entry. No lookup is cached, so components added or removed
 * between two invocations are taken into account.
 */
#include "engine/ui/wired_event.h"

#include <exception>

#include "engine/core/type_info.h"
#include "engine/log/log.h"

namespace engine::ui {
namespace {

// The object to call and the method to call on it; a null method means that nothing matched. Both
// pointers are borrowed, so a result is meant for immediate use.
struct Resolved {
    Object* owner = nullptr;
    const MethodDescriptor* method = nullptr;
};

Resolved Resolve(GameObject& target, std::string_view operation) {
    if (const MethodDescriptor* own = target.GetType().FindMethod(operation)) {
        return {&target, own};
    }
    for (const auto& component : target.Components()) {
        // A component about to be destroyed is passed over, so a later one with the same operation
        // can take the call.
        if (component->IsDestroyPending()) continue;
        if (const MethodDescriptor* method = component->GetType().FindMethod(operation)) {
            return {component.get(), method};
        }
    }
    return {};
}

}  // namespace

Value WiredCall::ArgumentValue(const Value& dynamic) const {
    switch (m_Argument) {
        case WiredArgument::None:
            return {};
        case WiredArgument::Dynamic:
            return dynamic;
        case WiredArgument::Bool:
            return Value(m_Bool);
        case WiredArgument::Int:
            return Value(m_Int);
        case WiredArgument::Float:
            return Value(m_Float);
        case WiredArgument::String:
            return Value(m_String);
        case WiredArgument::Object:
            return Value(m_Object);
    }
    // Every named case returns above; this covers a stored number outside the enum.
    return {};
}

WiredCall& WiredEvent::AddCall(GameObject& target, std::string operation) {
    WiredCall call;
    call.m_Target = Ref<GameObject>(&target);
    call.m_Operation = std::move(operation);
    m_Calls.push_back(std::move(call));
    // The reference points into m_Calls and may dangle once another call is added, so set the
    // argument fields straight away.
    return m_Calls.back();
}

void WiredEvent::Invoke(const Object& owner, std::string_view eventName,
                        const Value& dynamic) const {
    // A call may change the list (a scene reload, a clone): walk a copy.
    const std::vector<WiredCall> calls = m_Calls;
    for (size_t i = 0; i < calls.size(); ++i) {
        const WiredCall& call = calls[i];
        // Fetched inside the loop, after the earlier calls have run, because they may have changed
        // which objects exist.
        GameObject* target = call.m_Target.Get();
        if (!target) {
            Log::Error("{} of '{}': call {} ('{}') has no target object", eventName, owner.Name(),
                       i, call.m_Operation);
            continue;
        }
        const Resolved resolved = Resolve(*target, call.m_Operation);
        if (!resolved.method) {
            Log::Error("{} of '{}': call {}: no component of '{}' has an operation '{}'", eventName,
                       owner.Name(), i, target->Name(), call.m_Operation);
            continue;
        }
        const Value argument = call.ArgumentValue(dynamic);
        // Catches a missing argument only, such as a None call to a slider's SetValue, or a
        // Dynamic call on an event invoked without a value. A value that is present goes on to the
        // method's Invoke, whatever its type.
        if (resolved.method->ArgumentType() && argument.IsNone()) {
            Log::Error("{} of '{}': call {}: operation '{}' of '{}' needs an argument of type {}",
                       eventName, owner.Name(), i, call.m_Operation, target->Name(),
                       DisplayName(*resolved.method->ArgumentType()));
            continue;
        }
        // Exceptions end here, so a failing operation stops neither the later calls nor the code
        // that raised the event.
        try {
            resolved.method->Invoke(OwnerAddress(*resolved.owner), argument);
        } catch (const std::exception& error) {
            Log::Error("{} of '{}': call {}: operation '{}' of '{}' failed: {}", eventName,
                       owner.Name(), i, call.m_Operation, target->Name(), error.what());
        } catch (...) {
            // Something thrown that is not a std::exception carries no message to log.
            Log::Error("{} of '{}': call {}: operation '{}' of '{}' failed", eventName,
                       owner.Name(), i, call.m_Operation, target->Name());
        }
    }
}

ENGINE_DEFINE_ENUM(WiredArgument, "WiredArgument", None, Dynamic, Bool, Int, Float, String, Object)

}  // namespace engine::ui

ENGINE_DEFINE_TYPE(engine::ui::WiredCall, "WiredCall") {
    using engine::ui::WiredCall;
    type.Field("m_Target", &WiredCall::m_Target);
    type.Field("m_Operation", &WiredCall::m_Operation);
    type.Field("m_Argument", &WiredCall::m_Argument);
    type.Field("m_Bool", &WiredCall::m_Bool);
    type.Field("m_Int", &WiredCall::m_Int);
    type.Field("m_Float", &WiredCall::m_Float);
    type.Field("m_String", &WiredCall::m_String);
    type.Field("m_Object", &WiredCall::m_Object);
}

ENGINE_DEFINE_TYPE(engine::ui::WiredEvent, "WiredEvent") {
    type.Field("m_Calls", &engine::ui::WiredEvent::m_Calls);
}
