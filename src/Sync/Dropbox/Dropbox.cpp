/*
 * Runs the Dropbox client's life cycle and keeps account of its open requests. Open creates the
 * client and ties its events to handlers; Close aborts what is running and lets the client go.
 * SaveRequest and PurgeRequest keep the list of open requests, and the watchdog runs only while
 * that list has entries. Lost connections and refused tokens cancel the whole sync, while other
 * faults may just be logged.
 */
#include "Sync/Dropbox/Dropbox.h"

#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Logging.h"
#include "Core/Preferences.h"
#include "Platform/Settings.h"
#include "Sync/Sync.h"
#include "Sync/SyncConstants.h"

namespace {

using Type = DropboxEvent::Type;

/// Takes whole leading components off a path.
QString WithoutPrefix(const QString& path, const QString& prefix) {
    // The added slashes let only whole components match: prefix "a" is taken off "a/b" but not off
    // "ab/c". A path equal to the prefix yields an empty string.
    return (path + '/').startsWith(prefix + '/') ? path.mid(prefix.size() + 1) : path;
}

} // namespace

Dropbox::Dropbox(Document& theDoc) : SyncProvider(theDoc) {
    syncProviderShortName = "Dropbox";
}

void Dropbox::Open() {
    // Opening again keeps the client, so its listeners are not registered twice. The token is read
    // only here; later changes reach the client through StoreBearerToken.
    if (!dropboxClient) {
        dropboxClient = std::make_unique<DropboxClient>(
            theDoc.host,
            DropboxConfig(*theDoc.settings, theDoc.preferences->GetEncryptedStore(bearerTokenKey)));
        RegisterAllEventListeners();
    }
    SyncProvider::Open();
}

void Dropbox::Close() {
    CancelPriorRequests();
    if (dropboxClient) {
        dropboxClient->RemoveEventListeners(*this);
        // One of its events may be what led here.
        KeepUntilEventEnds(std::move(dropboxClient));
    }
    SyncProvider::Close();
}

void Dropbox::CancelPriorRequests() {
    // The list is emptied before the first abort, so a handler that an abort sets off may call
    // PurgeRequest without disturbing this loop.
    for (const auto& request : std::exchange(openRequests, {}))
        request->Abort();
    recordRequest.reset();
    dropboxProcess = Process::None;
    EndWatchdog();
}

bool Dropbox::IsAuthorized() const {
    return !theDoc.preferences->GetEncryptedStore(bearerTokenKey).isEmpty();
}

bool Dropbox::HasAddress() const {
    const Settings& settings = *theDoc.settings;
    return !settings.dropboxApiHost.isEmpty() && !settings.dropboxContentHost.isEmpty() &&
           !settings.dropboxApiV2Host.isEmpty();
}

// Requests are stopped first, so that none is still under way when the token and the sync database
// go.
void Dropbox::Deauthorize() {
    CancelPriorRequests();
    StoreBearerToken({});
    theDoc.sync->RemoveDatabase();
}

// Updates the running client as well as the store; otherwise it would go on using the old token
// until it was created anew.
void Dropbox::StoreBearerToken(const QString& token) {
    theDoc.preferences->SetEncryptedStore(bearerTokenKey, token);
    if (dropboxClient)
        dropboxClient->config.setAccessCode(token);
}

QString Dropbox::GetDropboxPath(const QString& scenesFolderPath) {
    const QString syncFolder =
        SyncConstants::dropboxTopLevelFolder.mid(1) + '/' + FileEssentials::syncFolderName;
    return scenesFolderPath.isEmpty() ? syncFolder : syncFolder + '/' + scenesFolderPath;
}

// Undoes GetDropboxPath: the sync folder itself gives an empty path, and what lies below it gives
// the rest.
QString Dropbox::GetScenesFolderPath(const QString& dropboxPath) {
    return WithoutPrefix(WithoutPrefix(dropboxPath, ""), GetDropboxPath({}));
}

void Dropbox::RegisterAllEventListeners() {
    using Topic = DropboxTopic;
    RegisterEventListener(Type::Result(Topic::Metadata), &Dropbox::MetaDataResult);
    RegisterEventListener(Type::Fault(Topic::Metadata), &Dropbox::MetaDataFault);
    for (const Topic topic : {Topic::GetFile, Topic::PutFile, Topic::FileCreateFolder, Topic::FileDelete})
        RegisterEventListener(Type::Result(topic), &Dropbox::FileOperationSuccess);
    // FileDelete is left out because its fault has a handler of its own, registered next.
    for (const Topic topic : {Topic::GetFile, Topic::PutFile, Topic::FileCreateFolder})
        RegisterEventListener(Type::Fault(topic), &Dropbox::FileOperationFailure);
    RegisterEventListener(Type::Fault(Topic::FileDelete), &Dropbox::FileDeleteFault);
    RegisterEventListener(Type::Fault(Topic::Connection), &Dropbox::ConnectionFault);
    RegisterEventListener(Type::Fault(Topic::AccessToken), &Dropbox::AccessTokenFault);
    for (const Topic topic :
         {Topic::AccountCreate, Topic::AccountInfo, Topic::CopyRef, Topic::Delta, Topic::FileCopy,
          Topic::FileMove, Topic::Media, Topic::Revision, Topic::Restore, Topic::Search, Topic::Shares,
          Topic::Thumbnails, Topic::Token, Topic::ChunkedUpload, Topic::CommitChunkedUpload})
        RegisterEventListener(Type::Fault(topic), &Dropbox::FaultHandler);
    // Progress counts as a sign of life, so a long transfer does not time out while data still
    // moves.
    dropboxClient->progressed.Connect(Bind([this] { RestartWatchdog(); }));
}

void Dropbox::RegisterEventListener(Type type, Handler handler) {
    dropboxClient->AddEventListener(
        type, Bind([this, handler](const DropboxEvent& event) { (this->*handler)(event); }));
}

void Dropbox::SaveRequest(const DropboxClient::Request& request) {
    // PurgeRequest removes one entry only, so a request listed twice would stay open and keep the
    // watchdog running.
    if (!openRequests.contains(request))
        openRequests.append(request);
    RestartWatchdog();
}

// The result is false for a request that is no longer listed, for instance after
// CancelPriorRequests.
bool Dropbox::PurgeRequest(const DropboxClient::Request& request) {
    const bool wasOpen = openRequests.removeOne(request);
    RestartWatchdog();
    return wasOpen;
}

void Dropbox::RestartWatchdog() {
    if (openRequests.isEmpty())
        EndWatchdog();
    else
        StartWatchdog();
}

void Dropbox::RequestTimeout() {
    SyncProvider::RequestTimeout();
    theDoc.QuickAlert("Dropbox", "The Dropbox operation timed out. Are you online?");
    theDoc.sync->CancelSync("No Network");
}

void Dropbox::ConnectionFault(const DropboxEvent& event) {
    PurgeRequest(event.request);
    theDoc.sync->CancelSync("No Network");
}

// The request is not purged singly, since Deauthorize drops all that are open.
void Dropbox::AccessTokenFault(const DropboxEvent&) {
    theDoc.QuickAlert(
        "Dropbox",
        "Access was denied to your Dropbox folder, or you went offline. You will need to sign in again.");
    theDoc.sync->CancelSync("Error");
    Deauthorize();
}

// Only logs the failure and leaves the sync running. The event must carry a DropboxFailure, as its
// text is read unchecked.
void Dropbox::FaultHandler(const DropboxEvent& event) {
    PurgeRequest(event.request);
    theDoc.logging->FrameLog("Error   : " + event.type.Name() + ' ' + event.As<DropboxFailure>()->text);
}
