#include "Core/SceneLoader.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Logging.h"
#include "Core/Preferences.h"
#include "Core/SceneFormat.h"
#include "Core/SceneLimits.h"
#include "Core/SceneSettings.h"
#include "Core/ScreenInteraction.h"
#include "Core/Snapshots.h"
#include "Core/UndoSystem.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogBox.h"
#include "Launch/LaunchScreen.h"
#include "Objects/CanvasObject.h"
#include "Pictures/PictureManager.h"
#include "Platform/SafeFile.h"
#include "Time/TimeSlices.h"

#include <QFileInfo>

#include <cmath>
#include <future>

namespace {

constexpr double promptWidth = 450;
constexpr double promptButtonMargin = 10;
constexpr QRgb promptButtonGround = 0x152942;

// The prompt's buttons.
constexpr int takeOwnership = 0;
constexpr int readOnly = 1;
constexpr int cancel = 2;

/// "A", "A and B", "A, B and C".
QString JoinNames(QStringList names) {
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(", ") + " and " + last;
}

/// Fits at once, and again when the pictures have their real sizes, unless the view was moved meanwhile.
void FitScene(Document& theDoc) {
    const auto fit = [&theDoc] {
        theDoc.mustAutoFit = true;
        theDoc.AutoFit();
    };
    const auto view = [&theDoc] { return std::pair(theDoc.canvas->Position(), theDoc.canvas->Zoom()); };

    fit();
    if (!theDoc.pictureManager->IsDecoding())
        return;
    theDoc.pictureManager->WhenDecoded(theDoc.Bind([fit, view, fitted = view()](int /*failed*/) {
        if (view() == fitted)
            fit();
    }));
}

/// What a file holds, and whether it may be opened, found without the program's state.
struct SceneReading {
    bool unreadable = false;
    std::optional<XmlDocument> document;
    QString parseError;
    bool newerVersion = false;
    /// Checked only for a file of a version that this program reads.
    std::optional<QString> excess;
};

SceneReading ReadScene(const QString& path) {
    SceneReading read;
    auto bytes = SafeFile::Read(path);
    read.unreadable = !bytes;
    if (read.unreadable)
        return read;
    read.document = XmlDocument::Parse(std::move(*bytes), &read.parseError);
    if (!read.document)
        return read;
    const XmlNode root = read.document->Root();
    const auto version = root.Child(SceneFormat::preamble).Number("fileVersion");
    read.newerVersion = version && std::trunc(*version) > FileEssentials::fileVersion;
    if (!read.newerVersion)
        read.excess = SceneLimits::FindExcess(root);
    return read;
}

} // namespace

SceneLoader::SceneLoader(Document& theDoc, bool interactive, LoadCallback ended)
    : theDoc(theDoc), interactive(interactive), ended(std::move(ended)) {}

void SceneLoader::Start() {
    theDoc.Trace();
    theDoc.SetEdited(false);
    theDoc.SetDocumentReady(false);
    majorScreenUpdate = theDoc.HoldMajorScreenUpdate();
    theDoc.screen->StartAsync(true);
    theDoc.snapshots->CancelRestore();
    ShowProgress();
    theDoc.screen->RegisterShortDelay(Bind([this] { RunStep([this] { return Read(); }); }));
}

void SceneLoader::Supersede() {
    theDoc.Trace();
    theDoc.snapshots->CancelRestore();
    // What was read so far must not reach the other file.
    theDoc.SetEdited(false);
    Release(LoadResult::Aborted);
}

void SceneLoader::ShowProgress() {
    theDoc.ProgressAlert("Please Wait", "Opening Scene...");
}

void SceneLoader::RunStep(const std::function<Outcome()>& step) {
    if (released)
        return;
    Outcome outcome;
    try {
        outcome = step();
    } catch (const std::exception& error) {
        theDoc.logging->LogError(error.what());
        outcome = LoadResult::Corrupt;
    }
    if (outcome)
        End(*outcome);
}

SceneLoader::Outcome SceneLoader::Read() {
    theDoc.Trace();
    theDoc.timeSlices->ChangeTimelineMode(TimelineMode::Off);
    if (theDoc.preferences->IsNoFile())
        return LoadResult::NoExist;

    // Every outcome from here on starts from an empty scene, so the scene before is emptied here while a
    // worker reads the file: that needs nothing but the file, and touches nothing else.
    const QString path = theDoc.preferences->ResolveCurrentFilename();
    auto reading = std::async(std::launch::async | std::launch::deferred, [path] { return ReadScene(path); });
    std::vector<const void*> former;
    for (const CanvasObject* object : theDoc.canvas->AllObjects())
        former.push_back(static_cast<const Element*>(object));
    theDoc.ClearDocument();
    // A step of the loader runs from a frame, never from a handler of the scene's elements, so nothing on the
    // stack reaches the objects of the scene before. Freed now, meanwhile the file is read, they leave their
    // memory warm for those of the file, instead of being freed after them at the end of the event.
    LetGoNow(std::move(former));
    SceneReading read = reading.get();
    if (read.unreadable) {
        return Refuse(LoadResult::NoExist, "Load Error",
                      QFileInfo::exists(path) ? "The file could not be read" : "The file doesn't exist");
    }
    if (!read.document) {
        theDoc.logging->FrameLog(read.parseError);
        return LoadResult::Corrupt;
    }
    xmlDoc = std::make_shared<const XmlDocument>(std::move(*read.document));
    if (read.newerVersion) {
        return Refuse(LoadResult::Version, "File Version",
                      "This scene was created with a newer version of Plotvane. You have to upgrade your "
                      "version of Plotvane before you can open this file.");
    }
    if (read.excess) {
        theDoc.logging->FrameLog(*read.excess);
        return LoadResult::Corrupt;
    }
    return UnwrapDocumentXML();
}

LoadResult SceneLoader::Refuse(LoadResult result, const QString& title, const QString& text) {
    if (theDoc.preferences->IsDefaultFile())
        theDoc.files->SetAsideDefaultScene();
    theDoc.DefaultDocument();
    theDoc.launchScreen->PrintBottomText();
    theDoc.QuickAlert(title, text);
    return result;
}

SceneLoader::Outcome SceneLoader::UnwrapDocumentXML() {
    theDoc.Trace();
    if (const XmlNode settings = xmlDoc->Root().Child(SceneFormat::sceneSettings))
        theDoc.sceneSettings->UnwrapXML(settings);

    if (MayOpenUnasked()) {
        UnwrapDocumentXMLPartTwo();
        return std::nullopt;
    }
    // Start-up reopens the last scene without being asked to, and so asks nothing itself.
    if (!theDoc.launched && !interactive)
        return LoadResult::Aborted;
    AskOwnership();
    return std::nullopt;
}

bool SceneLoader::MayOpenUnasked() const {
    const QStringList owners = theDoc.sceneSettings->GetOwners();
    return theDoc.files->CurrentFilenameInImported() || owners.isEmpty() ||
           owners.contains(theDoc.preferences->GetFullName());
}

void SceneLoader::AskOwnership() {
    theDoc.Trace();
    const QString message = QString("\"%1\" is owned by %2.\nWhat do you want do?")
                                .arg(FileEssentials::ExtractFilename(theDoc.preferences->CurrentFilename()),
                                     JoinNames(theDoc.sceneSettings->GetOwners()));
    const auto answer = [this](int button) { RunStep([&] { return ButtonSelectOpenMode(button); }); };

    theDoc.AutoCloseProgressAlert();
    DialogBox& box = DialogBox::Open(theDoc, "Scene Ownership", promptWidth, Modality::Modal);
    DialogAlert& heading = Create<DialogAlert>(box, message, nullptr);
    box.Adopt(heading);
    MenuButtonRow& buttons =
        box.AddButtons({{"Take Ownership", 160}, "Read Only", {"Cancel", 105}}, Bind(answer));
    buttons.alternateBackground = QColor(promptButtonGround);
    buttons.rowMargin = promptButtonMargin;
    // Deferred, because whatever closed the prompt may be halfway through opening its own dialog.
    box.dismissCallback =
        Bind([this, answer] { theDoc.screen->RegisterShortDelay(Bind([answer] { answer(cancel); })); });
    heading.Show();
}

SceneLoader::Outcome SceneLoader::ButtonSelectOpenMode(int button) {
    theDoc.Trace();
    if (button != takeOwnership && button != readOnly)
        return LoadResult::Aborted;
    theDoc.sceneSettings->openMode = button == takeOwnership ? OpenMode::TakeOver : OpenMode::ReadOnly;
    theDoc.SetEdited(button == takeOwnership);
    ShowProgress();
    UnwrapDocumentXMLPartTwo();
    return std::nullopt;
}

void SceneLoader::UnwrapDocumentXMLPartTwo() {
    theDoc.Trace();
    theDoc.snapshots->UnwrapSnapshotXMLASync({
        .source = xmlDoc,
        .subTree = xmlDoc->Root().Child(SceneFormat::currentSnapshot),
        .unwrapCallback = Bind([this](bool restored, int objectsRead) {
            RunStep([&] { return UnwrapDocumentXMLPartThree(restored, objectsRead); });
        }),
        .partOfLoad = true,
    });
}

LoadResult SceneLoader::UnwrapDocumentXMLPartThree(bool restored, int objectsRead) {
    theDoc.Trace();
    objectCount = objectsRead;
    restoreFailed = !restored;
    if (restoreFailed)
        return LoadResult::Corrupt;

    const XmlNode root = xmlDoc->Root();
    if (const XmlNode layerStates = root.Child(SceneFormat::layerStates))
        theDoc.canvas->UnwrapLayerStates(layerStates);
    snapshotCount = theDoc.snapshots->ReadSnapshots(root);
    theDoc.pictureManager->UnwrapPictures(root);
    const LoadResult result = IntegrityCheck();
    theDoc.SetAllInitialPanelStates();
    return result;
}

LoadResult SceneLoader::IntegrityCheck() const {
    const auto problem = FindIntegrityProblem();
    if (!problem)
        return LoadResult::Loaded;
    theDoc.logging->FrameLog(*problem);
    return LoadResult::Corrupt;
}

std::optional<QString> SceneLoader::FindIntegrityProblem() const {
    const XmlNode preamble = xmlDoc->Root().Child(SceneFormat::preamble);
    const XmlNode postScript = xmlDoc->Root().Child(SceneFormat::postScript);
    if (!preamble)
        return std::nullopt;
    if (!postScript)
        return "No postscript object found.";
    if (preamble.Child("magic").Text() != SceneFormat::magicPhrase)
        return "Magic phrase not found.";
    if (!postScript.Has("numObjects") || !postScript.Has("numSnapshot"))
        return "No postscript details found.";
    if (postScript.Number("numObjects") == objectCount && postScript.Number("numSnapshot") == snapshotCount)
        return std::nullopt;
    return QString("Object counts don't match (%1:%2:%3:%4)")
        .arg(postScript.Child("numObjects").Text(), QString::number(objectCount),
             postScript.Child("numSnapshot").Text(), QString::number(snapshotCount));
}

void SceneLoader::End(LoadResult result) {
    theDoc.Trace();
    try {
        theDoc.AutoCloseProgressAlert();
        if (result == LoadResult::Aborted)
            LoadDocumentAbort();
        else
            LoadDocumentComplete(result);
    } catch (...) {
        // The crash report and its banner cannot be answered while the input is locked.
        Release(result);
        throw;
    }
    Release(result);
}

void SceneLoader::LoadDocumentComplete(LoadResult result) {
    if (result != LoadResult::Loaded && result != LoadResult::Corrupt)
        return;
    if (result == LoadResult::Corrupt)
        FileCorruptHandling();
    theDoc.undo->ResetUndo();
    FitScene(theDoc);
    if (interactive)
        theDoc.SetMajorMode(MajorMode::Editor);
    // Last, because entering the editor closes any dialog.
    if (result == LoadResult::Corrupt)
        ReportDamage();
}

void SceneLoader::FileCorruptHandling() {
    theDoc.Trace();
    if (theDoc.preferences->IsDefaultFile())
        theDoc.files->SetAsideDefaultScene();
    theDoc.preferences->SetDefaultFile();
    // What was rescued is a new scene, and the user's own.
    theDoc.sceneSettings->openMode = OpenMode::Normal;
    if (!theDoc.timeSlices->GetFirstTimeNumber())
        theDoc.timeSlices->DefaultTimeline();
    theDoc.launchScreen->PrintBottomText();
}

void SceneLoader::ReportDamage() {
    // Outlives the loader.
    const Callback<> showIntegrityError = theDoc.Bind([&doc = theDoc] {
        doc.QuickAlert(
            "File Integrity Error",
            "This file appears to be corrupt. We've loaded as much of it as we can, but some parts "
            "may be missing.\r\rYou will be required to save the file under a new name to protect "
            "the original file.");
    });
    if (restoreFailed)
        theDoc.snapshots->ShowRecallError(showIntegrityError);
    else
        showIntegrityError();
}

void SceneLoader::LoadDocumentAbort() {
    theDoc.Trace();
    theDoc.preferences->SetNoFile();
    theDoc.SetEdited(false);
    // Whatever the user drew in an editor without a file would be lost.
    if (theDoc.majorMode != MajorMode::Launcher)
        theDoc.SetMajorMode(MajorMode::Launcher);
    if (theDoc.launched)
        theDoc.launchScreen->Rebuild();
}

void SceneLoader::Release(LoadResult result) {
    released = true;
    theDoc.screen->EndAsync(true);
    majorScreenUpdate.reset();
    // The fit left the render pass to the end of the hold, and the frame that first shows the scene shows it
    // rendered.
    if (result == LoadResult::Loaded || result == LoadResult::Corrupt)
        theDoc.screen->FlushScreenUpdate();
    theDoc.SetDocumentReady(true);
    ended(result);
}
