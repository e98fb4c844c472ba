/*
 * Puts three modal questions to the user about what a run is about to do, and carries out decided
 * commands one row at a time. Before each question the run is dropped, so the answer arrives
 * through a callback bound to the Sync object, which goes on with the commands, starts a new run
 * or ends without one. The row-by-row way keeps its place in the database alone: ExecuteSyncOld
 * fetches one pending row, ExecuteRecord acts on it, and ExecuteSuccess finalizes it and calls
 * ExecuteSyncOld again until no row has a command.
 */
#include "Sync/Sync.h"

#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogBox.h"
#include "Dialog/FormRows.h"
#include "Sync/SyncProvider.h"

#include <QDir>
#include <QDirIterator>

namespace {

// Applies to each kind of loss by itself and is still allowed: three deletions and three
// replacements on both sides pass, a fourth of one kind asks.
constexpr int mostUnapproved = 3;
constexpr double approvalWidth = 400;
constexpr double iconScale = 0.6;
constexpr double textMargin = 10;

// The values are button positions, so they must keep the order of the texts given to AddButtons in
// ShowApproval.
enum ApprovalButton { approveButton, cancelButton, safeSyncButton };
// The first two are the positions of the buttons in AskAboutVanished. The third matches no button
// and stands for closing the question without an answer.
enum VanishedButton { vanishedMoveToTrash, vanishedUploadAgain, vanishedUnanswered };

/// "8 scenes", with their folder when they share one.
QString VanishedWhere(const QStringList& paths) {
    // Needs at least one path. Dropping the last part turns "Drafts/Act 1/Storm" into "Drafts/Act
    // 1"; a scene at the top gives an empty folder, and then none is named.
    const QString folder = paths.front().section('/', 0, -2);
    const bool oneFolder = !folder.isEmpty() && std::ranges::all_of(paths, [&](const QString& path) {
        return path.section('/', 0, -2) == folder;
    });
    const QString where = QString("%1 scenes").arg(paths.size());
    return oneFolder ? where + QString(" in \"%1\"").arg(folder) : where;
}

/// A few names, then how many more.
QString VanishedNames(const QStringList& paths) {
    constexpr qsizetype mostNamed = 4;
    QStringList names;
    for (const QString& path : paths)
        names << Sync::CleanSyncFilename(path);
    // Sorting comes before the cut, so the names shown are the first in the alphabet, and before
    // the count is added, so that the count stays last.
    names.sort(Qt::CaseInsensitive);
    if (names.size() > mostNamed) {
        // Four names are all shown. With six, three stay and the text ends in "and 3 more"; since
        // the cut starts at five, the count is at least 2.
        const qsizetype more = names.size() - (mostNamed - 1);
        names.resize(mostNamed - 1);
        names << QString("%1 more").arg(more);
    }
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(", ") + " and " + last;
}

bool IsDownload(SyncCommand command) {
    return command == SyncCommand::DownloadNew || command == SyncCommand::DownloadChanged;
}

bool IsUpload(SyncCommand command) {
    return command == SyncCommand::UploadNew || command == SyncCommand::UploadChanged;
}

/// No folder goes, and few files are lost in each of the four ways.
bool AreHarmless(const std::deque<SyncRecord>& records) {
    int replacedLocally = 0, replacedRemotely = 0, deletedLocally = 0, deletedRemotely = 0;
    for (const SyncRecord& record : records) {
        // A file already gone from the side it would be deleted from is no loss and does not
        // count. The same presence test below keeps plain new copies out of the totals.
        const bool deletesLocal = record.command == SyncCommand::DeleteLocal && record.localNewPresent;
        const bool deletesRemote = record.command == SyncCommand::DeleteRemote && record.remoteNewPresent;
        if (record.isFolder && (deletesLocal || deletesRemote))
            return false;
        replacedLocally += IsDownload(record.command) && record.localNewPresent;
        replacedRemotely += IsUpload(record.command) && record.remoteNewPresent;
        deletedLocally += deletesLocal;
        deletedRemotely += deletesRemote;
    }
    return std::max({replacedLocally, replacedRemotely, deletedLocally, deletedRemotely}) <= mostUnapproved;
}

QString Describe(const SyncRecord& record, const QString& store) {
    switch (record.command) {
    case SyncCommand::DeleteRemote: return "DELETE FROM " + store;
    case SyncCommand::DeleteLocal: return "DELETE FROM LOCAL";
    case SyncCommand::UploadNew:
        return record.isFolder ? QString("CREATE %1 FOLDER").arg(store) : "UPLOAD NEW";
    case SyncCommand::DownloadNew: return record.isFolder ? "CREATE LOCAL FOLDER" : "DOWNLOAD NEW";
    case SyncCommand::UploadChanged: return "UPLOAD CHANGES";
    case SyncCommand::DownloadChanged: return "DOWNLOAD CHANGES";
    case SyncCommand::ChangeConflict: return "CONFLICT, BOTH CHANGED";
    default: return {};
    }
}

} // namespace

bool Sync::SyncApproval() {
    theDoc.Trace();
    if (!theDoc.activated) {
        theDoc.preferences->ScheduleNextAutoSync(1);
        return false;
    }
    const auto records = database.PendingRecords();
    if (AreHarmless(records))
        return true;
    // Requests and run must end before the question opens, or late replies could carry on with
    // commands that the user has not approved yet.
    syncProvider->CancelPriorRequests();
    DropRun();
    StopSyncPanel();
    ShowApproval(records);
    return false;
}

void Sync::ShowApproval(const std::deque<SyncRecord>& records) {
    theDoc.CloseDialog();
    auto& box = DialogBox::Open(theDoc, "Sync Approval", approvalWidth, Modality::Modal);
    AddCenteredText(box, "For your safety, please approve the following operations:", textMargin, textMargin);
    for (const SyncRecord& record : records) {
        auto& row = box.AddRow(CleanSyncFilename(record.pathAllCase), {},
                               {DetermineSyncIcon(record.command, record.isFolder), iconScale});
        row.subTitle = Describe(record, syncProvider->syncProviderShortName.toUpper());
        row.itemSelectable = false;
    }
    box.AddButtons({"Approve", "Cancel", "Safe Sync"},
                   Bind([this](int button) { ApprovalAnswered(button); }));
    AddCenteredText(box,
                    "Safe Sync doesn't delete any files, just copies new files. Use if you feel unsure "
                    "about the above deletions.",
                    textMargin, textMargin);
    box.Build();
}

void Sync::ApprovalAnswered(int button) {
    if (button == approveButton) {
        StartExecuteSync();
    } else if (button == safeSyncButton) {
        // Without its identity file the database clears its rows when next opened. The new run
        // then has no record of earlier presence, so a file missing on one side looks new on the
        // other rather than deleted. The origins of scenes are kept.
        database.ResetSyncDatabase();
        SyncNow();
    } else {
        ForceCancelSync();
    }
}

void Sync::AskToUploadForAccount(int sceneCount) {
    theDoc.Trace();
    DropRun();
    StopSyncPanel();
    const QString name = theDoc.preferences->Get(Pref::firstName);
    theDoc.CloseDialog();
    auto& question =
        DialogAlert::Ask(theDoc, "Sync",
                         QString("Upload the %1 %2 on this device to %3 account?")
                             .arg(sceneCount)
                             .arg(sceneCount == 1 ? "scene" : "scenes")
                             .arg(name.isEmpty() ? "this" : name + "'s"),
                         {"Upload", "Not Now"}, Bind([this](int button) { AccountAnswered(button); }),
                         AlertSize::Normal, Modality::Modal);
    // Covered by another box, the question comes back; closed unanswered, it counts as Not Now.
    question.SetCancelButton(1);
}

void Sync::AccountAnswered(int button) {
    if (button != 0)
        return RunFailureCallback();
    database.AdoptAccount();
    // Identity is checked only on opening, so closing makes the next access compare the stored
    // owner with the signed-in account afresh.
    database.CloseSyncDatabase();
    // The question may have been open for a while, so sync may no longer be allowed or another run
    // may have begun.
    if (CheckOKToSync() && !IsBusy())
        FullSync();
}

void Sync::AskAboutVanished(const Vanished& vanished) {
    theDoc.Trace();
    syncProvider->CancelPriorRequests();
    DropRun();
    StopSyncPanel();
    theDoc.CloseDialog();
    // Both texts go into one arg call, so a percent sign in a scene or folder name is not taken
    // for a place marker. The callback holds its own copy of the keys, as the answer comes after
    // this method has returned.
    auto& question = DialogAlert::Ask(
        theDoc, "Sync",
        QString("%1 are no longer on the service: %2. Were they deleted on another device?")
            .arg(VanishedWhere(vanished.paths.values()), VanishedNames(vanished.paths.values())),
        {"Move To Trash", "Upload Again"},
        Bind([this, keys = QSet<QString>(vanished.paths.keyBegin(), vanished.paths.keyEnd())](int button) {
            VanishedAnswered(button, keys);
        }),
        AlertSize::Normal, Modality::Modal);
    // Another box only covers the question for a while; closed unanswered, it deletes nothing and the
    // caller of the run hears that it did not finish.
    question.SetCancelButton(vanishedUnanswered);
    question.Box().escapeCloses = true;
}

void Sync::VanishedAnswered(int button, const QSet<QString>& keys) {
    // The rows that the question was about belong to the run that asked; one begun since decides anew.
    if (IsBusy())
        return;
    if (button == vanishedUnanswered || !CheckOKToSync())
        return RunFailureCallback();
    // The service may have changed while the question was open, so the answer goes with a new listing.
    vanishedAnswer = VanishedAnswer{.uploadAgain = button == vanishedUploadAgain, .keys = keys};
    FullSync();
}

void Sync::ExecuteSyncOld() {
    theDoc.Trace();
    BeginRun();
    if (!database.OpenSyncDatabase())
        return CancelSync("Error");
    // Read anew for every row, since finalizing the last one has cleared its command or deleted
    // it.
    const auto next = database.PendingRecords(/*limit=*/1);
    if (next.empty())
        FinishRun();
    else
        ExecuteRecord(next.front());
}

void Sync::ExecuteRecord(const SyncRecord& record) {
    SyncMessage(record);
    // The key is copied because the record lives in a local of ExecuteSyncOld, gone by the time
    // this is called. Binding to the run means that a dropped run never advances to the next row.
    const Callback<> success = run->Bind([this, key = record.path] { ExecuteSuccess(key); });
    const QString path = LocalPath(record);
    if (record.command == SyncCommand::DeleteLocal) {
        // Deleted elsewhere is no reason to destroy the device's copies: they go to the trash too.
        if (record.isFolder)
            TrashFolder(path);
        else
            DeleteLocalFile(record);
    } else if (IsDownload(record.command) && record.isFolder) {
        QDir().mkpath(path);
    } else if (!IsDownload(record.command) || BeginDownload(record)) {
        syncProvider->RemoteAction(record, success);
        return;
    }
    // Local work is finished already. Calling success directly would nest three more calls on the
    // stack for each row.
    theDoc.screen->RegisterShortDelay(success);
}

void Sync::TrashFolder(const QString& path) {
    bool allKept = true;
    // Hidden and system files are included because the removal below would destroy them for good.
    for (QDirIterator file(path, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         file.hasNext();) {
        const QString moved = file.next();
        const QString localPath = theDoc.files->ExtractLocalPath(moved);
        QString keptAs;
        const bool kept = theDoc.files->MoveToTrash(moved, &keptAs);
        // Files that take no part in sync go to the trash as well, but the notice leaves them out.
        if (kept && Sync::ValidatePath(localPath.toLower(), false) == PathValidity::Valid)
            trashNotice.Add(SyncTrashNotice::Reason::Deleted, localPath, keptAs);
        // One failure keeps the folder, yet the loop goes on to move the remaining files.
        allKept = kept && allKept;
    }
    if (allKept)
        QDir(path).removeRecursively();
}

void Sync::ExecuteSuccess(const QString& key) {
    // Must come before the next fetch, or the same row would still be pending and be carried out
    // again.
    database.FinalizeRecord(key);
    ExecuteSyncOld();
}
