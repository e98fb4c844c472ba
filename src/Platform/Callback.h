#pragma once

#include "Platform/Owner.h"

#include <cstddef>
#include <functional>
#include <type_traits>

template <class Signature = void()>
class Callback;

/// A stored function, made by `Owner::Bind`. Calling one that is empty, or whose owner is gone, does
/// nothing and gives a default result. It may replace or destroy itself while it runs.
template <class Result, class... Args>
class Callback<Result(Args...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class Function>
    Callback(Bound<Function> bound) requires std::is_invocable_r_v<Result, Function&, Args...>
        : lifetime(std::move(bound.lifetime)),
          function(std::make_shared<const std::function<Result(Args...)>>(std::move(bound.function))) {}

    explicit operator bool() const { return !lifetime.expired(); }

    Result operator()(Args... args) const {
        if (lifetime.expired())
            return Result();
        const auto running = function;
        return (*running)(std::forward<Args>(args)...);
    }

    bool IsBoundTo(const Owner& owner) const { return lifetime.lock() == owner.Lifetime().lock(); }

private:
    std::weak_ptr<const void> lifetime;
    std::shared_ptr<const std::function<Result(Args...)>> function;
};
