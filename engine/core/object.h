#pragma once
// Object: the root of everything the engine owns and can destroy (game objects,
// components, data assets). Each object has an instance id, a name and a
// liveness block shared with the Ref handles taken from it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/ref.h"

namespace engine {

class TypeInfo;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const;

    int InstanceId() const { return _instanceId; }
    virtual const std::string& Name() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }

    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

private:
    int _instanceId;
    std::string _name;
    std::shared_ptr<ObjectLife> _life;
};

template <typename T>
Ref<T>::Ref(T* target) : _target(target), _life(target ? target->Life() : nullptr) {}

}  // namespace engine
