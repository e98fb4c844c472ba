#include "Core/FrameScheduler.h"

namespace {

constexpr int shortDelayFrames = 2;

} // namespace

void FrameScheduler::RegisterShortDelay(Callback<> callback) {
    delayEvents.push_back({std::move(callback), shortDelayFrames});
}

void FrameScheduler::RunScheduledWork() {
    RunFrameEvents();
    RunShortDelays();
}

void FrameScheduler::AddFrameEvent(const Key& key, Callback<> tick) {
    // A silent entry is that of a destroyed owner whose address is in use again.
    FrameEvent*& entry = registered[key];
    if (!entry || !entry->tick)
        entry = &frameEvents.emplace_back(FrameEvent{key, std::move(tick)});
}

void FrameScheduler::RemoveFrameEvent(const Key& key) {
    if (const auto entry = registered.extract(key))
        entry.mapped()->tick = nullptr;
}

bool FrameScheduler::HasFrameEvent(const Key& key) const {
    const auto found = registered.find(key);
    return found != registered.end() && found->second->tick;
}

void FrameScheduler::RunFrameEvents() {
    for (auto event = frameEvents.begin(); event != frameEvents.end();) {
        try {
            event->tick();
        } catch (...) {
            // It would fail again in every frame and starve all the work behind it.
            RemoveFrameEvent(event->key);
            throw;
        }
        if (event->tick) {
            ++event;
            continue;
        }
        if (const auto entry = registered.find(event->key);
            entry != registered.end() && entry->second == &*event)
            registered.erase(entry);
        event = frameEvents.erase(event);
    }
}

void FrameScheduler::RunShortDelays() {
    // What a running delay queues lies beyond `index`, and so waits for the next frame.
    for (auto index = std::ssize(delayEvents) - 1; index >= 0; --index) {
        const auto delay = delayEvents.begin() + index;
        if (--delay->framesLeft > 0)
            continue;
        const Callback<> callback = std::move(delay->callback);
        delayEvents.erase(delay);
        callback();
    }
}
