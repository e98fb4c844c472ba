#pragma once

#include "Core/FileEssentials.h"
#include "Core/Preferences.h"
#include "Platform/SafeFile.h"
#include "support/Editor.h"

/// A test with words for the files on disk. Paths are relative to the scenes folder.
class SceneFolder : public Program {
protected:
    QString PathOf(const QString& path) const { return Doc().files->Resolve(path, Realm::Docs); }
    bool Exists(const QString& path) const { return QFileInfo::exists(PathOf(path)); }
    QByteArray Content(const QString& path) const { return SafeFile::Read(PathOf(path)).value_or("missing"); }
    QString CurrentFile() const { return Doc().preferences->CurrentFilename(); }

    void Write(const QString& path, const QByteArray& content = "scene") const {
        QDir().mkpath(QFileInfo(PathOf(path)).path());
        ASSERT_FALSE(SafeFile::Write(PathOf(path), content));
    }
};
