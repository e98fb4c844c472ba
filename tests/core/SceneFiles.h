#pragma once

#include "Core/FileEssentials.h"
#include "Core/Logging.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Core/UndoSystem.h"
#include "Objects/CanvasObject.h"
#include "Platform/SafeFile.h"
#include "support/Editor.h"

/// The editor, with words for the files on disk. Paths are relative to the scenes folder.
class SceneFiles : public Editor {
protected:
    QString PathOf(const QString& path) const { return Doc().files->Resolve(path, Realm::Docs); }
    bool Exists(const QString& path) const { return QFileInfo::exists(PathOf(path)); }
    QByteArray Content(const QString& path) const { return SafeFile::Read(PathOf(path)).value_or("missing"); }
    QString CurrentFile() const { return Doc().preferences->CurrentFilename(); }
    bool IsLocked() const { return Doc().screen->IsLockedOut() || Doc().majorScreenUpdate != 0; }

    void Write(const QString& path, const QByteArray& content) const {
        QDir().mkpath(QFileInfo(PathOf(path)).path());
        ASSERT_FALSE(SafeFile::Write(PathOf(path), content));
    }

    /// An edit that can be told from every other.
    void MoveFirstCharacterTo(double x) {
        Do([&] {
            Object("firstcharacter").SetX(x);
            Doc().undo->SaveState();
        });
    }

    bool Save() {
        bool saved = false;
        Do([&] { saved = Doc().SaveDocument(); });
        return saved;
    }

    /// Gives the text of the file.
    QByteArray SaveAs(const QString& path) {
        Doc().preferences->SetCurrentFilename(path, Realm::Docs);
        Doc().SetEdited();
        EXPECT_TRUE(Save());
        return Content(path);
    }

    /// Starts an interactive load; its results collect in `results`.
    void BeginLoad(const QString& path) {
        results.clear();
        Do([&] {
            Doc().preferences->SetCurrentFilename(path, Realm::Docs);
            Doc().LoadDocument(Doc().Bind([this](LoadResult result) { results.push_back(result); }), true);
        });
    }

    void Load(const QString& path) {
        BeginLoad(path);
        StepFrames(30);
    }

    std::vector<LoadResult> results;
};
