#pragma once

#include "Platform/Callback.h"

#include <QString>

class Document;
class ExportRun;

/// Exports the current scene, or every scene of its folder, into a new folder named with the date and
/// time. A desktop then shows a summary; a mobile device shares the result.
class BatchExporter : public Owner {
public:
    /// What an export makes, of which scenes, and where it goes.
    struct Options {
        /// A copy of the scene file.
        bool exportScene = false;
        bool exportJPG = false;
        bool exportPDF = false;
        bool exportCSV = false;
        /// Every scene of the current scene's folder.
        bool exportFolder = false;
        /// On a mobile device, the share sheet in place of a new mail.
        bool exportPanel = false;

        bool NeedsOpenScene() const { return exportJPG || exportPDF || exportCSV; }
        bool HasFormat() const { return exportScene || NeedsOpenScene(); }
    };

    explicit BatchExporter(Document& theDoc);

    /// A PDF asks for its settings first. The callback runs once the result has been shown or shared, or
    /// sharing turned out impossible; not when the export is broken off.
    void StartExport(const QString& sceneFile, Options options, Callback<> callback = {});

private:
    Document& theDoc;
    /// The latest export; whatever an earlier one still waited for falls silent.
    std::shared_ptr<ExportRun> run;
};
