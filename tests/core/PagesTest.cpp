/*
 * Checks how cameras are spread over a scene's twenty named pages and how page names are edited,
 * saved and loaded. The helpers add shots with given numbers or cameras without a shot, then pick
 * a row of the automation menu. The tests compare the page of each camera, in canvas order, with
 * the list of page names. Unused pages keep the name "Untitled".
 */
#include "Core/Pages.h"
#include "Canvas/Canvas.h"
#include "Core/SceneSettings.h"
#include "Objects/Camera.h"
#include "Objects/ShotVersion.h"
#include "SidePanels/Arranger/ShotListCamera.h"
#include "SidePanels/ShotList.h"
#include "support/Editor.h"

#include <QApplication>
#include <QClipboard>

using testing::ElementsAre;

namespace {

class ScenePages : public Editor {
protected:
    // Submits the shot as if its dialog had been accepted, then sets the camera number by hand,
    // since the number and not the order of creation decides the page. It relies on the newest
    // version being last in the list.
    void AddShot(const QString& nickname, int number) {
        Do([&] {
            Doc().shotList->NewShotSubmit({.accepted = true, .nickname = nickname, .description = {}});
            auto& version = static_cast<ShotVersion&>(*ObjectsOfKind("ShotVersion").back());
            version.FindShotObject()->shotCameraNumber = number;
        });
    }
    // The new camera is made from the first one, so the scene must already have a camera.
    void AddBareCamera(int color = 0) {
        Do([&] { Cameras().front()->MakeNewCameraAt({0, 200}).SetColor(color); });
    }
    void Automate(const QString& row) {
        Do([&] { Doc().pages->BuildAutomatePagesMenu(); });
        Choose(row);
    }
    std::vector<Camera*> Cameras() const { return Doc().canvas->GetAllCameras(); }
    QStringList CameraPages() const {
        QStringList pages;
        for (const Camera* camera : Cameras())
            pages << camera->onPages;
        return pages;
    }
    QStringList Names(int count) const { return Doc().sceneSettings->pageNames.first(count); }
};

TEST_F(ScenePages, ShotsFillPagesInTheOrderOfTheirNumbers) {
    AddShot("Close", 7);
    AddShot("Wide", 3);
    AddShot("", 9);
    AddBareCamera();

    Automate("One shot per page");
    // The numbers 7, 3 and 9 rank second, first and third. The camera without a shot follows on a
    // page of its own.
    EXPECT_THAT(CameraPages(), ElementsAre("2", "1", "3", "4"));
    EXPECT_THAT(Names(5), ElementsAre("Wide", "Close", "Untitled Shot", "Miscellaneous Shots", "Untitled"));

    Automate("Two shots per page");
    // Shots 3 and 7 fill page 1, which is named after the first of them. Shot 9 leaves room on
    // page 2, so the bare camera joins it there and the page is named for the miscellaneous ones.
    EXPECT_THAT(CameraPages(), ElementsAre("1", "1", "2", "2"));
    EXPECT_THAT(Names(3), ElementsAre("Wide", "Miscellaneous Shots", "Untitled"));

    Do([&] { Doc().pages->SetCurrentPage(2); });
    EXPECT_FALSE(Cameras()[0]->IsVisible());
    EXPECT_TRUE(Cameras()[2]->IsVisible());

    Do([&] { Doc().pages->ResetAll(); });
    Choose("OK");
    EXPECT_TRUE(Cameras()[0]->IsVisible());
    EXPECT_THAT(CameraPages(), testing::Each(""));
    EXPECT_THAT(Names(20), testing::Each("Untitled"));
}

TEST_F(ScenePages, ColoursAreNumberedInTableOrder) {
    AddShot("Wide", 0);
    Do([&] { Cameras().front()->SetColor(5); });
    AddBareCamera(1);

    Automate("One camera color per page");
    // Colour 1 comes before colour 5, so the camera added last gets page 1.
    EXPECT_THAT(CameraPages(), ElementsAre("2", "1"));
    EXPECT_THAT(Names(3), ElementsAre("Blue", "Red", "Untitled"));
}

TEST_F(ScenePages, MulticamGroupsNeedTheirSchemeAndStopAtPageTwenty) {
    // The numbers run from 101 to 2201, one for each hundred, so no shot falls into group A and
    // the pages start with "Multicam B".
    for (int group = 0; group < 22; ++group)
        AddShot("Shot", 100 * (group + 1) + 1);
    AddBareCamera();

    Automate("One multicam group per page");
    // The scene does not use a multicam scheme yet, so the choice leads to a dialog instead of new
    // pages.
    EXPECT_EQ(DialogTitle(), "Automate Pages");
    KeepScreenshot("AutomatePages");
    Choose("Cancel");

    Doc().sceneSettings->shotNumbering = ShotNumbering::MultiCamLetterNumber;
    Automate("One multicam group per page");
    EXPECT_THAT(Names(2), ElementsAre("Multicam B", "Multicam C"));
    // Groups beyond the twentieth, and the camera without a shot, all share the last page.
    EXPECT_THAT(CameraPages().last(5), ElementsAre("19", "20", "20", "20", "20"));

    Automate("One shot per page");
    EXPECT_THAT(CameraPages().last(5), ElementsAre("19", "20", "20", "20", "20"));
}

TEST_F(ScenePages, OnlyANumberedPageTakesANameAndNoEmptyOne) {
    // The expected title names page 2, so that page has to be current when this is called.
    const auto rename = [&](const QString& name) {
        Do([&] { Doc().pages->RenameCurrentPage(); });
        EXPECT_EQ(DialogTitle(), "Rename Page 2");
        Retype(name);
        Choose("OK");
    };
    Do([&] { Doc().pages->RenameCurrentPage(); });
    EXPECT_TRUE(Shows("The master page can't be renamed."));
    Choose("OK");

    Do([&] { Doc().pages->SetCurrentPage(2); });
    rename("  ");
    // A name of nothing but spaces is dropped without marking the scene as edited.
    EXPECT_FALSE(Doc().GetEdited());
    rename(" Night ");
    EXPECT_THAT(Names(2), ElementsAre("Untitled", "Night"));
    EXPECT_TRUE(Doc().GetEdited());
}

TEST_F(ScenePages, NamesPastedFullOnEveryPageStillOpen) {
    // The euro sign takes three bytes in UTF-8, so one name can reach 32767 * 3 = 98301 bytes, and
    // twenty of them nearly two million. A file of that size must still load.
    const QString pasted(std::numeric_limits<qint16>::max(), QChar(0x20ac));
    QApplication::clipboard()->setText(pasted);
    for (int page = 1; page <= Pages::maxPageNames; ++page) {
        Do([&] {
            Doc().pages->SetCurrentPage(page);
            Doc().pages->RenameCurrentPage();
        });
        // Selecting everything first makes the paste replace the old name instead of adding to it.
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_V, Qt::ControlModifier);
        Choose("OK");
    }
    // Just the first 1000 characters are compared, which leaves open whether the program shortens
    // a name.
    EXPECT_TRUE(Names(Pages::maxPageNames).last().startsWith(pasted.left(1000)));
    const XmlDocument file("PlotvaneDocument");
    Do([&] { Doc().WrapDocumentAsXML(file.Root()); });
    EXPECT_EQ(OpenScene(file.Root().Print()), LoadResult::Loaded);
    EXPECT_TRUE(Names(1).first().startsWith(pasted.left(1000)));
}

TEST_F(ScenePages, NamesAreReadFromOldAndNewFiles) {
    // Whatever the file contains, the list must come out with twenty names, because other code
    // takes names from it by count.
    const auto open = [&](const QByteArray& settings) {
        OpenScene("<PlotvaneDocument><SceneSettings>" + settings + "</SceneSettings></PlotvaneDocument>");
        EXPECT_EQ(Doc().sceneSettings->pageNames.size(), 20);
        return Names(3);
    };
    EXPECT_THAT(open("<page2Name>Old</page2Name>"), ElementsAre("Untitled", "Old", "Untitled"));
    // Once the joint list is present, the older element for a single page is ignored. Names that
    // the list lacks are filled in as "Untitled".
    EXPECT_THAT(open("<page3Name>Old</page3Name><pageNames>A|B</pageNames>"),
                ElementsAre("A", "B", "Untitled"));
    EXPECT_THAT(open("<pageNames/>"), ElementsAre("", "Untitled", "Untitled"));
}

} // namespace
