/*
 * Exports scenes as PDF and examines the documents with outside tools: text, fonts, page order and
 * the size of pictures. Diagram pages come first and the table of shots follows. PageTexts()
 * yields a list that counts from 0, while PageImage() counts from 1, so at(1) and PageImage(2)
 * mean the same page. The last two tests stop at the progress and settings dialogs instead of
 * running straight through.
 */
#include "Exporting.h"

#include "Core/Pages.h"
#include "Core/SceneSettings.h"
#include "Dialog/DialogBox.h"

using namespace Xml;
using testing::ContainsRegex;
using testing::StartsWith;

namespace {

class PdfExport : public Exporting {
protected:
    void ExportPDF() {
        // Folder() accepts a single export folder, so the result of an earlier export in the same
        // test has to go first.
        QDir(Doc().files->exportFolder).removeRecursively();
        Export({.exportPDF = true});
    }
    QString Path() const { return Folder().filePath("Kitchen.pdf"); }

    void OpenPagedScene() {
        // The actors stand on pages 1 and 3, which leaves page 2 without any. The names count from
        // 0, so index 0 names page 1 and index 2 gives page 3 an empty name.
        Open(SceneText().Add(Actor("a", {0, 0}, OnPages("1"))).Add(Actor("b", {400, 0}, OnPages("3"))));
        Doc().sceneSettings->pageNames[0] = "Entrance";
        Doc().sceneSettings->pageNames[2] = "";
    }

    QStringList Ticked() const {
        QStringList titles;
        for (const NormalMenuItem* row : Dialog().GetCheckedItems())
            titles << row->Title();
        return titles;
    }
};

TEST_F(PdfExport, IsAValidLandscapeA4DocumentWithSearchableTextInAnEmbeddedFont) {
    Open(SceneText().AddShot({0, 0}, {.nickname = "Café fifty",
                                      .description = "Крупный план<br />Zoë & Łukasz",
                                      .version = Field("versionLens", "50") + Field("versionShotType", "MS"),
                                      .card = Field("shotCrew", "Grip")}));
    ExportPDF();

    RunTool("qpdf", {"--check", Path()});
    // A4 on its side is 297 x 210 mm, which at 72 points to 25.4 mm makes 842 x 595.
    EXPECT_THAT(RunTool("pdfinfo", {Path()}), HasSubstr("842 x 595 pts"));
    // The "yes" right after the encoding is the column that tells whether the font is embedded.
    EXPECT_THAT(RunTool("pdffonts", {Path()}), ContainsRegex("OpenSans.* Identity-H +yes"));
    EXPECT_THAT(RunTool("qpdf", {"--json", Path()}), HasSubstr("\"/FitWindow\": true"));
    // The line break in the description comes back as white space, which PageTexts() folds into
    // one space.
    EXPECT_THAT(PageTexts(), ElementsAre(StartsWith("Kitchen Printed "),
                                         "Shot Vers Nickname Description Type Lens Crew "
                                         "A 1 Café fifty Крупный план Zoë & Łukasz MS 50 mm Grip"));
    EXPECT_THAT(TheHost().GetFolders().cache.entryList(QDir::Files), IsEmpty());
}

TEST_F(PdfExport, PrintsChineseJapaneseAndKoreanInTheEmbeddedFallbackFont) {
    Open(SceneText().AddShot({0, 0}, {.nickname = "特写", .description = "カメラ 한국어"}));
    ExportPDF();

    EXPECT_THAT(RunTool("pdffonts", {Path()}), ContainsRegex("WenQuanYiZenHei.* Identity-H +yes"));
    EXPECT_THAT(PageTexts(), Contains(HasSubstr("特写 カメラ 한국어")));
    // Only the glyphs it uses: the whole font would be some megabytes.
    EXPECT_LT(QFileInfo(Path()).size(), 200'000);
}

TEST_F(PdfExport, HasADiagramPagePerScenePageAsTheSettingsSay) {
    OpenPagedScene();
    // Rendering goes through the pages, so a page other than the first is put on view to see that
    // the export returns to it.
    Do([&] { Doc().pages->SetCurrentPage(1); });
    const auto first = StartsWith("Kitchen - Page 1: Entrance Printed");
    const auto third = StartsWith("Kitchen - Page 3: Printed");
    ExportPDF();
    EXPECT_THAT(PageTexts(), ElementsAre(StartsWith("Kitchen - Master Printed"), first, third));
    EXPECT_EQ(Doc().pages->CurrentPage(), 1);

    // The master page's picture is scaled to 90 % of the width; a small one stays at a point per pixel.
    const QStringList pictures = QString::fromStdString(RunTool("pdfimages", {"-list", Path()})).split(u'\n');
    // The list opens with two heading lines, so with one picture on each page the row of page 1 is
    // at index 2. Columns count from 0.
    const auto field = [&](int page, int index) {
        return pictures.at(page + 1).simplified().split(u' ').at(index);
    };
    constexpr int width = 3;
    constexpr int pixelsPerInch = 12;
    // Pixels divided by pixels per inch, times 72, give the printed width in points; 90 % of 842
    // is 757.8. The slack allows for the resolution being listed as a whole number.
    EXPECT_NEAR(field(1, width).toDouble() / field(1, pixelsPerInch).toDouble() * 72, 757.8, 4);
    EXPECT_EQ(field(2, pixelsPerInch), "72");
    // The middle of an 842 x 595 page, where the actor of page 1 should have left some colour.
    EXPECT_NE(PageImage(2).pixelColor(421, 297), Qt::white);

    Doc().preferences->Set(Pref::pdfNoMasterPage, true);
    ExportPDF();
    EXPECT_THAT(PageTexts(), ElementsAre(first, third));

    // The preference from the step before still holds, yet the single undivided diagram is
    // printed: leaving out the master page matters only when pages are split.
    Doc().preferences->Set(Pref::pdfSplitDiagramPages, false);
    ExportPDF();
    EXPECT_THAT(PageTexts(), ElementsAre(StartsWith("Kitchen Printed")));
}

TEST_F(PdfExport, SkipsAPageWithNothingToDrawAndSaysSo) {
    // The open door is alone on page 1 and draws nothing, so that page is dropped, while the
    // master page and page 2 remain.
    Open(SceneText()
             .Add(Piece("GenericSet", "door", "DOOROPEN", {0, 0}, OnPages("1")))
             .Add(Actor("b", {400, 0}, OnPages("2"))));
    ExportPDF();
    EXPECT_THAT(PageTexts(), ElementsAre(HasSubstr("Master"), HasSubstr("Page 2")));
    EXPECT_TRUE(Shows("Exported 1 scene"));
    EXPECT_TRUE(Shows("Page 1 of \"Kitchen.pdf\" was skipped"));
}

TEST_F(PdfExport, ALongTableRepeatsItsHeaderAndLosesNothingOfARowTallerThanAPage) {
    QStringList words;
    for (int i = 0; i < 1500; ++i)
        words << QString("w%1").arg(i);
    SceneText scene;
    for (int i = 0; i < 20; ++i) {
        // Shot 12 alone gets the 1500 words, more than a page holds; its neighbours have three
        // short lines each.
        scene.AddShot({i * 50.0, 0}, {.nickname = QString("Take%1").arg(i),
                                      .description = i == 12 ? words.join(u' ') : "top<br />mid<br />end"});
    }
    Open(scene);
    ExportPDF();

    const std::vector<std::string> pages = PageTexts();
    ASSERT_GT(pages.size(), 4);
    const QString header = "Shot Vers Nickname Description";
    QString body;
    // The first page is the diagram and has no table header.
    for (const std::string& page : pages | std::views::drop(1)) {
        const QString text = QString::fromStdString(page);
        EXPECT_TRUE(text.startsWith(header));
        // Each short row has one "top" and one "end", so unequal counts on a page mean that a row
        // was cut by the page break.
        EXPECT_EQ(text.count("top"), text.count("end")) << "a short row was split";
        // With the header gone, a space is left in front, so the words of the tall row join up
        // across pages as they were written. Counting "Take" afterwards shows that its nickname is
        // not repeated on the continued pages.
        body += text.mid(header.size());
    }
    EXPECT_TRUE(body.contains(words.join(u' ')));
    EXPECT_EQ(body.count("Take"), 20);
}

TEST_F(PdfExport, PrintsEachStoryboardPictureOnceAndKeepsATallOneOnThePage) {
    Open(SceneText()
             .AddShot({0, 0}, {.picture = "red"})
             .AddShot({200, 0}, {.picture = "red"})
             .AddShot({400, 0}, {.picture = "missing"})
             .AddShot({600, 0}, {.picture = "tall"})
             .AddPicture("red", PlainPicture(Qt::red))
             .AddPicture("tall", PlainPicture(Qt::blue, {32, 320})));
    ExportPDF();
    EXPECT_THAT(PageTexts().at(1), StartsWith("Shot Vers Storyboard Nickname"));
    // Two shots share the red picture, but the area is that of one: 320 x 180 shrunk to a width of
    // 126 is 71 high.
    EXPECT_NEAR(CountPixels(PageImage(2), Qt::red), 126 * 71, 300);
    // The blue picture is ten times as high as wide, so the page height limits it, and 488 points
    // of height leave about 49 of width.
    EXPECT_NEAR(CountPixels(PageImage(3), Qt::blue), 49 * 488, 900);

    Doc().preferences->Set(Pref::pdfStoryboards, false);
    ExportPDF();
    EXPECT_THAT(PageTexts(), ElementsAre(testing::_, StartsWith("Shot Vers Nickname")));
}

TEST_F(PdfExport, CancellingReturnsToThePageOnViewAndLeavesNoFiles) {
    OpenPagedScene();
    BeginExport({.exportPDF = true});
    // Waiting for this text makes the cancel fall in the middle of rendering, when there is
    // something to clean up.
    WaitUntil([&] { return Shows("Rendering Page 1"); });
    Choose("Cancel");
    FinishExport();

    EXPECT_EQ(DialogTitle(), "");
    EXPECT_EQ(Doc().pages->CurrentPage(), 0);
    // Files() throws without an export folder, so the folder itself outlives the cancel, but
    // empty.
    EXPECT_THAT(Files(), IsEmpty());
    EXPECT_THAT(TheHost().GetFolders().cache.entryList(QDir::Files), IsEmpty());
}

TEST_F(PdfExport, TheSettingsKeepThePageRowsConsistentAndOutliveACancel) {
    // Unlike BeginExport(), this leaves the settings open for the test to work with.
    const auto openSettings = [&] {
        Do([&] {
            Doc().batchExporter->StartExport(Doc().preferences->ResolveCurrentFilename(),
                                             {.exportPDF = true});
        });
        Settle();
    };
    openSettings();
    KeepScreenshot("export-settings");
    EXPECT_THAT(Ticked(),
                ElementsAre("Frame For Action", "Split Diagram Pages", "Storyboards", "Shot Number"));

    Choose("No Master Page");
    Choose("Split Diagram Pages");
    Choose("Frame For Action");
    Choose("Display Order");
    // Unticking the split also cleared "No Master Page", which depends on it, and "Display Order"
    // took the place of "Shot Number".
    EXPECT_THAT(Ticked(), ElementsAre("Storyboards", "Display Order"));
    // Ticking this now brings the split back, as the second opening shows.
    Choose("No Master Page");
    Choose("Cancel");
    // Cancelling the settings comes before anything is written, so not even the folder is there.
    EXPECT_FALSE(QDir(Doc().files->exportFolder).exists());

    openSettings();
    EXPECT_THAT(Ticked(),
                ElementsAre("Split Diagram Pages", "No Master Page", "Storyboards", "Display Order"));
    Choose("OK");
    FinishExport();
    EXPECT_THAT(Files(), ElementsAre("Untitled Scene.pdf"));
}

} // namespace
