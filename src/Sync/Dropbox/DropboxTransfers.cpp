/*
 * Carries out the records of a sync run one at a time: uploads, downloads and remote deletions.
 * The base class's RemoteAction() sets the current record and its callback, StartCommand() sends
 * the request, and FileOperationSuccess() books the result and calls syncSuccessCallback, which
 * leads back to DoNextRecord(). syncRecord and recordRequest are shared by all of these, so only
 * one record may be under way. A failure cancels the run instead of calling back.
 */
#include "Sync/Dropbox/Dropbox.h"

#include "Core/Document.h"
#include "Core/Logging.h"
#include "Sync/Dropbox/KnownDigests.h"
#include "Sync/Sync.h"

#include <QDir>

void Dropbox::DoUploads() {
    DoNextRecord(uploadRecords, uploadCallback);
}

void Dropbox::DoDownloads() {
    DoNextRecord(downloadRecords, downloadCallback);
}

void Dropbox::DoRemoteDeletions() {
    DoNextRecord(deleteRecords, deleteCallback);
}

void Dropbox::DoNextRecord(std::deque<SyncRecord>& records, const Callback<>& done) {
    // A loop, since there may be thousands of records in a row that need no request.
    while (!records.empty()) {
        // The base version is named on purpose: the override below would start the command itself
        // and call back at once for records without a request, turning the loop into recursion.
        SyncProvider::RemoteAction(records.front(),
                                   Bind([this, &records, done] { DoNextRecord(records, done); }));
        // Removed before the command starts, because the callback goes on with whatever is then in
        // front.
        records.pop_front();
        theDoc.sync->SyncMessage(syncRecord);
        if (StartCommand())
            return;
    }
    done();
}

void Dropbox::RemoteAction(const SyncRecord& record, Callback<> success) {
    SyncProvider::RemoteAction(record, std::move(success));
    // Nothing was sent, so no event will come to report success.
    if (!StartCommand())
        syncSuccessCallback();
}

bool Dropbox::StartCommand() {
    theDoc.Trace();
    const QString path = GetDropboxPath(syncRecord.RemotePath());
    // Cleared so that a command without a request returns false and does not leave the previous
    // request as the current one.
    recordRequest.reset();
    switch (syncRecord.command) {
    case SyncCommand::DeleteRemote: recordRequest = dropboxClient->fileDelete(path); break;
    case SyncCommand::UploadNew:
    case SyncCommand::UploadChanged: recordRequest = StartUpload(path); break;
    case SyncCommand::DownloadNew:
    case SyncCommand::DownloadChanged: recordRequest = StartDownload(path); break;
    default: theDoc.logging->Log(QString("Unhandled Command: %1").arg(int(syncRecord.command)));
    }
    if (recordRequest)
        SaveRequest(recordRequest);
    return recordRequest != nullptr;
}

DropboxClient::Request Dropbox::StartUpload(const QString& path) {
    if (syncRecord.isFolder)
        return dropboxClient->fileCreateFolder(path);
    const auto content = theDoc.sync->BeginUpload(syncRecord);
    if (!content)
        return nullptr;
    // Noted beforehand, because the content may arrive although its confirmation does not.
    syncRecord.remoteUrl = KnownDigests(syncRecord.remoteUrl).Add(*content).Text();
    theDoc.sync->WriteRecord(syncRecord);
    // The path is split at its last slash: "A/B/c.txt" becomes folder "A/B" and name "c.txt".
    return dropboxClient->putFile(path.section('/', 0, -2), path.section('/', -1), *content);
}

DropboxClient::Request Dropbox::StartDownload(const QString& path) {
    if (syncRecord.isFolder) {
        QDir().mkpath(theDoc.sync->LocalPath(syncRecord));
        return nullptr;
    }
    return theDoc.sync->BeginDownload(syncRecord) ? dropboxClient->getFile(path) : nullptr;
}

void Dropbox::FileOperationSuccess(const DropboxEvent& event) {
    // A status report is followed by the event that says how the request has ended.
    if (event.As<DropboxStatusReport>() || !PurgeRequest(event.request) || event.request != recordRequest)
        return;

    Sync& sync = *theDoc.sync;
    if (const auto* content = event.As<QByteArray>()) {
        // Starts afresh, since the downloaded content replaces what the older pairs described.
        syncRecord.remoteUrl = KnownDigests().Add(*content).Text();
        if (const auto error = sync.FinishDownload(syncRecord, *content)) {
            theDoc.QuickAlert("Sync Error", *error);
            sync.CancelSync("Error");
            return;
        }
    } else if (event.type.topic == DropboxTopic::PutFile) {
        sync.FinishUpload(syncRecord);
    } else if (event.type.topic == DropboxTopic::FileDelete) {
        // Should the run fail later, the row must not delete a new file of that name in the next.
        sync.Database().FinalizeRecord(syncRecord.path);
    }
    syncSuccessCallback();
}

void Dropbox::FileDeleteFault(const DropboxEvent& event) {
    // A file that is already gone is what the deletion wanted, so the record is finalized as after
    // a success.
    if (event.As<DropboxFailure>()->IsNotFound())
        FileOperationSuccess(event);
    else
        FileOperationFailure(event);
}

void Dropbox::FileOperationFailure(const DropboxEvent& event) {
    constexpr auto reason = "File Transfer Failure";
    // The request is purged before the run is canceled, as it has already ended.
    PurgeRequest(event.request);
    theDoc.logging->Log(reason);
    theDoc.sync->CancelSync(reason);
}
