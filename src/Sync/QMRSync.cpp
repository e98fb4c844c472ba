/*
 * Carries out the remote side of a sync run: the listing, uploads, downloads and deletions. For
 * uploads and downloads, a DoNext method takes one record, starts its transfer and returns; the
 * transfer's callback calls it again until the queue is empty and the phase's own callback hands
 * control back. `transferRecord`, `loader` and `timer` are shared by these steps, so a request
 * must have ended before the next begins. Errors that stop the work end in Sync::CancelSync, which
 * in turn calls CancelPriorRequests here.
 */
#include "Sync/QMRSync.h"

#include "Core/Document.h"
#include "Core/Preferences.h"
#include "Core/WebLinks.h"
#include "Dialog/DialogBox.h"
#include "Platform/Host.h"
#include "Sync/QMRAccount.h"
#include "Sync/Sync.h"
#include "Toolbox/Constants.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr qint64 apiTimeout = 30'000;
// Covers a whole file, since the timer is started once per request and not again as data arrives.
constexpr qint64 transferTimeout = 60'000;

// Leaves folders out, so the result can be empty although there are records.
QJsonArray FilePaths(const std::deque<SyncRecord>& records) {
    QJsonArray paths;
    for (const SyncRecord& record : records) {
        if (!record.isFolder)
            paths.append(record.RemotePath());
    }
    return paths;
}

// The queue must not be empty, which the callers' loops check; front() on an empty deque is
// undefined.
SyncRecord TakeFirst(std::deque<SyncRecord>& records) {
    SyncRecord first = std::move(records.front());
    records.pop_front();
    return first;
}

} // namespace

QMRSync::QMRSync(Document& theDoc) : SyncProvider(theDoc), timer(theDoc.host.GetClock()) {
    syncProviderShortName = "QMR";
}

void QMRSync::Close() {
    CancelPriorRequests();
    SyncProvider::Close();
}

void QMRSync::CancelPriorRequests() {
    loader.Abort();
    // Without this, the timer of an abandoned request would still fire, show its alert and cancel
    // whatever ran by then.
    timer.Stop();
}

bool QMRSync::IsAuthorized() const {
    return theDoc.qmrAccount->IsSignedIn();
}

bool QMRSync::HasAddress() const {
    return !theDoc.constants->syncRoot.isEmpty();
}

void QMRSync::SetupPage(DialogBox& box) {
    theDoc.qmrAccount->AddAccountRows(box);
    box.Build();
}

void QMRSync::RequestTimeout() {
    theDoc.QuickAlert("Sync", "The operation timed out. Are you online?");
}

void QMRSync::LoadFullState() {
    theDoc.Trace();
    theDoc.sync->SyncMessage("Scanning...");
    SyncAPI("GetDirectoryListing", std::nullopt,
            Bind([this](const QJsonObject& reply) { RemoteDirectoryListingDone(reply); }));
}

void QMRSync::RemoteDirectoryListingDone(const QJsonObject& reply) {
    theDoc.Trace();
    const QJsonObject listing = reply["directoryListing"].toObject();
    const QJsonObject files = listing["files"].toObject();
    // Filled anew from each listing, so that someone who no longer shares drops out. This has to
    // be done before the files are gone through, as `isSharer` looks here.
    sharingKeys.clear();
    if (const QJsonArray sharers = listing["sharingUserInfos"].toArray(); !sharers.isEmpty()) {
        for (const QJsonValue sharer : sharers) {
            theDoc.preferences->SetSharedFolderName(sharer["key"].toString(), sharer["name"].toString());
            sharingKeys << sharer["key"].toString();
        }
        theDoc.preferences->SavePreferences();
    }
    // What others share says nothing about whether the service still has this account's own files.
    const auto isSharer = [this](const QString& folder) { return sharingKeys.contains(folder); };
    // Stays true for an empty listing and for one with only shared files. The first file that has
    // no sharer turns it false, and the `&&` below keeps it so.
    safeMode = true;
    for (auto file = files.begin(); file != files.end(); ++file) {
        const QJsonObject entry = file.value().toObject();
        safeMode = safeMode && !Sync::SharerOf(file.key(), isSharer).isEmpty();
        theDoc.sync->CreateUpdateRemoteItem(file.key(), /*isFolder=*/false, entry["size"].toInteger(),
                                            entry["md5"].toString(), entry["modified"].toInteger(),
                                            entry["url"].toString());
    }
    // Comes after the loop, because the comparison needs the whole remote side.
    theDoc.sync->ProcessSyncStatus();
}

void QMRSync::DoUploads() {
    theDoc.Trace();
    theDoc.sync->SyncMessage("Scanning...");
    SyncAPI("RequestUploads", QJsonObject{{"files", FilePaths(uploadRecords)}},
            Bind([this](const QJsonObject& reply) { GotUploadPermissions(reply); }));
}

void QMRSync::GotUploadPermissions(const QJsonObject& reply) {
    QHash<QString, QString> addresses;
    const QJsonArray permissions = reply["uploadPermissions"].toArray();
    // Permissions are matched to records by the requested path, so their order in the reply
    // doesn't matter.
    for (const QJsonValue permission : permissions)
        addresses.insert(permission["requested"].toString(), permission["uploadUrl"].toString());
    listedAddresses.clear();
    for (SyncRecord& record : uploadRecords) {
        // Saved before the next line overwrites it: DoNextUpload may need the old address to fetch
        // the copy that the upload will replace. The key is `path`, while permissions go by
        // RemotePath().
        listedAddresses.insert(record.path, record.remoteUrl);
        record.remoteUrl = addresses.value(record.RemotePath(), record.remoteUrl);
    }
    DoNextUpload();
}

// Rows that need no transfer are passed over within the loop. Once a transfer has started the
// method must return, since `transferRecord` belongs to that transfer until its callback runs.
void QMRSync::DoNextUpload() {
    while (!uploadRecords.empty()) {
        transferRecord = TakeFirst(uploadRecords);
        // Without an address there is nowhere to send the file, and the row just leaves the queue.
        if (transferRecord.isFolder || transferRecord.remoteUrl.isEmpty())
            continue;
        // The remote file is fetched first, from its listed address, since `remoteUrl` may by now
        // be the one to upload to. RemoteCopyReceived then goes on with the upload.
        if (Sync::MustKeepRemoteCopy(transferRecord)) {
            Transfer({.url = listedAddresses.value(transferRecord.path)},
                     Bind([this](const QByteArray& content) { RemoteCopyReceived(content); }));
            return;
        }
        if (StartUpload())
            return;
    }
    uploadCallback();
}

void QMRSync::RemoteCopyReceived(const QByteArray& content) {
    // Another version than the listed one has not been decided on, so nothing is replaced.
    if (!IsListedContent(transferRecord, content))
        return DoNextUpload();
    // The copy has to be in the trash before the upload replaces the original; if it can't be
    // kept, the run ends with the remote file untouched.
    if (const auto error = theDoc.sync->KeepInTrash(transferRecord, content))
        return TransferError(*error);
    if (!StartUpload())
        DoNextUpload();
}

// After false no callback will follow, so the caller has to move on to the next row itself or the
// queue would stall.
bool QMRSync::StartUpload() {
    const auto content = theDoc.sync->BeginUpload(transferRecord);
    if (!content)
        return false;
    Transfer({.method = "PUT", .url = transferRecord.remoteUrl, .body = *content, .once = true},
             Bind([this](const QByteArray&) {
                 // Must precede DoNextUpload, which puts the next row into `transferRecord`.
                 theDoc.sync->FinishUpload(transferRecord);
                 DoNextUpload();
             }));
    return true;
}

bool QMRSync::IsListedContent(const SyncRecord& record, const QByteArray& content) {
    // Empty content never matches, even where size 0 was listed. Without a listed hash the size
    // alone decides: for 120 listed bytes, 120 received ones pass and 119 don't.
    return !content.isEmpty() && content.size() == record.remoteNewSize &&
           (record.remoteHash.isEmpty() || record.remoteHash == SyncIndexer::Hash(content));
}

void QMRSync::DoDownloads() {
    theDoc.Trace();
    DoNextDownload();
}

void QMRSync::DoNextDownload() {
    Sync& sync = *theDoc.sync;
    while (!downloadRecords.empty()) {
        transferRecord = TakeFirst(downloadRecords);
        if (transferRecord.isFolder) {
            // Needs no request. mkpath also makes missing parents and accepts a folder that is
            // already there.
            QDir().mkpath(sync.LocalPath(transferRecord));
        } else if (sync.BeginDownload(transferRecord)) {
            Transfer({.url = transferRecord.remoteUrl},
                     Bind([this](const QByteArray& content) { DownloadComplete(content); }));
            return;
        }
    }
    downloadCallback();
}

void QMRSync::DownloadComplete(const QByteArray& content) {
    // Anything else is damaged, or a version that this run has not decided on.
    const QString& listedHash = transferRecord.remoteHash;
    // A file with another hash is passed over and the run goes on, whereas a failure to store a
    // file ends it. Without a listed hash the content is taken as it came.
    if (listedHash.isEmpty() || listedHash == SyncIndexer::Hash(content)) {
        if (const auto error = theDoc.sync->FinishDownload(transferRecord, content))
            return TransferError(*error);
    }
    DoNextDownload();
}

void QMRSync::DoRemoteDeletions() {
    theDoc.Trace();
    const QJsonArray paths = FilePaths(deleteRecords);
    // With nothing to delete, or only folders, no request is sent and the phase ends at once.
    if (paths.isEmpty())
        return deleteCallback();
    theDoc.sync->SyncMessage("Cleaning Up...");
    SyncAPI("DeleteFiles", QJsonObject{{"files", paths}},
            Bind([this](const QJsonObject&) { RemoteDeleteComplete(); }));
}

void QMRSync::RemoteDeleteComplete() {
    SyncDatabase& database = theDoc.sync->Database();
    database.InTransaction([&] {
        // Runs only after the service has reported success. The exchange empties the queue, and
        // all its rows, folders included, are marked as gone in one transaction.
        for (SyncRecord& record : std::exchange(deleteRecords, {})) {
            record.remoteNewPresent = false;
            database.WriteRecord(record);
        }
    });
    deleteCallback();
}

void QMRSync::SyncAPI(const QString& name, const std::optional<QJsonObject>& body,
                      const ReplyHandler& handler) {
    // Read afresh for each call, since the user may have signed out since the run began.
    const QString token = theDoc.qmrAccount->SessionToken();
    if (token.isEmpty())
        return theDoc.sync->CancelSync("Canceled");
    if (!WebLinks::RequireAddress(theDoc, theDoc.constants->syncRoot, "apiBaseUrl"))
        return theDoc.sync->CancelSync("Error");

    HttpRequest request{.url = theDoc.constants->syncRoot + name,
                        .headers = {{QMRAccount::sessionKey, token.toUtf8()}}};
    if (body) {
        request.method = "POST";
        request.contentType = "application/json";
        request.body = QJsonDocument(*body).toJson(QJsonDocument::Compact);
        request.once = true;
    }
    Send(request,
         Bind([this, handler](const HttpResponse& response) { APILoadComplete(response, handler); }));
    timer.Start(apiTimeout, Bind([this] { APIError("Control Connection timed out.", "API Timeout"); }));
}

void QMRSync::APILoadComplete(const HttpResponse& response, const ReplyHandler& handler) {
    // No reply came at all: the run ends with a reason on the panel but no alert.
    if (response.status == 0 && !response.refused)
        return theDoc.sync->CancelSync("No Network");
    const QJsonDocument reply = QJsonDocument::fromJson(response.body);
    // Tested before the message, or a dead token would be reported as an ordinary error and stay
    // stored. A body that isn't an object gives empty strings here and falls through to the later
    // tests.
    if (reply["errorCode"].toString() == QMRAccount::deadSessionCode)
        return theDoc.qmrAccount->SessionExpired();
    // The service's own words go before the status: a 403 with the message "Quota exceeded" shows
    // that text, and a 500 without one shows `response.error`.
    if (const QString message = reply["errorMessage"].toString(); !message.isEmpty())
        APIError(message);
    else if (!response.Succeeded())
        APIError(response.error);
    else if (!reply.isObject())
        APIError("Couldn't decode data from server");
    else
        handler(reply.object());
}

void QMRSync::APIError(const QString& detail, const QString& reason) {
    theDoc.QuickAlert("Web Service Error",
                      detail.isEmpty() ? "Communication error." : "Communication error.\r\n\r\n" + detail);
    // `detail` is for the alert, while `reason` is the short text that the sync panel shows.
    theDoc.sync->CancelSync(reason);
}

void QMRSync::Transfer(const HttpRequest& request, const ContentHandler& handler) {
    // Names the file from `transferRecord`, which therefore has to be set before Transfer is
    // called.
    theDoc.sync->SyncMessage(transferRecord);
    // Only a successful reply reaches the handler, so the body of an error page is never stored as
    // a file.
    Send(request, Bind([this, handler](const HttpResponse& response) {
             if (response.Succeeded())
                 handler(response.body);
             else
                 TransferError(response.error);
         }));
    // A timeout aborts the request by way of CancelSync.
    timer.Start(transferTimeout,
                Bind([this] { TransferError("Transfer Connection timed out.", "Transfer Timeout"); }));
}

void QMRSync::TransferError(const QString& detail, const QString& reason) {
    theDoc.QuickAlert("Sync Error", detail);
    theDoc.sync->CancelSync(reason);
}

void QMRSync::Send(const HttpRequest& request, Callback<void(const HttpResponse&)> done) {
    loader = theDoc.host.Http().Send(request, Bind([this, done](const HttpResponse& response) {
                                         // Has to come before `done`, which may send the next
                                         // request and start this same timer for it; stopping it
                                         // afterwards would leave that request without a timeout.
                                         timer.Stop();
                                         done(response);
                                     }));
}
