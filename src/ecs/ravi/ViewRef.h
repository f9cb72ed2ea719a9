#pragma once
#include "engine/Object.h"

namespace Ravi::Ecs {

// A component holding an engine object of the entity's scene object (its transform, a renderer,
// a text...). The handle turns null once the object is gone, so a stale view never dangles.
template <class T> struct ViewRef {
    engine::Handle<T> Value;

    T* Get() const { return Value.Get(); }
    T* operator->() const { return Value.Get(); }
    explicit operator bool() const { return static_cast<bool>(Value); }
};

} // namespace Ravi::Ecs
