/*
 * Writes the current scene to its file and shows progress in a modal alert. SaveDocument is the
 * route to disk: it passes a row of early exits, builds an XML tree with WrapDocumentAsXML, joins
 * it into one text and hands that to SafeFile. The edited flag ties the calls together: a
 * successful write clears it, and a failed save leaves it set. Failures go through FailSave, which
 * keeps the reason in lastSaveError. ProgressAlert has to come before the other two progress
 * methods can have an effect.
 */
#include "Core/Document.h"

#include "Canvas/Canvas.h"
#include "Core/FileEssentials.h"
#include "Core/Logging.h"
#include "Core/Preferences.h"
#include "Core/SceneFormat.h"
#include "Core/SceneSettings.h"
#include "Core/ScreenInteraction.h"
#include "Core/Snapshots.h"
#include "Core/UndoSystem.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogBox.h"
#include "Dialog/ProgressBar.h"
#include "Pictures/PictureManager.h"
#include "Platform/SafeFile.h"
#include "Platform/XmlSpool.h"

#include <QDir>
#include <QFileInfo>

void Document::WrapDocumentAsXML(XmlNode root, XmlSpool* spool) {
    Trace();
    XmlNode preamble = root.AddChild(SceneFormat::preamble);
    preamble.Add("appVersion", VersionInfo());
    preamble.Add("magic", SceneFormat::magicPhrase);
    preamble.Add("fileVersion", FileEssentials::fileVersion);

    const int objectCount = snapshots->WrapSnapshotAsXML(root.AddChild(SceneFormat::currentSnapshot), spool);
    canvas->WrapLayerStatesAsXML(root.AddChild(SceneFormat::layerStates));
    sceneSettings->WrapAsXML(root);
    const int snapshotCount = snapshots->WriteSnapshots(root);
    pictureManager->WrapPicturesAsXML(root);

    // Comes last because both counts are known only after the snapshots have been wrapped.
    XmlNode postScript = root.AddChild(SceneFormat::postScript);
    postScript.Add("numObjects", objectCount);
    postScript.Add("numSnapshot", snapshotCount);
}

bool Document::SaveDocument() {
    Trace();
    if (!IsDocumentReady() || globalErrorHappened || sceneSettings->openMode == OpenMode::ReadOnly)
        return true;
    if (preferences->IsNoFile()) {
        SetEdited(false);
        return true;
    }
    // Asked before the edited flag is looked at, so a missing folder is reported even with nothing
    // to save; the call fails only if there are edits to lose.
    if (!files->CheckDefaultFolder())
        return !edited || FailSave("The scenes folder is missing");
    if (!edited)
        return true;
    if (!snapshots->CompleteRestore())
        return FailSave("The scene is being restored");

    // A shipped scene is still current when the program ended while opening it.
    if (preferences->Get(Pref::currentFileRealm) == Realm::Factory)
        preferences->SetDefaultFile();

    pictureManager->DeleteUnreferencedPictures();
    const XmlDocument scene(SceneFormat::root);
    // Takes part in wrapping the snapshot and later yields the text, so one spool has to serve
    // both steps.
    XmlSpool spool(XmlNode::Layout::Indented);
    WrapDocumentAsXML(scene.Root(), &spool);

    // Sync removes folders that have become empty, "Imported" and "My Scenes" among them.
    const QString path = preferences->ResolveCurrentFilename();
    if (!files->ExtractLocalPath(path).isEmpty())
        QDir().mkpath(QFileInfo(path).path());
    if (const auto error = SafeFile::Write(path, spool.Pieces(scene.Root()).join()))
        return FailSave(*error);
    SetEdited(false);
    return true;
}

bool Document::FailSave(const QString& reason) {
    lastSaveError = reason;
    const QString name = FileEssentials::ExtractFilename(preferences->CurrentFilename());
    logging->LogError(QString("\"%1\" could not be saved: %2").arg(name, reason));
    return false;
}

bool Document::SavePrunedDocument() {
    Trace();
    if (preferences->IsNoFile() || preferences->IsDefaultFile())
        return true;
    // The result can be ignored: SaveDocument asks again before it writes and turns a refusal into
    // a failed save.
    snapshots->CompleteRestore();
    undo->ResetUndo();
    pictureManager->DeleteUnreferencedPictures();
    return SaveDocument();
}

void Document::ProgressAlert(const QString& title, const QString& body) {
    Trace();
    screen->AutoCancelDialog();
    DialogAlert& alert = DialogAlert::Create(*this, title, body, {}, AlertSize::Normal, Modality::Modal);
    progressAlertBox = alert.Box();
    progressBar = alert.AddProgressBar();
    alert.Show();
}

void Document::SetAlertProgress(double fraction) {
    if (progressBar)
        progressBar->SetProgress(fraction);
}

// Closes the box only while it is the current dialog, so a dialog that has since taken its place
// stays open.
void Document::AutoCloseProgressAlert() {
    if (progressAlertBox && progressAlertBox == currentDialog)
        CloseDialog();
}
