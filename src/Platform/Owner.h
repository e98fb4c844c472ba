#pragma once

#include <memory>
#include <utility>
#include <vector>

/// A function together with the lifetime of the object it works for. Converts to a `Callback`.
template <class Function>
struct Bound {
    std::weak_ptr<const void> lifetime;
    Function function;
};

/// The base of everything that is called back or referred to later. Its callbacks fall silent and
/// its `Ref`s expire when it is destroyed.
class Owner : public std::enable_shared_from_this<Owner> {
public:
    Owner() = default;
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    virtual ~Owner() = default;

    /// Makes a callback that does nothing once this object is gone.
    template <class Function>
    Bound<Function> Bind(Function function) const {
        return {Lifetime(), std::move(function)};
    }

    std::weak_ptr<const void> Lifetime() const;

    /// Keeps an object made by `Create` alive as long as this one, as a box keeps its controller.
    void Adopt(Owner& dependent);

private:
    mutable std::shared_ptr<const void> lifetime;
    std::vector<std::shared_ptr<Owner>> adopted;
};

/// Holds an object until the event being handled is over.
void KeepUntilEventEnds(std::shared_ptr<const void> object);
/// Lets go at once of those `objects` that the event holds, for a caller that knows that nothing on its stack
/// reaches them any more. Inside a nested event, whose outer handlers might, they wait for its end.
void LetGoNow(std::vector<const void*> objects);

/// Constructs an object, then calls its public `Initialize()`, where virtual calls are safe. The
/// object lives to the end of the current event unless a parent, `Adopt` or `Share` takes it.
template <class T, class... Args>
T& Create(Args&&... args) {
    const auto object = std::make_shared<T>(std::forward<Args>(args)...);
    KeepUntilEventEnds(object);
    if constexpr (requires { object->Initialize(); })
        object->Initialize();
    return *object;
}

/// Ownership of an object made by `Create`, for whoever must keep it while it has no parent.
template <class T>
std::shared_ptr<T> Share(T& object) {
    return std::shared_ptr<T>(object.shared_from_this(), &object);
}
