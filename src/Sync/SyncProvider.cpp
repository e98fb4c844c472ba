/*
 * Times a back-end's requests by checking the clock in a screen frame event, and holds the record
 * and callback of the action in hand until the run ends.
 */
#include "Sync/SyncProvider.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"

namespace {

constexpr qint64 watchdogTimeout = 20'000;

} // namespace

void SyncProvider::Open() {
    isOpen = true;
}

void SyncProvider::Close() {
    isOpen = false;
}

void SyncProvider::StartWatchdog() {
    requestStartTime = theDoc.Now();
    theDoc.screen->RegisterFrameEvent(*this, &SyncProvider::WatchdogTick);
}

void SyncProvider::WatchdogTick() {
    if (theDoc.Now() <= requestStartTime + watchdogTimeout)
        return;
    // Unregistered before the report, so that a handler which starts another request keeps its new
    // watchdog.
    EndWatchdog();
    RequestTimeout();
}

void SyncProvider::EndWatchdog() {
    theDoc.screen->UnregisterFrameEvent(*this, &SyncProvider::WatchdogTick);
}

void SyncProvider::RemoteAction(const SyncRecord& record, Callback<> success) {
    syncRecord = record;
    syncSuccessCallback = std::move(success);
}

void SyncProvider::EndRemoteAction() {
    syncRecord = {};
    syncSuccessCallback = nullptr;
}
