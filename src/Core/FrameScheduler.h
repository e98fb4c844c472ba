#pragma once

#include "Platform/Callback.h"

#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <list>
#include <map>
#include <vector>

/// Work that spans frames, in place of threads: operations that run once per frame, and calls that wait
/// for two frames. Both fall silent with their owner.
class FrameScheduler : public Owner {
public:
    /// Runs an operation once per frame, after those registered before it; one that is registered during
    /// a frame still runs in that frame. Registering it again for the same owner changes nothing.
    template <std::derived_from<Owner> T, class Base>
    void RegisterFrameEvent(T& owner, void (Base::*tick)()) {
        // Asked for again and again, as a screen update is while a scene is read: no callback for nothing.
        if (const Key key = KeyOf(owner, tick); !HasFrameEvent(key))
            AddFrameEvent(key, owner.Bind([&owner, tick] { (owner.*tick)(); }));
    }

    /// Does nothing for an operation that is not registered.
    template <class Base>
    void UnregisterFrameEvent(const Owner& owner, void (Base::*tick)()) {
        RemoveFrameEvent(KeyOf(owner, tick));
    }

    template <class Base>
    bool IsFrameEventRegistered(const Owner& owner, void (Base::*tick)()) const {
        return HasFrameEvent(KeyOf(owner, tick));
    }

    /// Calls back once, in the second frame from now; when asked by a frame event, in the next one.
    /// Delays that fall due together run newest first.
    void RegisterShortDelay(Callback<> callback);

    /// One frame's work: the frame events, then the short delays.
    void RunScheduledWork();

private:
    using OperationBytes = std::array<std::byte, sizeof(void (Owner::*)())>;
    using Key = std::pair<const Owner*, OperationBytes>;

    struct FrameEvent {
        Key key;
        /// Empty once unregistered: only the walk takes entries out of the list.
        Callback<> tick;
    };

    struct ShortDelay {
        Callback<> callback;
        int framesLeft;
    };

    template <class Operation>
    static Key KeyOf(const Owner& owner, Operation operation) {
        return {&owner, std::bit_cast<OperationBytes>(operation)};
    }

    void AddFrameEvent(const Key& key, Callback<> tick);
    void RemoveFrameEvent(const Key& key);
    bool HasFrameEvent(const Key& key) const;
    void RunFrameEvents();
    void RunShortDelays();

    std::list<FrameEvent> frameEvents;
    std::map<Key, FrameEvent*> registered;
    std::vector<ShortDelay> delayEvents;
};
