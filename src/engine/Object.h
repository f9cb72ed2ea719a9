#pragma once
#include <cstdint>
#include <memory>

namespace engine {

// Base of everything that lives in a scene. Each object carries a life token so that a Handle
// held by game code turns null once the object is gone, instead of dangling.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    const std::shared_ptr<const char>& lifeToken() const { return life_; }

private:
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

// Weak reference to a scene object: Get() is null after the object was deleted.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(T* object) : ptr_(object) { // NOLINT: implicit on purpose, like a pointer
        if (object) life_ = object->lifeToken();
    }
    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const char> life_;
};

} // namespace engine
