#pragma once

#include "Platform/Callback.h"

#include <QString>

class Document;

/// Runs export and share jobs.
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

    explicit BatchExporter(Document&) {}

    void StartExport(const QString& /*sceneFile*/, Options /*options*/, Callback<> /*callback*/ = {}) {}
};
