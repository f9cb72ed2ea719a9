#pragma once
#include "ecs/framework/System.h"
#include "ecs/framework/World.h"

#include <vector>

namespace Ravi::Ecs {

// Base of every shared object a scene registers for injection (data manager, input record,
// designer assets...). Registration is by the object's runtime type, which needs a vtable.
class Injectable {
public:
    virtual ~Injectable() = default;
};

class InjectionTarget;

// A member of a system that the injector fills. Members register themselves with their system
// at construction, so the injector visits them in declaration order and none can be forgotten.
class InjectField {
public:
    explicit InjectField(InjectionTarget* owner);
    InjectField(const InjectField&) = delete;
    InjectField& operator=(const InjectField&) = delete;
    virtual ~InjectField() = default;

    // Queries build themselves on the system's world when still empty; other fields do nothing.
    virtual void CreateIfEmpty(ecs::World& world) { (void)world; }
    // Takes obj when it fits the field's declared type; false otherwise.
    virtual bool TryAssign(Injectable* obj) = 0;
    // Whether the field holds what it is for: an object, a built query.
    virtual bool Filled() const = 0;
};

// What a system derives from to have injected fields.
class InjectionTarget {
public:
    InjectionTarget() = default;
    InjectionTarget(const InjectionTarget&) = delete;
    InjectionTarget& operator=(const InjectionTarget&) = delete;
    virtual ~InjectionTarget() = default;

    const std::vector<InjectField*>& injectFields() const { return fields_; }

private:
    friend class InjectField;
    std::vector<InjectField*> fields_;
};

inline InjectField::InjectField(InjectionTarget* owner) {
    if (owner) owner->fields_.push_back(this);
}

// A reference to a shared object, filled by the injector with the first registered object whose
// type is T or derives from T. Stays null when nothing fits, which the injector logs.
template <class T> class Inject final : public InjectField {
public:
    explicit Inject(InjectionTarget* owner) : InjectField(owner) {}

    bool TryAssign(Injectable* obj) override {
        if (T* p = dynamic_cast<T*>(obj)) {
            value_ = p;
            return true;
        }
        return false;
    }
    bool Filled() const override { return value_ != nullptr; }

    T* get() const { return value_; }
    T* operator->() const { return value_; }
    T& operator*() const { return *value_; }
    explicit operator bool() const { return value_ != nullptr; }
    void Set(T* value) { value_ = value; }

private:
    T* value_ = nullptr;
};

// Game systems derive from these: a framework system of the right phase with injectable fields.
template <class Base> class RaviSystemBase : public Base, public InjectionTarget {};

using UpdateSystem = RaviSystemBase<ecs::ISystem>;
using FixedSystem = RaviSystemBase<ecs::FixedSystem>;
using LateSystem = RaviSystemBase<ecs::LateSystem>;
using CleanupSystem = RaviSystemBase<ecs::CleanupSystem>;

} // namespace Ravi::Ecs
