#pragma once

#include "Platform/SafeFile.h"
#include "Sync/SyncDecision.h"

#include <QMap>
#include <QSet>

/// The scene files below one folder. Keys are relative paths in lower case.
struct SceneFolderScan {
    static SceneFolderScan Of(const QString& root);

    /// More than one file has a key where their names differ only in letter case.
    QMap<QString, QList<LocalFile>> files;
    /// What was not looked into: the trash, and links, which may lead anywhere.
    QSet<QString> leftOut;
    /// A folder could not be read. What is missing from `files` must then not be taken for deleted.
    SafeFile::Error error;
};
