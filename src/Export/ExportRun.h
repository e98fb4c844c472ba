#pragma once

#include "Core/LoadResult.h"
#include "Core/Realm.h"
#include "Export/BatchExporter.h"

#include <QStringList>

class GraphicOutput;
class MobileOutput;
enum class OutputResult;

/// One export on its way through its scenes: open, copy, JPEG, PDF, CSV, each step started by the end of
/// the one before. What cannot be exported is skipped and reported at the end, and a scene counts only when
/// all its files were written. The scene that was open at the start is open again afterwards.
class ExportRun : public Owner {
public:
    ExportRun(Document& theDoc, BatchExporter::Options options, Callback<> returnToCaller);

    void Start(const QString& sceneFile);

private:
    /// The next step of a scene.
    using Step = void (ExportRun::*)();

    struct StoredFilename {
        QString path;
        Realm realm = Realm::Docs;
    };

    bool SaveCurrentScene();
    bool InitExportFolder();

    void ProcessQueue();
    void OpenScene(const QString& file, LoadCallback opened);
    void SceneOpened(LoadResult result);
    void AwaitPictures();
    void ExportScene();
    void ExportJPG();
    void ExportPDF();
    void ExportCSV();
    void SceneComplete();

    QString SceneName() const;
    /// The path in the export folder of the scene's file with that extension.
    QString PrepareExportFile(const QString& extension) const;
    void OutputEnded(OutputResult result, const QString& file, Step next);
    void WriteFailed(const QString& file);
    /// Ends the export before its time, back in the scene where it began.
    void BreakOff(Callback<> afterwards = {});
    /// A change of the window only closes the progress box; a dialog or scene that took its place stays.
    void BreakOffUnlessPreempted();

    // ExportRunSummary.cpp
    void ExportComplete();
    QString Report() const;
    void ShowSummary();
    void PrepareMobileOutput();

    Document& theDoc;
    const BatchExporter::Options options;
    const Callback<> returnToCaller;

    QString originalFile;
    /// How the preferences named that file.
    StoredFilename originalFilename;
    /// Another scene has taken its place.
    bool leftOriginal = false;

    QStringList queue;
    QString currentFolder;
    QString currentFile;
    bool currentFileIncomplete = false;
    std::shared_ptr<GraphicOutput> output;
    std::shared_ptr<MobileOutput> mobileOutput;

    int exportCount = 0;
    /// What was left out, one sentence each.
    QStringList remarks;
    bool anyWriteFailed = false;
};
