/*
 * Exports whole folders of scenes and checks the files, the closing summary and the state of the
 * editor afterwards. Scene files are written first, then a scene is opened and an export started.
 * Export runs it to the end, while BeginExport and FinishExport leave room to interfere in
 * between. A batch opens other scenes in the same editor, so many tests end by proving that the
 * first one is back. The phone tests go on to zipping and mailing, where fake services record what
 * they were given.
 */
#include "Exporting.h"

#include "Platform/Clock.h"
#include "Platform/SafeFile.h"
#include "Platform/Window.h"
#include "support/FakeExportServices.h"
#include "support/FakeMailComposer.h"
#include "support/FullDisk.h"

using namespace Xml;

namespace {

class Batch : public Exporting {
protected:
    QByteArray Content(const QString& file) const {
        // A file that cannot be read yields the word "missing", so a comparison fails with a
        // readable message.
        return SafeFile::Read(Folder().filePath(file)).value_or("missing");
    }
    void ExpectBackInTheKitchen() {
        EXPECT_EQ(Doc().preferences->CurrentFilename(), "My Scenes/Kitchen.qmr");
        // The file name alone could be right while another scene is still on view, so the content
        // is compared too.
        EXPECT_THAT(SceneXml().toStdString(), HasSubstr("Shot of Kitchen"));
    }
};

class MobileBatch : public Batch {
protected:
    void SetUp() override {
        // Starts the editor as a phone itself and does not call the inherited SetUp.
        StartEditor(Device::Phone());
        Open(SceneCalled("Kitchen"));
    }
};

TEST_F(Batch, TheCsvQuotesEveryFieldAndEndsItsRowsWithACarriageReturn) {
    Open(SceneText().AddShot({0, 0}, {.nickname = "a\"b",
                                      .description = "Ünter, one<br />two",
                                      .version = Field("versionLens", "50") + Field("versionShotType", "MS"),
                                      .card = Field("shotProps", "=cup"),
                                      .camera = Field("colorIndex", "0")}));
    Export({.exportCSV = true});
    // Raw strings keep a backslash as it is, so each carriage return stands in an ordinary literal
    // between them. The quote in the nickname is doubled, and the break in the description becomes
    // a carriage return inside the quotes, which does not end the row.
    EXPECT_EQ(Content("Kitchen.csv"),
              R"("Shot","NativeShot","Version","NativeVersion","CameraColorIndex","CameraColorValue",)"
              R"("Nickname","Description","Type Name","Type Code","Lens","Props","Gear","Crew")"
              "\r"
              R"("A","0","1","0","0","0ad800","a""b","Ünter, one)"
              "\r"
              R"(two","Medium Shot","MS","50 mm","=cup","","")"
              "\r");
}

TEST_F(Batch, AFolderGivesFourFilesPerSceneInADatedFolderAndEndsInTheFirstScene) {
    WriteScene("Attic v1.2.qmr", SceneCalled("Attic"));
    WriteScene("Yard.qmr", SceneCalled("Yard"));
    // Neither the file with the upper-case ending nor the folder named like a scene may be
    // exported. That leaves three scenes with four files each.
    WriteScene("Loud.QMR", SceneCalled("Loud"));
    QDir(Doc().files->scenesDirectory).mkdir("Folder.qmr");
    Open(SceneCalled("Kitchen"));
    // The actor is moved without saving by hand. Its position must be the same after the batch has
    // left the scene and come back.
    DragCanvas(Object("camera0").Position(), {33, 44});
    const QPointF movedTo = Object("camera0").Position();
    // Read before the export, because the folder name carries the time at which the export starts.
    const QString stamp = TheHost().GetClock().CurrentDateTime().toString("yyyy-MM-dd-hh-mm-ss");
    Export(wholeFolder);

    EXPECT_EQ(Folder().dirName(), "Plotvane Export " + stamp);
    EXPECT_THAT(Files(), ElementsAre("Attic v1.2.csv", "Attic v1.2.jpg", "Attic v1.2.pdf", "Attic v1.2.qmr",
                                     "Kitchen.csv", "Kitchen.jpg", "Kitchen.pdf", "Kitchen.qmr", "Yard.csv",
                                     "Yard.jpg", "Yard.pdf", "Yard.qmr"));
    EXPECT_THAT(PageTexts("Yard.pdf"), ElementsAre(HasSubstr("Yard Printed"), HasSubstr("Shot of Yard")));
    ExpectBackInTheKitchen();
    EXPECT_EQ(Object("camera0").Position(), movedTo);
    EXPECT_THAT(VisibleTexts(), Contains("Exported 3 scenes"));
    EXPECT_EQ(returns, 1);

    // Where the system has no program to show folders, the path must do.
    TheHost().opensUrls = false;
    Choose("Show Folder");
    EXPECT_THAT(TheHost().openedUrls, ElementsAre(QUrl::fromLocalFile(Folder().path())));
    EXPECT_EQ(DialogTitle(), "Show Folder");
    EXPECT_TRUE(Shows(QDir::toNativeSeparators(Folder().path())));
}

TEST_F(Batch, CopiesAloneOpenNoSceneAndHoldTheSceneAsItIsOnScreen) {
    // Broken content can be copied byte for byte, which shows that no scene was parsed. The second
    // file lies on disk with an older content, but its copy must contain the actor on screen.
    WriteScene("../Damaged.qmr", "<not a scene");
    WriteScene("../Untitled Scene.qmr", SceneCalled("Yesterday"));
    Export({.exportScene = true, .exportFolder = true});
    EXPECT_EQ(Content("Damaged.qmr"), "<not a scene");
    EXPECT_TRUE(Content("Untitled Scene.qmr").contains("firstcharacter"));
    EXPECT_TRUE(Shows("Exported 2 scenes"));
}

TEST_F(Batch, ScenesThatAreEmptyOrCannotBeOpenedAreSkippedAndReported) {
    WriteScene("Damaged.qmr", "<not a scene");
    WriteScene("Empty.qmr", SceneText());
    WriteScene("Foreign.qmr",
               SceneCalled("Foreign").AddSection(Field("SceneSettings", Field("owners", "Ann"))));
    WriteScene("Future.qmr", SceneText().AddSection(Field("DocumentPreamble", Field("fileVersion", "99"))));
    Open(SceneCalled("Kitchen"));
    Export({.exportPDF = true, .exportFolder = true});
    // The foreign scene asks about its ownership in the middle of the batch. Cancelling refuses
    // that scene alone, and the batch goes on.
    ASSERT_EQ(DialogTitle(), "Scene Ownership");
    Choose("Cancel");
    FinishExport();

    EXPECT_THAT(Files(), ElementsAre("Kitchen.pdf"));
    // Scenes that failed to open are listed by scene name. The empty one did open, so the file
    // that was not made is named instead.
    EXPECT_THAT(VisibleTexts(), Contains("Exported 1 scene\r\r"
                                         "\"Damaged\" was skipped: it could not be opened.\r"
                                         "\"Empty.pdf\" was skipped: there is nothing to draw.\r"
                                         "\"Foreign\" was skipped: it could not be opened.\r"
                                         "\"Future\" was skipped: it could not be opened."));
    ExpectBackInTheKitchen();
    KeepScreenshot("export-summary");
}

TEST_F(Batch, TheUnsavedSceneSurvivesADamagedNeighbor) {
    WriteScene("../Damaged.qmr", "<not a scene");
    // An edit to a scene that has not been saved by the user has to outlive the failed attempt to
    // open its neighbor.
    DragCanvas(Object("firstcharacter").Position(), {33, 144});
    const QPointF movedTo = Object("firstcharacter").Position();
    Export({.exportJPG = true, .exportFolder = true});
    EXPECT_THAT(Files(), ElementsAre("Untitled Scene.jpg"));
    EXPECT_EQ(Object("firstcharacter").Position(), movedTo);
}

TEST_F(Batch, WaitsForAScenesPicturesAndGoesOnPastADamagedOne) {
    WriteScene("Attic.qmr", SceneText()
                                .AddShot({0, 0}, {.picture = "red"})
                                .AddPicture("red", PlainPicture(Qt::red))
                                .AddPicture("broken", "no picture"));
    Open(SceneCalled("Kitchen"));
    // With the workers held, the pictures cannot be finished. Even after 60 frames no file may
    // appear, or the JPG would lack its picture.
    TheHost().holdWorkers = true;
    BeginExport({.exportJPG = true, .exportFolder = true});
    StepFrames(60);
    EXPECT_THAT(Files(), IsEmpty());
    TheHost().holdWorkers = false;
    FinishExport();

    // The red area proves that the export waited for the good picture. The damaged one is merely
    // reported, and Attic still counts as exported.
    EXPECT_GT(CountPixels(QImage(Folder().filePath("Attic.jpg")), Qt::red), 10000);
    EXPECT_TRUE(Shows("Exported 2 scenes\r\r\"Attic\" lacks 1 of its images."));
}

TEST_F(Batch, AFailedWriteIsShownAtTheEndAndItsSceneIsNotCounted) {
    WriteScene("Attic.qmr", SceneCalled("Attic"));
    for (const QString blocked : {"Attic.qmr", "Attic.jpg", "Attic.pdf", "Attic.csv"}) {
        Open(SceneCalled("Kitchen"));
        // Results of the previous round are removed, so the count of files below belongs to this
        // round.
        QDir(Doc().files->exportFolder).removeRecursively();
        BeginExport(wholeFolder);
        // A folder bearing the file's name makes the write fail. It can be created only now, since
        // the export folder does not exist before BeginExport.
        Folder().mkdir(blocked);
        FinishExport();

        EXPECT_TRUE(Shows("The file could not be written."));
        Choose("OK");
        EXPECT_TRUE(Shows("Exported 1 scene\r\r\"" + blocked + "\" could not be written."));
        // Two scenes with four files each make eight, less the blocked one. The failure does not
        // stop the other files, not even those of the same scene.
        EXPECT_EQ(Files().size(), 7);
        Choose("OK");
    }
}

TEST_F(Batch, ASceneThatCannotBeSavedIsNotLeft) {
    WriteScene("Attic.qmr", SceneCalled("Attic"));
    Open(SceneCalled("Kitchen"));
    // The scene is marked as edited, so it must be saved before the batch can leave it. The disk
    // is filled only after the setup files are written, and stays full until the test ends.
    Doc().SetEdited();
    const FullDisk full(100);
    Export(wholeFolder);
    EXPECT_TRUE(Shows("Nothing was exported"));
    EXPECT_TRUE(Doc().GetEdited());
    ExpectBackInTheKitchen();
}

TEST_F(Batch, ResizingTheWindowInAnotherSceneReturnsToTheFirst) {
    // The distant actor makes the diagram large, so its rendering spans several frames and can be
    // caught in progress.
    WriteScene("Attic.qmr", SceneCalled("Attic").Add(Actor("far", {1500, 1500})));
    Open(SceneCalled("Kitchen"));
    BeginExport(wholeFolder);
    WaitUntil([&] { return DialogTitle() == "Rendering JPG"; });
    // A new window size arrives while Attic is open, and the way back to Kitchen must not depend
    // on the old one.
    TheHost().GetWindow().Resize({1101, 700});
    FinishExport();
    ExpectBackInTheKitchen();
}

TEST_F(Batch, CancellingInAnotherSceneReturnsToTheFirst) {
    WriteScene("Attic.qmr", SceneCalled("Attic").Add(Actor("far", {1500, 1500})));
    Open(SceneCalled("Kitchen"));
    BeginExport(wholeFolder);
    WaitUntil([&] { return DialogTitle() == "Rendering JPG"; });
    Choose("Cancel");
    FinishExport();
    // The copy of the scene was written before rendering began, and cancelling does not remove it.
    // No summary appears.
    EXPECT_THAT(Files(), ElementsAre("Attic.qmr"));
    EXPECT_EQ(DialogTitle(), "");
    ExpectBackInTheKitchen();
}

TEST_F(Batch, NothingIsExportedWithoutAShareService) {
    TheHost().devices.share = nullptr;
    Export({.exportCSV = true});
    EXPECT_TRUE(Shows("Sharing API not available."));
    // The service is looked for before anything is written, so not even the export folder is
    // created.
    EXPECT_FALSE(QDir(Doc().files->exportFolder).exists());
    EXPECT_EQ(returns, 1);
}

TEST_F(MobileBatch, SeveralFilesAreMailedAsOneZipWhichTheNextExportRemoves) {
    Export(everything);
    ASSERT_EQ(TheHost().mail->mails.size(), 1);
    const Mail mail = TheHost().mail->mails.front();
    const QString zip = Folder().path() + ".zip";
    EXPECT_EQ(mail.subject, Folder().dirName() + ".zip");
    EXPECT_EQ(mail.attachments.at(0).path, zip);
    // The option -Z1 lists just the names, one to a line, and -p writes a file's content to the
    // output for the comparison that follows.
    EXPECT_EQ(RunTool("unzip", {"-Z1", zip}), "Kitchen.csv\nKitchen.jpg\nKitchen.pdf\nKitchen.qmr\n");
    EXPECT_EQ(RunTool("unzip", {"-p", zip, "Kitchen.pdf"}), Content("Kitchen.pdf").toStdString());
    EXPECT_THAT(TheHost().encoder->qualities, ElementsAre(0.8, 0.8));
    EXPECT_EQ(DialogTitle(), "");
    EXPECT_EQ(returns, 1);

    // The folder name is exact to the second. Waiting one second gives the next export a folder of
    // its own.
    Wait(1000);
    TheHost().share->error = "No room";
    Export({.exportPDF = true, .exportPanel = true});
    // The variable still holds the path from the first export. A single file is shared directly,
    // without a zip.
    EXPECT_FALSE(QFile::exists(zip));
    ASSERT_EQ(TheHost().share->files.size(), 1);
    EXPECT_EQ(TheHost().share->files.front().path, Folder().filePath("Kitchen.pdf"));
    EXPECT_TRUE(Shows("Sharing failed: No room"));
    EXPECT_EQ(returns, 2);
}

TEST_F(MobileBatch, AZipThatFailsOrIsCancelledSharesNothing) {
    BeginExport({.exportJPG = true, .exportCSV = true});
    // Held after the export has begun, so that the compression is still pending when the dialog is
    // examined and cancelled.
    TheHost().holdWorkers = true;
    StepFrames(5);
    EXPECT_TRUE(Shows("Compressing 2 exported files"));
    Choose("Cancel");
    TheHost().holdWorkers = false;
    FinishExport();
    EXPECT_EQ(returns, 1);

    BeginExport({.exportJPG = true, .exportCSV = true});
    // A folder in the zip's place makes its creation fail. The empty mail list covers this attempt
    // and the cancelled one before it.
    QDir().mkdir(Folder().path() + ".zip");
    FinishExport();
    EXPECT_EQ(DialogTitle(), "Zip Error");
    EXPECT_THAT(TheHost().mail->mails, IsEmpty());
}

TEST_F(MobileBatch, WhatWasSkippedIsSaidBeforeTheRestIsShared) {
    WriteScene("Empty.qmr", SceneText());
    Export({.exportJPG = true, .exportFolder = true});
    EXPECT_TRUE(Shows("\"Empty.jpg\" was skipped"));
    // Mailing waits until the user has confirmed the message. One file is left, so it is sent
    // under its own name and not as a zip.
    EXPECT_THAT(TheHost().mail->mails, IsEmpty());
    KeepScreenshot("export-phone");
    Choose("OK");
    EXPECT_EQ(TheHost().mail->mails.at(0).subject, "Kitchen.jpg");
}

TEST_F(MobileBatch, ANativeEncodeThatFailsOrIsCancelledEndsTheExport) {
    // The encoder takes 300 ms, so Cancel arrives first. Waiting 1000 lets its late answer come
    // in, which must not revive the export or open a dialog.
    TheHost().encoder->milliseconds = 300;
    BeginExport(everything);
    Choose("Cancel");
    Wait(1000);
    EXPECT_EQ(DialogTitle(), "");

    TheHost().encoder->fails = true;
    Export(everything);
    EXPECT_TRUE(Shows("\"Kitchen.jpg\" could not be encoded"));
    // The copy of the scene precedes the JPG and remains. The failed encode ends the export, so
    // neither PDF nor CSV follows and nothing is mailed.
    EXPECT_THAT(Files(), ElementsAre("Kitchen.qmr"));
    EXPECT_THAT(TheHost().mail->mails, IsEmpty());
}

} // namespace
