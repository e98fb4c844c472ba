/*
 * Lists remote folders for two scans, one of the scenes to sync and one of the shared folders that
 * can be received. Both work through remoteScanStack: a folder on it becomes a listing request, a
 * listing may push further folders, and pendingMetaData counts the listings still open. Unless a
 * failure is fatal, each answer leads to ContinueScan(), which sends what is on the stack and
 * hands over to the sync engine once the count is zero. dropboxProcess tells which scan an answer
 * belongs to, so the two must not overlap.
 */
#include "Sync/Dropbox/Dropbox.h"

#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Preferences.h"
#include "Sync/Dropbox/KnownDigests.h"
#include "Sync/Sync.h"

namespace {

constexpr int notModifiedStatus = 304;
constexpr auto markerText = "Plotvane Sync Marker. This file must not be removed!";

QString Joined(const QString& folder, const QString& name) {
    return folder.isEmpty() ? name : folder + '/' + name;
}

QString WithoutLeadingSlash(const QString& path) {
    return path.startsWith('/') ? path.mid(1) : path;
}

QString ReceivedPath(const QString& name) {
    return Dropbox::GetDropboxPath(FileEssentials::partnerScenesName + '/' + name);
}

// Only a live file counts; a folder or a deleted entry of the marker's name does not. The text
// inside the marker is not looked at.
bool HasMarker(const DropboxFile& listing) {
    return std::ranges::any_of(listing.contents, [](const DropboxFile& entry) {
        return !entry.isDir && !entry.isDeleted && entry.Name() == Sync::shareMarkerFilename;
    });
}

} // namespace

// What the two scans have in common

void Dropbox::StartScan(Process process) {
    dropboxProcess = process;
    // The empty path stands for the root of either scan.
    remoteScanStack = {QString()};
    pendingMetaData = 0;
    ContinueScan();
}

// Every listing must be sent through here, since both MetaDataResult() and MetaDataFault() lower
// the count by one for it.
void Dropbox::SaveListingRequest(const DropboxClient::Request& request) {
    SaveRequest(request);
    ++pendingMetaData;
}

void Dropbox::MetaDataResult(const DropboxEvent& event) {
    // Any other status is followed by the event that ends the request.
    const auto* report = event.As<DropboxStatusReport>();
    // A status other than 304 returns before PurgeRequest(), so the request stays registered for
    // the event that ends it.
    if ((report && report->httpStatus != notModifiedStatus) || !PurgeRequest(event.request))
        return;

    // The count drops before the listing is read, and ContinueScan() comes after. With two
    // subfolders in the root it goes from 1 to 0 and then to 2, and the zero in between is not
    // taken for the end.
    --pendingMetaData;
    const auto* listing = event.As<DropboxFile>();
    if (dropboxProcess == Process::ScanScenes && listing) {
        ScanScenesMetaData(*listing);
    } else if (dropboxProcess == Process::ScanScenes) {
        theDoc.sync->SetRemoteFolderUnchanged(GetScenesFolderPath(report->path));
    } else if (listing) {
        ScanShareMarkerMetaData(*listing);
    }
    ContinueScan();
}

void Dropbox::MetaDataFault(const DropboxEvent& event) {
    if (!PurgeRequest(event.request))
        return;

    --pendingMetaData;
    const QString& path = event.request->pathReference;
    const bool notFound = event.As<DropboxFailure>()->IsNotFound();
    // In the marker scan only a failed root listing is fatal. Any other folder that fails is
    // merely left out.
    bool fatal = path.isEmpty();
    if (dropboxProcess == Process::ScanScenes) {
        safeMode = true;
        // Before the first upload there is no sync folder. Going on after any other failure would take
        // the files that were not listed for new ones, and upload them over what is there.
        fatal = !notFound || !GetScenesFolderPath(path).isEmpty();
    } else if (const QString name = path.section('/', -1);
               notFound && shareMarkerDeepFolders.contains(name)) {
        // The folder has a marker but is not yet at its place among the received ones, so it can
        // be offered.
        shareMarkerFolders << name;
    }

    if (fatal)
        theDoc.sync->CancelSync("Error");
    else
        ContinueScan();
}

void Dropbox::ContinueScan() {
    if (dropboxProcess == Process::ScanShareMarkers) {
        WrapScanShareMarkerMetaData();
    } else if (dropboxProcess == Process::ScanScenes) {
        // The stack is emptied into requests before the count is tested; otherwise folders just
        // found would be missed and the scan would end early.
        LoadRemoteStackItems();
        if (pendingMetaData == 0)
            theDoc.sync->ProcessSyncStatus();
    }
}

// The scenes

void Dropbox::LoadFullState() {
    theDoc.Trace();
    safeMode = true;
    markedFolders.clear();
    StartScan(Process::ScanScenes);
}

void Dropbox::LoadRemoteStackItems() {
    while (!remoteScanStack.isEmpty()) {
        theDoc.sync->SyncMessage("Comparing...");
        // All folders are requested at once and may be answered in any order, so the handler takes
        // the folder from the page's own path.
        const QString folder = remoteScanStack.takeLast();
        SaveListingRequest(dropboxClient->list_folder(
            {{"path", folder.isEmpty() ? FileEssentials::syncFolderName
                                       : FileEssentials::syncFolderName + '/' + folder},
             {"recursive", false},
             {"include_media_info", false},
             {"include_deleted", false},
             {"include_has_explicit_shared_members", false}}));
    }
}

void Dropbox::ScanScenesMetaData(const DropboxFile& page) {
    const QString folder = GetScenesFolderPath(page.path);
    for (const DropboxFile& entry : page.contents)
        ReportRemoteItem(Joined(folder, entry.Name()), entry);
    // A long folder arrives in several pages. The marker may be on the first, so it is remembered
    // until the last page decides whether one has to be uploaded.
    if (HasMarker(page))
        markedFolders << folder;

    if (page.hasMore) {
        // The next page is counted like a new listing, which keeps the scan open between pages.
        SaveListingRequest(dropboxClient->list_folder_continue(page));
    } else if (folder.isEmpty()) {
        theDoc.preferences->Set(Pref::dropboxRootHash, page.hash);
        theDoc.preferences->SavePreferences();
    } else if (!markedFolders.contains(folder)) {
        // Saved without being counted, so the scan does not wait for this upload. The root is
        // handled above and gets no marker.
        SaveRequest(dropboxClient->putFile(GetDropboxPath(folder), Sync::shareMarkerFilename, markerText));
    }
}

void Dropbox::ReportRemoteItem(const QString& path, const DropboxFile& entry) {
    // An invalid folder is not pushed either, so nothing below it is listed.
    if (entry.isDeleted || Sync::ValidatePath(path.toLower(), entry.isDir) != Sync::PathValidity::Valid)
        return;
    // Folders get no rows: on both sides they come with their files.
    if (entry.isDir) {
        remoteScanStack << path;
        return;
    }
    safeMode = false;
    const QString md5 = RemoteMd5(path, entry);
    theDoc.sync->CreateUpdateRemoteItem(path, /*isFolder=*/false, entry.bytes, md5,
                                        entry.modified.toSecsSinceEpoch(),
                                        KnownDigests().Add(entry.hash, md5).Text());
}

// Finds the MD5 for a listed file without downloading it. The pairs noted in the record are tried
// first, then the local file. If neither knows the digest, Dropbox's own is returned, which is no
// MD5 and so marks the content as unknown.
QString Dropbox::RemoteMd5(const QString& path, const DropboxFile& entry) const {
    const SyncRecord record = theDoc.sync->Database().FindRecord(path.toLower()).value_or(SyncRecord());
    auto md5 = KnownDigests(record.remoteUrl).Md5Of(entry.hash);
    // Files of different size cannot be equal, so the local one is read only when the sizes agree.
    // Md5Of() then gives a value only if its content hash is the listed one.
    if (!md5 && record.localNewPresent && record.localNewSize == entry.bytes) {
        if (const auto content = SafeFile::Read(theDoc.sync->LocalPath(record)))
            md5 = KnownDigests().Add(*content).Md5Of(entry.hash);
    }
    return md5.value_or(entry.hash);
}

// Shared folders

void Dropbox::LoadShareMarkers() {
    theDoc.Trace();
    shareMarkerFolders.clear();
    shareMarkerDeepFolders.clear();
    StartScan(Process::ScanShareMarkers);
}

void Dropbox::LoadRemoteShareStack() {
    while (!remoteScanStack.isEmpty()) {
        SaveListingRequest(dropboxClient->metadata(WithoutLeadingSlash(remoteScanStack.takeLast()),
                                                   /*fileLimit=*/0,
                                                   /*hash=*/"", /*list=*/true));
    }
}

void Dropbox::ScanShareMarkerMetaData(const DropboxFile& listing) {
    const QString folder = WithoutLeadingSlash(listing.path);
    if (folder.isEmpty()) {
        for (const DropboxFile& entry : listing.contents) {
            // Only the root's folders are pushed here, so the scan looks at the top level and at
            // the received places, no deeper.
            if (entry.isDir)
                remoteScanStack << entry.path;
        }
    } else if (!folder.contains('/') && HasMarker(listing)) {
        // It can be received if the listing of its place under "Shared With Me" finds nothing.
        shareMarkerDeepFolders << folder;
        // This path contains a slash, so its own listing, if there is one, falls through both
        // branches and the folder is not offered.
        remoteScanStack << ReceivedPath(folder);
    }
}

void Dropbox::WrapScanShareMarkerMetaData() {
    LoadRemoteShareStack();
    if (pendingMetaData == 0) {
        // Answers come in any order, so the names are sorted once all are in.
        shareMarkerFolders.sort(Qt::CaseInsensitive);
        theDoc.sync->LoadDropboxShareMarkersComplete(shareMarkerFolders);
    }
}

// The bare name serves as the source path because the marker scan offers top-level folders only.
void Dropbox::MoveReceivedFolder(const QString& name) {
    dropboxClient->fileMove(name, ReceivedPath(name));
}
