/*
 * Numbers objects from 1 upwards and marks the shared liveness block dead on destruction, which
 * makes remaining Refs read none.
 */
#include "engine/core/object.h"

#include "engine/core/type_builder.h"

namespace engine {
namespace {
int g_nextInstanceId = 0;
}  // namespace

Object::Object() : _instanceId(++g_nextInstanceId), _life(std::make_shared<ObjectLife>()) {}

Object::~Object() {
    _life->alive = false;
}

const TypeInfo& Object::GetType() const {
    return StaticType();
}

}  // namespace engine

ENGINE_DEFINE_TYPE(engine::Object, "Object") {}
