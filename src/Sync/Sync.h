#pragma once

#include "Platform/Callback.h"

#include <QString>

class Document;

/// Keeps the scenes folder in step with the sync service.
class Sync : public Owner {
public:
    explicit Sync(Document&) {}

    void Init() {}
    void AppActivate() {}
    bool IsBusy() const { return false; }
    bool CheckLocalChangesIfAuthorized() { return false; }
    void ApplyCallback(const QString& /*progressText*/, Callback<> /*success*/, Callback<> /*failure*/) {}
    void SyncNowWithCallback(const QString& /*progressText*/, Callback<> /*success*/,
                             Callback<> /*failure*/) {}
    void ScheduledSync() {}
    void CancelSync(const QString& /*reason*/) {}
    void ForceCancelSync() {}
    void RemoveDatabase() {}
};
