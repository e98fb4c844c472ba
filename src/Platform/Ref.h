#pragma once

#include "Platform/Owner.h"

#include <cstddef>
#include <type_traits>

[[noreturn]] void ThrowExpiredReference();

/// A lasting reference to an `Owner` that does not keep it alive. Using it when it is empty or
/// expired throws; test it first where either is expected.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    Ref(U* object) requires std::is_convertible_v<U*, T*> : object(object) {
        if (object)
            lifetime = object->Lifetime();
    }
    template <class U>
    Ref(U& object) requires std::is_convertible_v<U*, T*> : Ref(&object) {}
    template <class U>
    Ref(const Ref<U>& other) requires std::is_convertible_v<U*, T*> : Ref(other.Get()) {}

    /// Null when empty or expired.
    T* Get() const { return lifetime.expired() ? nullptr : object; }
    explicit operator bool() const { return Get() != nullptr; }

    T* operator->() const { return &**this; }
    T& operator*() const {
        if (lifetime.expired())
            ThrowExpiredReference();
        return *object;
    }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* object = nullptr;
    std::weak_ptr<const void> lifetime;
};
