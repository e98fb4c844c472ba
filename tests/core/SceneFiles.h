#pragma once

#include "Core/Logging.h"
#include "Core/ScreenInteraction.h"
#include "Core/UndoSystem.h"
#include "Objects/CanvasObject.h"
#include "support/SceneFolder.h"

/// The editor, with words for saving and loading.
class SceneFiles : public SceneFolder {
protected:
    void SetUp() override { StartEditor(); }

    bool IsLocked() const { return Doc().screen->IsLockedOut() || Doc().InMajorScreenUpdate(); }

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

    /// Once the box about a refused file is closed, an edit is saved as `unsaved` and the refused file
    /// keeps `content`.
    void ExpectTheNextSaveToLeave(const QString& refused, const QByteArray& content, const QString& unsaved) {
        Choose("OK");
        Doc().SetEdited();
        EXPECT_TRUE(Save());
        EXPECT_EQ(CurrentFile(), unsaved);
        EXPECT_EQ(Content(refused), content);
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
