/*
 * Exercises the icons of the home screen that make, open, save, export and organize scenes,
 * checking after each step which file is current and what the status and the icons say. Each scene
 * carries a mark, a number that tells its content apart, so a test can see whether work was kept,
 * replaced or discarded. Launch starts the app again, which shows what really reached the disk.
 * Several tests fill the disk or set an error state to make sure that a failed save never costs
 * the user work unasked.
 */
#include "HomeScreen.h"

#include "BottomBar/TimelineEditButton.h"
#include "Core/SceneSettings.h"
#include "support/FullDisk.h"

#include <QDirIterator>

namespace {

// The current file as long as the scene has no name of its own; an opened demo or factory template
// is kept under it as well.
const QString unsaved = "Untitled Scene.qmr";

class SceneIcons : public HomeScreen {
protected:
    // Goes through the "Save Scene" icon. The "Save As..." row under "Organize Scenes" is another
    // way to the same end, and the tests keep the two apart because their effects differ.
    void SaveAs(const QString& name) {
        Choose("Save Scene");
        Enter(name);
    }
    // Walks down the rows one by one, starting at the current browse location. The last entry may
    // also be the answer to a question, as in {"Bar", "Edit Template"}.
    void Open(const QStringList& rows) {
        Choose("Open Scene");
        for (const QString& row : rows)
            Choose(row);
        Settle();
    }
    /// Puts a demo among the factory templates, opens it over an edited unsaved scene and goes home.
    void OpenDemoAndGoHome() {
        const QString demo = Doc().files->factoryTemplatesDir + "/Demo Scenes/Demo 1 - Simple Scene.qmr";
        // SceneWith writes the demo flag as false, so it is flipped in the text. Without the flag
        // the file would be opened as an ordinary scene.
        Write(demo, SceneWith(-101).replace("<demoScene>false</demoScene>", "<demoScene>true</demoScene>"));
        EditUnsavedScene(0);
        Choose("New Scene");
        Choose("Demo Scene");
        Choose("OK");
        GoHome();
    }
};

TEST_F(SceneIcons, AFirstSceneIsMadeNamedAndFoundAgainAfterQuitting) {
    Choose("New Scene");
    ASSERT_EQ(DialogTitle(), "Open Demo Scene");
    // The first choice brought up the offer of the demo; this one is the button in that dialog
    // which declines it.
    Choose("New Scene");
    ASSERT_EQ(Doc().majorMode, MajorMode::Editor);
    SetMark(-200);
    GoHome();
    EXPECT_EQ(Status(), "Unsaved Scene!");

    Choose("Save Scene");
    Choose("My Scenes");
    // The slash and the colon cannot stay in a file name and are dropped, so "a/b:c" is saved as
    // "abc" and no folder "a" comes about.
    Enter("a/b:c");
    EXPECT_EQ(CurrentFile(), "My Scenes/abc.qmr");
    EXPECT_EQ(Status(), "Editing \"abc\"");
    EXPECT_FALSE(Captions().contains("Save Scene"));
    Choose("Quit");
    EXPECT_TRUE(TheHost().hasQuit);

    Launch();
    Choose("Resume Editing");
    EXPECT_EQ(Doc().majorMode, MajorMode::Editor);
    EXPECT_EQ(Mark(), -200);
}

TEST_F(SceneIcons, NoUseOfNewSceneDiscardsUnsavedWorkUnasked) {
    EditUnsavedScene(-200);
    // Each entry is the answer to the offer of the demo, and an empty one stands for a round in
    // which the offer does not appear and the question about discarding comes at once. Whichever
    // way is taken, the question must be asked, and Cancel must leave the mark at -200.
    for (const QString offerAnswer : {"Demo Scene", "", "New Scene", ""}) {
        Choose("New Scene");
        if (!offerAnswer.isEmpty())
            Choose(offerAnswer);
        ASSERT_EQ(DialogTitle(), "Discard Current Scene?");
        Choose("Cancel");
        EXPECT_EQ(Mark(), -200);
    }

    Choose("New Scene");
    Choose("OK");
    // -75 is the mark of a fresh scene, so the edited one at -200 is gone.
    EXPECT_EQ(Mark(), -75);
    // The discarded scene does not come back.
    Launch();
    EXPECT_EQ(DialogTitle(), "");
    EXPECT_EQ(Mark(), -75);
}

TEST_F(SceneIcons, ADemoOrTemplateBecomesTheUnsavedSceneAndItsFileNeverChanges) {
    const QString demo = Doc().files->factoryTemplatesDir + "/Demo Scenes/Demo 1 - Simple Scene.qmr";
    const QString factory = Doc().files->factoryTemplatesDir + "/Dinner.qmr";
    // Each case has a mark of its own, which proves that the scene found later came from this file
    // and not from the round before.
    const std::vector<std::tuple<QString, double, QStringList>> cases{
        {demo, -101, {"New Scene", "Demo Scene", "OK"}},
        {PathOf("My Templates/Sets/Bar.qmr"),
         -102,
         {"Open Scene", "My Templates", "Sets", "Bar", "New Scene"}},
        {factory, -103, {"Open Scene", "Factory Templates", "Dinner"}},
    };
    for (const auto& [file, mark, steps] : cases) {
        const QByteArray content = SceneWith(mark);
        Write(file, content);
        EditUnsavedScene(0);
        // Browsing has to begin at the top again, since the steps name the folders from there and
        // an earlier round may have left the location inside one.
        Doc().preferences->Set(Pref::currentBrowseLocation, {});
        for (const QString& step : steps)
            Choose(step);
        EXPECT_EQ(Doc().majorMode, MajorMode::Editor);

        Launch();
        EXPECT_EQ(CurrentFile(), unsaved);
        EXPECT_EQ(Mark(), mark);
        Choose("Resume Editing");
        // Edits the scene after it was opened, so that the comparison of the bytes below would
        // catch a change written back to the template.
        SetMark(5);
        GoHome();
        EXPECT_EQ(Content(file), content);
    }
}

TEST_F(SceneIcons, ASceneOrATemplateOfTheUsersIsOpenedInItsPlace) {
    Write("My Templates/Bar.qmr", SceneWith(-101));
    // A scene with the same name as the templates folder. Its mark, -102, tells which of the two
    // the row "My Templates" has opened.
    Write("My Templates.qmr", SceneWith(-102));
    Choose("Open Scene");
    EXPECT_TRUE(Shows("You have unsaved work!"));
    Choose("My Templates");
    EXPECT_EQ(CurrentFile(), "My Templates.qmr");
    EXPECT_EQ(Mark(), -102);

    GoHome();
    // Enters the folder by the preference, because the row's name is shared with the scene.
    Doc().preferences->Set(Pref::currentBrowseLocation, "My Templates");
    Open({"Bar", "Cancel"});
    EXPECT_EQ(CurrentFile(), "My Templates.qmr");
    // "Edit Template" makes the template itself the current file, unlike "New Scene" in the test
    // before, which starts an unsaved copy.
    Open({"Bar", "Edit Template"});
    EXPECT_EQ(CurrentFile(), "My Templates/Bar.qmr");
    EXPECT_EQ(Mark(), -101);
}

TEST_F(SceneIcons, ASaveAsThatWritesNothingSaysSoAndKeepsThePath) {
    EditUnsavedScene(-200);
    {
        // The disk counts as full for as long as this object lives. The block ends its life before
        // the later saves, one of which has to succeed.
        const FullDisk disk(100);
        SaveAs("Take");
    }
    EXPECT_EQ(DialogTitle(), "Scene Not Saved");
    EXPECT_TRUE(Shows("\"Take\" could not be saved.\r\rThe disk is full."));
    EXPECT_EQ(CurrentFile(), unsaved);
    EXPECT_EQ(Doc().preferences->Get(Pref::saveAsCount), 0);
    Choose("OK");

    // A second reason for refusing to save, with room on the disk. The flag has to be cleared
    // again, or the last save would be refused too.
    Doc().globalErrorHappened = true;
    SaveAs("Take");
    EXPECT_EQ(DialogTitle(), "Scene Not Saved");
    EXPECT_EQ(CurrentFile(), unsaved);
    Choose("OK");
    Doc().globalErrorHappened = false;

    // A read-only scene may still be saved under a new name. The copy has the same content, and
    // the scene is then open normally.
    Doc().sceneSettings->openMode = OpenMode::ReadOnly;
    SaveAs("Take");
    EXPECT_EQ(Content("Take.qmr"), Content(unsaved));
    EXPECT_EQ(Doc().sceneSettings->openMode, OpenMode::Normal);
}

TEST_F(SceneIcons, ANamedSceneThatCannotBeWrittenIsNotDroppedUnasked) {
    EditUnsavedScene(-200);
    SaveAs("Take");
    Choose("Resume Editing");
    SetMark(-300);
    // Taken after "Take" was saved and before going home, so the change to -300 exists in memory
    // alone. It stays in force to the end, and each of the three ways of leaving the scene must
    // therefore stop at the failure.
    const FullDisk disk(100);
    GoHome();

    for (const QStringList& steps : {QStringList{"New Scene", "New Scene"}, QStringList{"Open Scene", "Take"},
                                     QStringList{"Organize Scenes", "Organize Scenes..."}}) {
        for (const QString& step : steps)
            Choose(step);
        ASSERT_EQ(DialogTitle(), "Scene Not Saved");
        EXPECT_TRUE(Shows("\"Take\" could not be saved.\r\rThe disk is full."));
        Choose("Cancel");
        EXPECT_EQ(CurrentFile(), "Take.qmr");
        EXPECT_EQ(Mark(), -300);
    }
}

TEST_F(SceneIcons, TheFifthSaveRemindsOfBackupsAndTheMenusSaveAsDoesNotCount) {
    // One short of the reminder. The menu's "Save As..." goes first: if it counted, the reminder
    // would already come up for "One" and not for "Two".
    Doc().preferences->Set(Pref::saveAsCount, 4);
    EditUnsavedScene(-200);
    Choose("Organize Scenes");
    Choose("Save As...");
    Enter("One");
    EXPECT_EQ(Status(), "Editing \"One\"");
    EXPECT_EQ(DialogTitle(), "");

    EditUnsavedScene(-300);
    SaveAs("Two");
    EXPECT_EQ(DialogTitle(), "Reminder");
    EXPECT_TRUE(Shows("Your scenes are in your Documents folder"));
}

TEST_F(SceneIcons, ADemoSavedUnderTheUsersOwnNameIsASceneLikeAnyOther) {
    OpenDemoAndGoHome();
    ASSERT_EQ(Status(), "Viewing Demo Scene");

    Choose("Organize Scenes");
    Choose("Save As...");
    Enter("Mine");
    // The flag has to be cleared in the written file, since the restart below reads the scene back
    // from there.
    EXPECT_TRUE(Content("Mine.qmr").contains("<demoScene>false</demoScene>"));
    EXPECT_EQ(Status(), "Editing \"Mine\"");

    Launch();
    EXPECT_EQ(Status(), "Editing \"Mine\"");
    Choose("Resume Editing");
    // The scene opens its timeline for editing, so it is no longer treated as a demo.
    Tap(*Doc().bottomBar->timelineEditButton);
    EXPECT_EQ(DialogTitle(), "Timeline");
}

TEST_F(SceneIcons, ADemoIsExportedUnderItsOwnNameAlsoAfterARestart) {
    OpenDemoAndGoHome();
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted);
        if (restarted)
            Launch();
        QDir(Doc().files->exportFolder).removeRecursively();
        Do([&] { Doc().preferences->Set(Pref::exportAsPDF, true); });
        // The last "OK" confirms the PDF settings that follow the export dialog.
        for (const char* choice : {"Share / Sync", "Export Scene(s)...", "Export", "OK"})
            Choose(choice);
        WaitUntil([&] {
            StepFrames();
            return DialogTitle() == "Export Complete";
        });
        QStringList files;
        for (QDirIterator file(Doc().files->exportFolder, QDir::Files, QDirIterator::Subdirectories);
             file.hasNext();)
            files << file.nextFileInfo().fileName();
        // The PDF bears the demo's name although the current file is the unsaved scene. The second
        // round shows that this name is still known after a restart.
        EXPECT_THAT(files, testing::ElementsAre("Demo 1 - Simple Scene.pdf"));
        Choose("OK");
    }
    EXPECT_EQ(CurrentFile(), "Untitled Scene.qmr");
}

TEST_F(SceneIcons, TheMenusSaveAsBringsTheRowUpToDate) {
    EditUnsavedScene(-200);
    ASSERT_TRUE(Captions().contains("Save Scene"));
    ASSERT_TRUE(Icon("Save Scene").pulsating);
    Choose("Organize Scenes");
    Choose("Save As...");
    Enter("One");
    EXPECT_FALSE(Captions().contains("Save Scene"));

    Choose("Organize Scenes");
    Choose("Organize Scenes...");
    // Organizing has closed the scene, and dismissing its dialog does not bring it back. The "Save
    // As..." that follows therefore starts without an open scene and has to restore the "Resume
    // Editing" icon.
    Do([&] { Doc().CloseDialog(); });
    ASSERT_FALSE(Captions().contains("Resume Editing"));
    Choose("Organize Scenes");
    Choose("Save As...");
    Enter("Two");
    EXPECT_EQ(CurrentFile(), "Two.qmr");
    EXPECT_TRUE(Captions().contains("Resume Editing"));
}

TEST_F(SceneIcons, OrganizingClosesTheSceneAndTheTrashIsEmptiedOnlyOnRequest) {
    EditUnsavedScene(-200);
    Write("Trash/Act 1/Old.qmr");
    const auto answer = [&](const QString& row, const QString& button) {
        Choose("Organize Scenes");
        Choose(row);
        Choose(button);
    };

    answer("Empty Trash...", "Cancel");
    EXPECT_TRUE(Exists("Trash/Act 1/Old.qmr"));
    answer("Empty Trash...", "OK");
    // Emptying removes what is inside the trash, subfolders included, but leaves the folder
    // itself.
    EXPECT_TRUE(Exists("Trash"));
    EXPECT_FALSE(Exists("Trash/Act 1"));

    // Cancel keeps the scene open; the scene is closed after "Continue" alone, and the status then
    // falls back to the welcome text.
    answer("Organize Scenes...", "Cancel");
    EXPECT_EQ(CurrentFile(), unsaved);
    answer("Organize Scenes...", "Continue");
    EXPECT_EQ(DialogTitle(), "Organize Scenes...");
    EXPECT_EQ(Status(), "Welcome To Plotvane!");
    EXPECT_FALSE(Captions().contains("Resume Editing"));
}

} // namespace
