#pragma once

#include "Platform/Callback.h"

#include <algorithm>
#include <vector>

/// A list of listeners, called in the order in which they came. A listener may change the list.
template <class... Args>
class Signal {
public:
    using Listener = Callback<void(Args...)>;

    void Connect(Listener listener) {
        std::erase_if(listeners, [](const Listener& each) { return !each; });
        listeners.push_back(std::move(listener));
    }

    void Disconnect(const Owner& owner) {
        std::erase_if(listeners, [&](const Listener& each) { return each.IsBoundTo(owner); });
    }

    bool HasListeners() const {
        return std::ranges::any_of(listeners, [](const Listener& each) { return bool(each); });
    }

    void Emit(Args... args) const {
        for (const Listener& listener : std::vector(listeners))
            listener(args...);
    }

private:
    std::vector<Listener> listeners;
};
