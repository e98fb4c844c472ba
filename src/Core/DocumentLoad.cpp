#include "Core/Document.h"

#include "Core/FileEssentials.h"
#include "Core/Preferences.h"
#include "Core/SceneLoader.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogBox.h"
#include "Launch/LaunchScreen.h"
#include "Platform/SafeFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr auto resetCommandFile = "CommandReset000.qmr";

} // namespace

/// Shared by everyone who holds rendering off; it ends when the last of them lets go.
struct MajorScreenUpdate {};

std::shared_ptr<const MajorScreenUpdate> Document::HoldMajorScreenUpdate() {
    auto token = majorScreenUpdate.lock();
    if (!token) {
        token = std::make_shared<const MajorScreenUpdate>();
        majorScreenUpdate = token;
    }
    return token;
}

void Document::LoadDocument(LoadCallback callback, bool interactive) {
    Trace();
    while (loader)
        loader->Supersede();
    if (!files->CheckDefaultFolder()) {
        // The scene in memory is not the one that the caller made current, and must not be saved over it.
        preferences->SetDefaultFile();
        launchScreen->PrintBottomText();
        callback(LoadResult::NoExist);
        return;
    }
    loader = std::make_shared<SceneLoader>(
        *this, interactive, Bind([this, callback](LoadResult result) { LoadEnded(result, callback); }));
    loader->Start();
}

void Document::LoadEnded(LoadResult result, const LoadCallback& callback) {
    KeepUntilEventEnds(std::exchange(loader, nullptr));
    if (!heldInvokeFile.isEmpty())
        screen->RegisterShortDelay(
            Bind([this, path = std::exchange(heldInvokeFile, {})] { InvokeHandler(path); }));
    callback(result);
}

void Document::RegisterPostLoad(Callback<> function) {
    postLoadFunctions.push_back(std::move(function));
}

void Document::ResetPostLoad() {
    postLoadFunctions.clear();
}

void Document::RunPostLoad() {
    Trace();
    for (const Callback<>& function : std::vector(postLoadFunctions))
        function();
}

void Document::InvokeHandler(const QString& path) {
    Trace();
    if (IsLoading()) {
        heldInvokeFile = path;
        return;
    }
    if (HandleCommandFiles(path)) {
        screen->AutoCancelDialog();
        LoadInitialDocument();
        return;
    }
    if (preferences->CurrentFilename() != FileEssentials::defaultFilename) {
        screen->AutoCancelDialog();
        InvokeImplement(path);
        return;
    }
    // Only a discard that the user agrees to ends a prompt that was open: on Cancel it is back as it was.
    screen->MakeWayForNotice();
    constexpr int cancel = 1;
    DialogAlert& question = DialogAlert::Ask(
        *this, "Discard Current Scene?",
        "You're currently editing an unsaved scene. Do you want to discard it and open the imported scene?",
        {"OK", "Cancel"}, Bind([this, path](int button) {
            if (button == cancel) {
                InvokeDeclined();
            } else {
                screen->AutoCancelDialog();
                InvokeImplement(path);
            }
        }));
    question.SetCancelButton(cancel);
    invokeAlert = question.Box();
}

bool Document::HandleCommandFiles(const QString& path) {
    if (QFileInfo(path).fileName() != resetCommandFile)
        return false;
    ForceClose();
    preferences->TotalReset();
    return true;
}

void Document::InvokeImplement(const QString& path) {
    Trace();
    // The user has just agreed to discard the unsaved scene.
    if (!SaveDocument() && !preferences->IsDefaultFile()) {
        RefuseInvokedFile(path, "The open scene could not be saved: " + lastSaveError);
    } else if (const auto error = PlaceInvokedFile(path)) {
        RefuseInvokedFile(path, *error);
    } else if (IsDocumentReady()) {
        LoadDocument({}, true);
    } else {
        // This load stands in for the initial one.
        LoadDocument(Bind([this](LoadResult) { LoadInitialDocumentComplete(); }), true);
    }
}

std::optional<QString> Document::PlaceInvokedFile(const QString& path) {
    if (!QFileInfo(path).isFile())
        return "The file doesn't exist";
    if (files->FileIsInDocumentsFolder(path))
        return std::nullopt;

    const QString imported = FileEssentials::importedName + u'/' + QFileInfo(path).fileName();
    QDir().mkdir(files->importedDir);
    if (auto error = SafeFile::Copy(path, files->Resolve(imported, Realm::Docs)))
        return error;
    preferences->SetCurrentFilename(imported, Realm::Docs);
    return std::nullopt;
}

void Document::RefuseInvokedFile(const QString& path, const QString& reason) {
    const QString text =
        QString("\"%1\" could not be opened.\r\r%2").arg(FileEssentials::ExtractFilename(path), reason);
    DialogAlert& message =
        DialogAlert::Ask(*this, "Load Error", text, {"OK"}, Bind([this](int) { InvokeDeclined(); }));
    message.SetCancelButton(0);
    invokeAlert = message.Box();
}

void Document::InvokeDeclined() {
    // At start-up the file took the place of the initial load, which has to run after all. It waits a
    // moment, since the message may have been closed by the next file that is handed over.
    screen->RegisterShortDelay(Bind([this] {
        if (!IsDocumentReady() && !IsLoading() && !invokeAlert)
            LoadInitialDocument();
    }));
}
