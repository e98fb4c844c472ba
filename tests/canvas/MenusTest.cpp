/*
 * Works the canvas menus as a user would, by holding, tapping and choosing rows by title, and
 * checks what lands on the canvas and in the undo history. A choice made from the "Stage" menu
 * uses the point that was held, while one from the toolbar menu asks for a place first and creates
 * nothing until the tap. Several tests compare the whole scene as XML before and after, so that a
 * leftover of a cancelled or undone step shows up. The Program tests start the editor themselves,
 * as they depend on the size of the screen.
 */
#include "canvas/Diagram.h"
#include "support/FakePickers.h"

#include "Canvas/CanvasMenus.h"
#include "Core/Logging.h"
#include "Core/Pages.h"
#include "Dialog/DialogBox.h"
#include "Dialog/IconMenuItem.h"
#include "Dialog/MenuItem.h"
#include "Objects/Character.h"
#include "Objects/GenericObject.h"
#include "Objects/LineBasedObject.h"
#include "Pictures/CameraModule.h"
#include "Platform/Display/Label.h"

using namespace testing;
using namespace Xml;

TEST_F(Diagram, AHoldAddsACharacterOnTheSpotAndOneUndoRemovesIt) {
    const QString before = SceneXml();
    HoldCanvas({-200, 120});
    EXPECT_EQ(DialogTitle(), "Stage");
    EXPECT_THAT(Rows(), ElementsAre("Add Character...", "Add Camera...", "Add Prop...", "Add Set...",
                                    "Add Lighting...", "Add Annotation...", "Background Image..."));
    Choose("Add Character...");
    EXPECT_EQ(Dialog().Items<IconMenuItem>().at(8)->X(), Dialog().Items<IconMenuItem>().at(0)->X())
        << "eight cells to a row";
    Choose("Blue Female");

    const auto& added = dynamic_cast<Character&>(*ObjectsOfKind("Character").back());
    EXPECT_THAT(added.Position(), IsNear(QPointF(-200, 120)));
    EXPECT_EQ(added.ColorIndex(), 1);
    EXPECT_TRUE(added.female);
    // The new actor faces straight up the stage, at -pi/2 written in full precision.
    EXPECT_TRUE(SceneXml().contains("<angle>-1.5707963267948966</angle>"));
    EXPECT_THAT(Selection(), ElementsAre(added.UniqueID()));

    PressUndo();
    EXPECT_EQ(SceneXml(), before);
}

TEST_F(Diagram, FromTheToolbarAPickAsksWhereAndACameraJoinsThePageShown) {
    Do([&] {
        Doc().pages->SetCurrentPage(3);
        auto& box = DialogBox::Open(Doc(), "Add New", 250, Modality::Modeless);
        TheCanvas().canvasMenus->MakeAddNewMenus(box, Location({400, 700}), Placement::Above);
        box.Build();
    });
    Settle();
    Choose("Add Camera...");
    Choose("Purple");
    EXPECT_TRUE(Shows("Add Camera Where?"));
    EXPECT_THAT(ObjectsOfKind("Camera"), IsEmpty());

    TapCanvas({100, -100});
    const CanvasObject& camera = *ObjectsOfKind("Camera").at(0);
    EXPECT_THAT(camera.Position(), IsNear(QPointF(100, -100)));
    EXPECT_EQ(camera.ColorIndex(), 3);
    EXPECT_EQ(camera.onPages, "3");
}

TEST_F(Diagram, ChoosersOfferTheirToolsOnlyWhenAdding) {
    const auto addCells = [&](const QString& row) {
        HoldCanvas({-200, 120});
        Choose(row);
        const QStringList cells = Rows();
        // The chooser is closed again, so that the next hold or call starts from a canvas without
        // a dialog.
        PressKey(Qt::Key_Back);
        return cells;
    };
    const auto retypeCells = [&](ObjectFamily family) {
        Do([&] { TheCanvas().canvasMenus->MenuChooseObjectType("Select Type", {}, family); });
        const QStringList cells = Rows();
        PressKey(Qt::Key_Back);
        return cells;
    };

    EXPECT_THAT(retypeCells(ObjectFamily::Opening), SizeIs(7));
    // The same cells are expected from both ways in, with the tool added in front for sets and
    // props and at the end for lighting.
    EXPECT_EQ(addCells("Add Set..."), QStringList("Wall Tool") + retypeCells(ObjectFamily::Opening));
    EXPECT_EQ(addCells("Add Prop..."), QStringList("Image Prop") + retypeCells(ObjectFamily::Props));
    EXPECT_EQ(addCells("Add Lighting..."), retypeCells(ObjectFamily::Lighting) << "Virtual Speed Rail");
    EXPECT_THAT(retypeCells(ObjectFamily::Disabled), IsEmpty());

    // The flag counts when the menu is built, so changing it between two openings is enough.
    Doc().cameraModule->cameraAvailable = false;
    EXPECT_THAT(addCells("Add Annotation..."), ElementsAre("Caption", "Storyboard Image"));
    Doc().cameraModule->cameraAvailable = true;
    EXPECT_THAT(addCells("Add Annotation..."), Contains("Director's Viewfinder Image"));
}

namespace {

/// The runs of pixel rows that hold ink, so that two lines of text that touch count as one.
int InkBands(const QImage& picture) {
    // Pixels up to this alpha count as blank, so that soft edges do not join two lines.
    constexpr int faint = 24;
    int bands = 0;
    bool inInk = false;
    for (int y = 0; y < picture.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < picture.width() && !ink; ++x)
            ink = qAlpha(picture.pixel(x, y)) > faint;
        // Adds one just where a band begins: rows of blank, ink, ink, blank, ink give 2.
        bands += ink && !inInk;
        inInk = ink;
    }
    return bands;
}

} // namespace

TEST_F(Program, EveryChooserCellShowsItsWholeNameApartFromItsIcon) {
    for (const QSize stage : {QSize(1280, 800), QSize(800, 480)}) {
        StartEditor(Device::Desktop(stage));
        Doc().cameraModule->cameraAvailable = true;
        int wrapped = 0;
        for (const QString row : {"Add Character...", "Add Camera...", "Add Prop...", "Add Set...",
                                  "Add Lighting...", "Add Annotation..."}) {
            HoldCanvas({0, 0});
            Choose(row);
            for (IconMenuItem* cell : Dialog().Items<IconMenuItem>()) {
                Do([&] {
                    if (!cell->HasPicture())
                        cell->DrawGraphics();
                });
                const Group& content = *cell->Children<Group>().at(0);
                const Label& caption = *content.Children<Label>().at(0);
                const QRectF text = caption.BoundsIn(*cell);
                SCOPED_TRACE(caption.Text().toStdString());
                EXPECT_TRUE(QRectF(0, 0, cell->ItemWidth(), cell->ItemHeight()).contains(text))
                    << testing::PrintToString(text);
                EXPECT_EQ(InkBands(caption.Snapshot(caption.ContentBounds(), 1)), caption.LineCount());
                wrapped += caption.LineCount() > 1;

                // A turned icon is measured upright: its corners are empty.
                const auto isIcon = [&](const Element* each) {
                    // The icon is the first child that is neither the caption nor a group.
                    return each != &caption && dynamic_cast<const Group*>(each) == nullptr;
                };
                const auto pictures = content.Children<Element>();
                const auto icon = std::ranges::find_if(pictures, isIcon);
                ASSERT_NE(icon, pictures.end());
                // Bounds grow when a picture is turned: a square of 40 at 45 degrees reaches about
                // 57 across. So the plain size is centred where the bounds are.
                QRectF square({}, (*icon)->Size());
                square.moveCenter((*icon)->BoundsIn(*cell).center());
                EXPECT_GE(square.top(), 0);
                EXPECT_LT(square.bottom(), text.top());
            }
            PressKey(Qt::Key_Back);
        }
        // Without enough captions of two lines the band check above would prove little, so their
        // number is checked as well.
        EXPECT_GT(wrapped, 10) << "names of two lines";
    }
}

TEST_F(Program, OnAPhoneAChooserIsCentredWithACloseBox) {
    StartEditor(Device::Phone());
    Hold({150, 120});
    Choose("Add Camera...");
    EXPECT_TRUE(Dialog().closeBoxShow);
    EXPECT_NEAR(Dialog().FrameBounds().center().x(), 1136 / 2, 5);
}

TEST_F(Diagram, ASpeedRailIsLaidAroundThePressedPoint) {
    AddAt({-200, 120}, "Add Lighting...", "Virtual Speed Rail");
    const auto& rail = dynamic_cast<LineBasedObject&>(*ObjectsOfKind("SpeedRail").at(0));
    // The ends lie 30 units to either side of the held point in both directions. The object itself
    // stays at the origin, as its points carry the place.
    EXPECT_THAT(rail.PointPositions(), ElementsAre(IsNear(QPointF(-230, 90)), IsNear(QPointF(-170, 150))));
    EXPECT_EQ(rail.Position(), QPointF(0, 0));
}

TEST_F(Diagram, RetypingKeepsTheObjectButResetsItsSize) {
    Arrange({Piece("GenericLight", "light", "FRESNELSMALL", {50, 60}, Field("objectScaleX", "3"))});
    OpenMenuOf("light");
    Choose("Change Type...");
    Choose("Large Fresnel");

    const auto& light = dynamic_cast<GenericObject&>(Object("light"));
    EXPECT_EQ(light.ObjectKey(), "FRESNELLARGE");
    // The scale of 3 from the scene gives way to 0.6 with the change of type.
    EXPECT_EQ(light.objectScaleX, 0.6);
    EXPECT_EQ(light.Position(), QPointF(50, 60));
}

TEST_F(Diagram, ATypeThatNoMenuBuildsIsLoggedAndMakesNothing) {
    Do([&] {
        // No object is passed in, which asks for a new one; a kind that cannot be built here gives
        // back null and a line in the log.
        EXPECT_EQ(TheCanvas().canvasMenus->CreateOrConfigure(nullptr, {.type = ObjectKind::Track}), nullptr);
    });
    EXPECT_EQ(Doc().logging->ShownText(), "No object created -- type not defined");
    EXPECT_THAT(ObjectsOfKind("Track"), IsEmpty());
}

TEST_F(Diagram, TheImagePropTutorialShowsOnceAndACancelledPictureLeavesNoTrace) {
    const QString before = SceneXml();
    const int states = UndoStates();
    AddAt({-200, 120}, "Add Prop...", "Image Prop");
    EXPECT_EQ(DialogTitle(), "Image Props");
    Choose("Cancel");
    EXPECT_EQ(SceneXml(), before);

    AddAt({-200, 120}, "Add Prop...", "Image Prop");
    EXPECT_NE(DialogTitle(), "Image Props");
    // By now the prop is on the canvas while the file dialog is open. Cancelling has to take it
    // off again without an undo state, though the document still counts as edited.
    EXPECT_THAT(ObjectsOfKind("ImageProp"), SizeIs(1));
    TheHost().fileDialog->Cancel();
    Settle();
    EXPECT_EQ(SceneXml(), before);
    EXPECT_EQ(UndoStates(), states);
    EXPECT_TRUE(Doc().GetEdited());
}

TEST_F(Diagram, TheBackgroundMenuTurnsScalesAndDeletesAndStaysOpen) {
    Arrange({Thing("Background", "ground", {},
                   Field("objectScaleX", "4.9") + Field("SubObjects", Turn("RotatorObject", 0)))});
    HoldCanvas({200, 100});
    Choose("Background Image...");
    enum Button { TurnLeft, TurnRight, ZoomIn, ZoomOut };
    const auto press = [&](Button button) {
        const auto rows = Dialog().Items<MenuItem>();
        // The four buttons are the last items, in the order of the enum: with ten items, TurnRight
        // is at 10 - 4 + 1 = 7. The items are fetched anew for each press.
        Tap(*rows.at(rows.size() - 4 + button));
    };

    press(TurnRight);
    press(TurnRight);
    press(TurnLeft);
    // Two quarter turns right and one left leave one.
    EXPECT_DOUBLE_EQ(AngleOf("ground"), pi / 2);
    press(ZoomIn);
    // Both scales follow X: the scene gave no Y, yet 4.9 zoomed in makes it 5, and 0.205 zoomed
    // out makes it 0.2.
    EXPECT_EQ(Object("ground").objectScaleY, 5);
    Object("ground").objectScaleX = 0.205;
    press(ZoomOut);
    EXPECT_EQ(Object("ground").objectScaleY, 0.2);

    Choose("Delete");
    EXPECT_THAT(Rows(), ElementsAre("Import Image..."));
    EXPECT_THAT(ObjectsOfKind("Background"), IsEmpty());
    // Three turns, two zooms and the delete are six states on top of the one Arrange starts with;
    // setting the scale directly adds none.
    EXPECT_EQ(UndoStates(), 7);
}

TEST_F(Diagram, ADoubleClickOnARowActsOnceAndLeavesWhatComesUpUnderIt) {
    const auto rowPoint = [&](const QString& title) {
        const auto rows = Dialog().Items<MenuItem>();
        const auto row = std::ranges::find(rows, title, &MenuItem::Title);
        return row == rows.end() ? QPointF() : (*row)->StageBounds().center();
    };
    // The row closes the menu over the diagram.
    OpenMenuOf("firstcharacter");
    // Noted before the first click, as the row is gone after it.
    const QPointF walkTo = rowPoint("Walk To...");
    DoubleTap(walkTo);
    EXPECT_TRUE(Shows("Walk To Where?"));
    EXPECT_THAT(ObjectsOfKind("WalkArrow"), IsEmpty());
    // The prompt takes the next tap, there as anywhere.
    Tap(walkTo);
    EXPECT_THAT(ObjectsOfKind("WalkArrow"), SizeIs(1));

    // The row fills the menu with a smaller chooser, beside which a press would close it.
    const std::size_t characters = ObjectsOfKind("Character").size();
    Do([&] {
        auto& box = DialogBox::Open(Doc(), "Add New", 250, Modality::Modeless);
        TheCanvas().canvasMenus->MakeAddNewMenus(box, Location({30, 730}), Placement::Above);
        box.Build();
    });
    Settle();
    DoubleTap(rowPoint("Add Character..."));
    EXPECT_TRUE(Shows("Blue Female"));
    // An unchanged count shows that the second click picked no cell of the chooser that came up.
    EXPECT_EQ(ObjectsOfKind("Character").size(), characters);
}
