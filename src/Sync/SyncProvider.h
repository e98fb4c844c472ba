#pragma once

#include "Platform/Callback.h"
#include "Sync/SyncRecord.h"

#include <QSet>

#include <deque>

class DialogBox;
class Document;

/// The base of the sync back-ends, each of which knows one remote store. In a run the engine calls
/// `LoadFullState`, `DoUploads`, `DoDownloads`, `DoRemoteDeletions` and `EndRemoteAction`, each when the
/// one before has finished. A back-end that fails calls `Sync::CancelSync` instead of finishing.
class SyncProvider : public Owner {
public:
    explicit SyncProvider(Document& theDoc) : theDoc(theDoc) {}

    virtual void Open();
    virtual void Close();
    /// Aborts every request; nothing of them is reported afterwards. May come at any moment.
    virtual void CancelPriorRequests() {}

    /// No run starts without this.
    virtual bool IsAuthorized() const { return false; }
    /// No automatic run starts without this.
    virtual bool HasAddress() const { return true; }
    virtual void Deauthorize() {}
    /// Fills and builds the "Sync Setup" dialog.
    virtual void SetupPage(DialogBox& /*box*/) {}

    /// One deadline for all requests: `RequestTimeout` follows 20 s after the latest start.
    virtual void StartWatchdog();
    virtual void WatchdogTick();
    virtual void EndWatchdog();
    virtual void RequestTimeout() {}

    /// Reports every remote file through `Sync::CreateUpdateRemoteItem`, sets `safeMode` and calls
    /// `Sync::ProcessSyncStatus`.
    virtual void LoadFullState() {}
    /// Each works through its records below and then calls its callback once, also for none.
    virtual void DoDownloads() {}
    virtual void DoUploads() {}
    virtual void DoRemoteDeletions() {}

    /// The record-by-record form of the work: carries out the record's command, then calls `success`.
    virtual void RemoteAction(const SyncRecord& record, Callback<> success);
    /// The run has passed all its phases.
    virtual void EndRemoteAction();

    QString syncProviderShortName = "Remote";
    /// The latest listing held no file at all, so nothing is deleted on the device.
    bool safeMode = false;
    /// The keys of those who share folders with this account, as the latest listing named them.
    QSet<QString> sharingKeys;

    // Set by the engine before each phase.
    std::deque<SyncRecord> downloadRecords;
    Callback<> downloadCallback;
    std::deque<SyncRecord> uploadRecords;
    Callback<> uploadCallback;
    std::deque<SyncRecord> deleteRecords;
    Callback<> deleteCallback;

protected:
    Document& theDoc;
    bool isOpen = false;
    // As handed to `RemoteAction`.
    SyncRecord syncRecord;
    Callback<> syncSuccessCallback;

private:
    qint64 requestStartTime = 0;
};
