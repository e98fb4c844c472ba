/*
 * Drives an export as a chain of steps, some of which end at once and others in a later callback.
 * Start fills the queue; ProcessQueue sends one file at a time through the steps, where an
 * unwanted format passes straight on, and SceneComplete returns to the queue. The steps share
 * currentFile and output, so one has to end before the next begins. A file that cannot be written
 * adds a remark and the chain goes on, while a cancelled output or a failed encoding ends it.
 */
#include "Export/ExportRun.h"

#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Preferences.h"
#include "Core/SceneSettings.h"
#include "Core/ScreenInteraction.h"
#include "Export/GraphicOutput.h"
#include "Export/ShotTable.h"
#include "Pictures/PictureManager.h"
#include "Platform/Clock.h"
#include "Platform/Host.h"
#include "Platform/SafeFile.h"

namespace {

// Takes only files directly in the folder, not those in its subfolders.
QStringList ScenesIn(const QDir& folder) {
    QStringList scenes;
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files)) {
        if (entry.fileName().endsWith(FileEssentials::sceneExtension))
            scenes << entry.filePath();
    }
    return scenes;
}

} // namespace

ExportRun::ExportRun(Document& theDoc, BatchExporter::Options options, Callback<> returnToCaller)
    : theDoc(theDoc), options(options), returnToCaller(std::move(returnToCaller)) {}

void ExportRun::Start(const QString& sceneFile) {
    theDoc.Trace();
    const Preferences& preferences = *theDoc.preferences;
    // Settled before the save, which can change the current file name; a comparison made
    // afterwards could miss the match.
    const bool isCurrent = sceneFile == preferences.ResolveCurrentFilename();
    // Otherwise everything is made from what is on screen, whatever the file holds.
    const bool readsFiles = options.exportScene || options.exportFolder || !isCurrent;
    // The folder is made only after the save has worked, so a failed save leaves no empty folder
    // behind.
    if ((readsFiles && !SaveCurrentScene()) || !InitExportFolder())
        return;

    // Only now, because saving a factory scene gives it another file.
    originalFile = preferences.ResolveCurrentFilename();
    originalFilename = {preferences.CurrentFilename(), preferences.Get(Pref::currentFileRealm)};
    queue = {isCurrent ? originalFile : sceneFile};
    if (options.exportFolder) {
        // In a folder of a, b and c with b open, the queue becomes a, c, b.
        queue = ScenesIn(QFileInfo(queue.front()).dir());
        // Last, so that it is open at the end.
        queue.removeAll(originalFile);
        queue << originalFile;
    }
    ProcessQueue();
}

bool ExportRun::SaveCurrentScene() {
    // Until its first edit, a new scene's file still holds the scene before it.
    if (theDoc.preferences->IsDefaultFile() ||
        !QFileInfo::exists(theDoc.preferences->ResolveCurrentFilename()))
        theDoc.SetEdited();
    if (theDoc.SaveDocument())
        return true;
    theDoc.QuickAlert("Error", "Nothing was exported, because the scene could not be saved: " +
                                   theDoc.LastSaveError());
    return false;
}

bool ExportRun::InitExportFolder() {
    QDir root(theDoc.files->exportFolder);
    // A mobile device first drops the whole export folder with its earlier exports; on a desktop
    // they stay beside the new one.
    if (!theDoc.desktopVersion)
        root.removeRecursively();
    const QString stamp = theDoc.host.GetClock().CurrentDateTime().toString("yyyy-MM-dd-HH-mm-ss");
    currentFolder = root.filePath("Plotvane Export " + stamp);
    if (QDir().mkpath(currentFolder))
        return true;
    theDoc.files->FileWriteError();
    return false;
}

// Takes the next file, or ends the run when none is left. The original scene is loaded only if
// another has taken its place, since otherwise it is still open.
void ExportRun::ProcessQueue() {
    theDoc.Trace();
    if (queue.isEmpty())
        return ExportComplete();
    currentFile = queue.takeFirst();
    currentFileIncomplete = false;

    // Copying needs no open scene. The delay lets the call stack unwind; without it, this method
    // would nest once more for each scene of the folder.
    if (!options.NeedsOpenScene())
        theDoc.screen->RegisterShortDelay(Bind([this] { ExportScene(); }));
    else if (leftOriginal || currentFile != originalFile)
        OpenScene(currentFile, Bind([this](LoadResult result) { SceneOpened(result); }));
    else
        AwaitPictures();
}

void ExportRun::OpenScene(const QString& file, LoadCallback opened) {
    // Follows the file that is asked for, not the outcome, so that a break-off after a failed load
    // still goes back to the original.
    leftOriginal = file != originalFile;
    // The loader knows an imported scene by its relative path.
    const QString localPath = theDoc.files->ExtractLocalPath(file);
    // The original returns under the very path and realm that the preferences held. Another file
    // goes by its local path, or by its full path if it has no local one.
    const StoredFilename name =
        leftOriginal ? StoredFilename{localPath.isEmpty() ? file : localPath} : originalFilename;
    theDoc.preferences->SetCurrentFilename(name.path, name.realm);
    theDoc.LoadDocument(std::move(opened), true);
}

// A load that gave way to a newer one ends the run here without a message. Other failures leave a
// remark, and the next scene follows.
void ExportRun::SceneOpened(LoadResult result) {
    if (result == LoadResult::Loaded)
        return AwaitPictures();
    // A declined ownership prompt leaves no file current; any other abort means that a new load took over.
    if (result == LoadResult::Aborted && !theDoc.preferences->IsNoFile())
        return;
    remarks << QString("\"%1\" was skipped: it could not be opened.").arg(SceneName());
    ProcessQueue();
}

void ExportRun::AwaitPictures() {
    // A copy or a CSV does not wait for pictures.
    if (!options.exportJPG && !options.exportPDF)
        return ExportScene();
    if (theDoc.pictureManager->IsDecoding())
        theDoc.ProgressAlert("Please Wait", "Opening Scene...");
    theDoc.pictureManager->WhenDecoded(Bind([this](int failed) {
        // A scene that the system handed over meanwhile is about to replace this one.
        if (theDoc.IsLoading())
            return;
        theDoc.AutoCloseProgressAlert();
        // Missing images only earn a remark: the scene is still exported and can still count as
        // complete.
        if (failed > 0)
            remarks << QString("\"%1\" lacks %2 of its images.").arg(SceneName(), QString::number(failed));
        ExportScene();
    }));
}

void ExportRun::ExportScene() {
    const QString copy = QDir(currentFolder).filePath(QFileInfo(currentFile).fileName());
    // A true result from SafeFile means failure here. It is noted, and the remaining formats are
    // still tried.
    if (options.exportScene && SafeFile::Copy(currentFile, copy))
        WriteFailed(copy);
    ExportJPG();
}

void ExportRun::ExportJPG() {
    if (!options.exportJPG)
        return ExportPDF();
    const QString file = PrepareExportFile(".jpg");
    output = Share(Create<GraphicOutput>(theDoc));
    // The step to follow travels as a member pointer, so OutputEnded can serve both the JPEG and
    // the PDF.
    output->MakeJPEGFile(
        file, Bind([this, file](OutputResult result) { OutputEnded(result, file, &ExportRun::ExportPDF); }));
}

void ExportRun::ExportPDF() {
    if (!options.exportPDF)
        return ExportCSV();
    const QString file = PrepareExportFile(".pdf");
    output = Share(Create<GraphicOutput>(theDoc));
    output->MakePDFFile(
        file, Bind([this, file](OutputResult result) { OutputEnded(result, file, &ExportRun::ExportCSV); }));
}

void ExportRun::ExportCSV() {
    const QString file = PrepareExportFile(".csv");
    if (options.exportCSV && SafeFile::Write(file, ShotTable::AsCSV(theDoc)))
        WriteFailed(file);
    SceneComplete();
}

void ExportRun::SceneComplete() {
    if (!currentFileIncomplete)
        ++exportCount;
    ProcessQueue();
}

QString ExportRun::SceneName() const {
    // The scene on view may be a demo that was opened as the unsaved scene.
    if (currentFile == theDoc.preferences->ResolveCurrentFilename() && !theDoc.IsLoading())
        return theDoc.sceneSettings->ExportName();
    // Cuts only the last extension, so a file "Scene 1.2.abc" gives "Scene 1.2".
    return QFileInfo(currentFile).completeBaseName();
}

QString ExportRun::PrepareExportFile(const QString& extension) const {
    return QDir(currentFolder).filePath(SceneName() + extension);
}

void ExportRun::OutputEnded(OutputResult result, const QString& file, Step next) {
    theDoc.Trace();
    const QString name = QFileInfo(file).fileName();
    const QStringList skippedPages = output->SkippedPages();
    // The finished output is the one calling back, so it has to live until the event ends, while
    // the field is freed for the next output. Its skipped pages are read before it is given up.
    KeepUntilEventEnds(std::exchange(output, nullptr));

    // Cases that break go on to the next step of the same scene; those that return leave the
    // chain.
    switch (result) {
    case OutputResult::Written:
        for (const QString& page : skippedPages)
            remarks << QString("%1 of \"%2\" was skipped: there is nothing to draw.").arg(page, name);
        break;
    case OutputResult::NothingToDraw:
        // An output with nothing in it keeps the scene from counting, unlike single skipped pages,
        // which are only remarked on.
        currentFileIncomplete = true;
        remarks << QString("\"%1\" was skipped: there is nothing to draw.").arg(name);
        break;
    case OutputResult::WriteFailed: WriteFailed(file); break;
    case OutputResult::EncodeFailed:
        return BreakOff(Bind([this, name] {
            theDoc.QuickAlert(
                "Error", QString("The export has stopped, because \"%1\" could not be encoded.").arg(name));
        }));
    case OutputResult::Cancelled: return BreakOff();
    case OutputResult::Displaced:
        // Whatever closed the box has yet to open its own dialog or start its load.
        return theDoc.screen->RegisterShortDelay(Bind([this] { BreakOffUnlessPreempted(); }));
    }
    (this->*next)();
}

void ExportRun::WriteFailed(const QString& file) {
    currentFileIncomplete = true;
    // Outlasts the scene, unlike currentFileIncomplete, and makes ExportComplete show the write
    // error at the end.
    anyWriteFailed = true;
    remarks << QString("\"%1\" could not be written.").arg(QFileInfo(file).fileName());
}

// Drops the rest of the queue and does not call returnToCaller. If the original has to be loaded
// again, the callback waits until that load has ended, whatever its result.
void ExportRun::BreakOff(Callback<> afterwards) {
    if (leftOriginal)
        OpenScene(originalFile, Bind([afterwards](LoadResult) { afterwards(); }));
    else
        afterwards();
}

void ExportRun::BreakOffUnlessPreempted() {
    const bool sceneReplaced =
        theDoc.IsLoading() || theDoc.preferences->ResolveCurrentFilename() != currentFile;
    // If a load is running, another file is current or a dialog is open, nothing is done, as
    // reopening the original would push that aside.
    if (!sceneReplaced && !theDoc.currentDialog)
        BreakOff();
}
