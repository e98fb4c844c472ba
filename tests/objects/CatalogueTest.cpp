/*
 * Drives props, lights, set pieces and images through menus, taps and drags, then checks the
 * objects that result. The Catalogue fixture adds typed access, drags measured in canvas units and
 * swatch picking to Diagram, and EveryEntry reruns one long scenario for each entry on offer. Most
 * tests load a scene with Arrange, act on it by object id and read a new object's id from the
 * selection, since adding, duplicating and moving leave the newcomer selected. Coordinates are
 * canvas units until OnStage, PointOn or LocalToGlobal turns them into points for Drag.
 */
#include "canvas/Diagram.h"

#include "Core/ScreenInteraction.h"
#include "Dialog/DialogBox.h"
#include "Objects/GenericLoader.h"
#include "Objects/GenericProp.h"
#include "Objects/LineBasedObject.h"
#include "Pictures/PictureManager.h"
#include "SubObjects/Scaler.h"

#include <QDir>
#include <QPainter>
#include <QSet>

using namespace testing;
using namespace Xml;

namespace {

class Catalogue : public Diagram {
protected:
    // The cast is to a reference, so an id that belongs to another type throws std::bad_cast and
    // fails the test instead of yielding null.
    GenericObject& Generic(const QString& id) const { return dynamic_cast<GenericObject&>(Object(id)); }

    // The offset is in canvas units but Drag takes screen points, hence the factor: at zoom 0.7 an
    // offset of 40 becomes 28 pixels.
    void DragBy(const QString& id, QPointF offset) {
        Select(id);
        const QPointF grip = PointOn(id);
        Drag(grip, grip + offset * TheCanvas().Zoom());
    }

    // The index counts from zero over the rows that have iconCenter set, so titled rows between
    // them do not shift it. An index past the last swatch throws from at() rather than tapping
    // some other row.
    void ChooseSwatch(int index) {
        auto rows = Dialog().Items<NormalMenuItem>();
        std::erase_if(rows, [](const NormalMenuItem* row) { return !row->iconCenter; });
        Tap(*rows.at(index));
    }
};

/// Runs once for each entry that a chooser offers.
class EveryEntry : public Catalogue, public WithParamInterface<CatalogueEntry> {};

// Disabled entries are dropped because the scenario picks its entry by name in a chooser, where
// they do not appear.
std::vector<CatalogueEntry> OfferedEntries() {
    auto entries = GenericLoader::LoadAll();
    std::erase_if(entries,
                  [](const CatalogueEntry& entry) { return entry.family == ObjectFamily::Disabled; });
    return entries;
}

} // namespace

// GoogleTest finds this by argument-dependent lookup, and PrintToStringParamName makes the test's
// name from what it prints. Keys must therefore be unique and consist of letters, digits and
// underscores.
void PrintTo(const CatalogueEntry& entry, std::ostream* out) {
    *out << entry.key.toStdString();
}

TEST_P(EveryEntry, IsPlacedMovedTurnedScaledRecoloredDuplicatedAndDeleted) {
    const CatalogueEntry& entry = GetParam();
    const bool setPiece = entry.type == ObjectKind::GenericSet;
    Arrange({});
    // The kind decides which menu row leads to the entry; whatever is neither a set nor a light is
    // looked up among the props.
    AddAt({},
          setPiece                                 ? "Add Set..."
          : entry.type == ObjectKind::GenericLight ? "Add Lighting..."
                                                   : "Add Prop...",
          entry.name);
    const QString id = Selection().at(0);
    EXPECT_EQ(Generic(id).ObjectKey(), entry.key);
    EXPECT_EQ(AngleOf(id), entry.preferredRotation);
    EXPECT_EQ(Object(id).scalable, entry.scalable);

    ResetView(0.7);
    // The piece stands at the origin, so this tap lands far from it and the drag that follows
    // starts with a fresh selection.
    TapCanvas({-700, 0});
    DragBy(id, {40, 0});
    EXPECT_THAT(Object(id).Position(), IsNear(QPointF(40, 0)));
    // The piece now stands at (40, 0), and the handle is pulled to a point straight to its left,
    // which makes the angle pi.
    Drag(TurnHandleOf(id), OnStage({-200, 0}));
    EXPECT_NEAR(AngleOf(id), pi, 1e-6);

    OpenMenuOf(id);
    // The row is a switch, so it is chosen only where scaling is still off; otherwise it would
    // take away the scaler that is used below.
    if (!entry.scalable)
        Choose("Scalable");
    if (!setPiece) {
        ChooseSwatch(5);
        EXPECT_EQ(Generic(id).Tint(), GenericLoader::objectColors[5]);
    }
    Select(id);
    // Control points are in the object's own coordinates, measured from its origin. Pulling one to
    // 1.5 times its distance multiplies the scale by 1.5 whatever the rotation, so an entry that
    // starts at 1 ends at 1.5. The index of the point to pull differs for sets.
    const QPointF grip = Object(id).scaler->CalculateControlPoints()[setPiece ? 2 : 6];
    Drag(Object(id).LocalToGlobal(grip), Object(id).LocalToGlobal(grip * 1.5));
    EXPECT_NEAR(Object(id).objectScaleX, entry.objScaleX * 1.5, 1e-6);

    OpenMenuOf(id);
    Choose("Duplicate");
    const QString copy = Selection().at(0);
    EXPECT_EQ(Generic(copy).Tint(), Generic(id).Tint());
    EXPECT_EQ(Object(copy).objectScaleX, Object(id).objectScaleX);
    OpenMenuOf(copy);
    Choose("Delete");
    EXPECT_THAT(IDs(TheCanvas().AllObjects()), ElementsAre(id));
}

// The list is built while GoogleTest registers its tests, before a fixture exists, so LoadAll must
// work without one.
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryEntry, ValuesIn(OfferedEntries()), PrintToStringParamName());

TEST_F(Catalogue, EachKindHasItsOwnMenuAlsoOnTheWayBackFromThePages) {
    Arrange({Piece("GenericProp", "prop", "CHAIR", {-300, -150}),
             Piece("GenericLight", "light", "SUN", {-300, 150}),
             Piece("GenericSet", "set", "DOORCLOSED", {300, -150}), Thing("ImageProp", "image", {300, 150})});
    // Titles are compared in order, so moving a row in a menu means moving it here too. Swatch
    // rows are left out on both sides.
    const std::pair<QString, QStringList> menus[] = {
        {"prop",
         {"Move To...", "Move From...", "Delete", "Duplicate", "Add Label...", "Change Type...", "Reset Size",
          "Mirror", "Scalable", "Pages"}},
        {"light",
         {"Delete", "Duplicate", "Add Label...", "Change Type...", "Scalable", "Reset Size", "Pages"}},
        {"set", {"Delete", "Duplicate", "Change Type...", "Mirror", "Scalable", "Pages"}},
        {"image",
         {"Move To...", "Move From...", "Delete", "Duplicate", "Add Label...", "Reset Size", "Scalable",
          "Pages"}},
    };
    for (const auto& [id, expected] : menus) {
        OpenMenuOf(id);
        KeepScreenshot("menu-" + id);
        // Kept so that the check after Back can tell a return to the very same dialog from a new
        // one with the same rows.
        const ::Ref<DialogBox> menu = Dialog();
        Choose("Pages");
        PressKey(Qt::Key_Back);
        EXPECT_EQ(Doc().currentDialog, menu);
        EXPECT_TRUE(Shows("Settings"));

        // The rows are read only after the trip to the pages and back, so a menu that is rebuilt
        // wrongly on return fails here.
        QStringList titles;
        for (const NormalMenuItem* row : Dialog().Items<NormalMenuItem>()) {
            if (!row->iconCenter)
                titles << row->Title();
        }
        EXPECT_EQ(titles, expected);
    }
}

TEST_F(Catalogue, ASymbolIsHitNearItsPixelsAndNotAllOverItsBox) {
    Arrange({Piece("GenericProp", "table", "ROUNDTABLE", {},
                   Field("objectScaleX", "3") + Field("objectScaleY", "3"))});
    // nativeWidth serves as the distance from the centre to the edge, and the piece is scaled by
    // 3. With a reach of 90, the first tap at (85, 85) is inside the box but about 120 from the
    // centre, 30 beyond the round rim. The second, at (95, 0), is outside the box but only 5 from
    // the rim, and it hits.
    const double reach = Object("table").nativeWidth * 3;
    TapCanvas({reach - 5, reach - 5});
    EXPECT_THAT(Selection(), IsEmpty());
    TapCanvas({reach + 5, 0});
    EXPECT_THAT(Selection(), ElementsAre("table"));
}

TEST_F(Catalogue, AThinPoleIsHitBesideItThroughItsFaintestPixels) {
    // Each pole is about 3 units wide; the point lies 4 screen pixels beside it at zoom 0.75.
    const struct {
        const char* kind;
        const char* key;
        QPointF beside;
    } poles[] = {
        {"GenericProp", "BOOMMIC", {-20, 2}},
        {"GenericLight", "ZANDOVALLIGHT", {-40, 7.6}},
    };
    for (const auto& pole : poles) {
        SCOPED_TRACE(pole.key);
        Arrange({Piece(pole.kind, "pole", pole.key, {})});
        ResetView(0.75);
        // A tap 40 units further down has to miss first, which shows that the hit below comes from
        // the pole and not from a box around the whole symbol.
        TapCanvas(pole.beside + QPointF(0, 40));
        EXPECT_THAT(Selection(), IsEmpty());
        TapCanvas(pole.beside);
        EXPECT_THAT(Selection(), ElementsAre("pole"));
    }

    // At that faintness only a black pixel is passed over.
    QString black;
    // With multiplier and offset both 0, each channel comes out as 0 whatever the symbol's own
    // colour, so the whole pole is black.
    for (const char* channel : {"red", "green", "blue"})
        black += Field(QString(channel) + "Multiplier", "0") + Field(QString(channel) + "Offset", "0");
    Arrange({Piece("GenericProp", "pole", "BOOMMIC", {}, black)});
    ResetView(0.75);
    TapCanvas(poles[0].beside);
    EXPECT_THAT(Selection(), IsEmpty());
    // The black pole can still be selected from a point 7 units above the one that just missed.
    TapCanvas({-20, -5});
    EXPECT_THAT(Selection(), ElementsAre("pole"));
}

TEST_F(Catalogue, EverySymbolIsDrawnAndTheSheetNamesThemAsTheChooserDoes) {
    // The actor is there only to supply the clearance from which the bars on the sheet get their
    // width.
    Arrange({Actor("actor", {})});
    // Disabled entries are included here, unlike in OfferedEntries, because scenes may still hold
    // them and they must draw.
    const auto entries = GenericLoader::LoadAll();
    QStringList names;
    for (const CatalogueEntry& entry : entries) {
        EXPECT_FALSE(entry.Symbol().DrawnBounds().isEmpty()) << entry.key.toStdString();
        names << entry.name;
    }
    // A set drops repeats, so the sizes differ as soon as two entries share a name, and a choice
    // by name would then be ambiguous.
    EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size());

    // The sheet: every entry as at one zoom, or smaller where it would not fit, over a bar as wide as a
    // character at that scale.
    constexpr int columns = 9, cellWidth = 220, cellHeight = 190, drawingHeight = 150;
    constexpr double zoom = 1.6;
    // Rounds up so that a part-filled last row gets its space: 100 entries in 9 columns give 108 /
    // 9 = 12 rows.
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    QImage sheet(columns * cellWidth, rows * cellHeight, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(15);
    painter.setFont(font);
    for (int index = 0; index < static_cast<int>(entries.size()); ++index) {
        const CatalogueEntry& entry = entries[index];
        // Fills the sheet row by row: index 10 is column 1 of row 1, so its cell starts at (220,
        // 190).
        const QRectF cell(index % columns * cellWidth, index / columns * cellHeight, cellWidth, cellHeight);
        const Artwork symbol = entry.Symbol();
        const QRectF drawn = symbol.DrawnBounds();
        const QSizeF natural = drawn.size() * entry.objScaleX;
        // The smallest factor wins, leaving a margin of 10 at the sides and 5 above and below. A
        // symbol of 250 by 50 gets min(1.6, 0.8, 2.8) = 0.8 and is drawn 200 wide.
        const double scale =
            std::min({zoom, (cellWidth - 20) / natural.width(), (drawingHeight - 10) / natural.height()});
        const QSizeF size = natural * scale;
        const QRectF place(cell.center().x() - size.width() / 2,
                           cell.top() + (drawingHeight - size.height()) / 2, size.width(), size.height());
        painter.drawImage(place, symbol.Raster(drawn, size.toSize(), GenericLoader::DefaultTint(entry.type)));
        const bool offered = entry.family != ObjectFamily::Disabled;
        painter.setPen(offered ? QColor(0x333333) : QColor(0xCC0000));
        painter.drawText(QRectF(cell.left(), cell.top() + drawingHeight, cellWidth, 22), Qt::AlignCenter,
                         offered ? entry.name : entry.name + " (never offered)");
        // Clearance is measured from the centre, so it is doubled for the full width, and it
        // shares the symbol's scale so that the two can be compared by eye.
        const double bar = 2 * Object("actor").ArrowClearance() * scale;
        painter.fillRect(QRectF(cell.center().x() - bar / 2, cell.top() + drawingHeight + 24, bar, 3),
                         QColor(0xE04050));
    }
    painter.end();
    // Without the variable nothing is written, but the sheet has still been drawn in full.
    if (const QString folder = qEnvironmentVariable("PLOTVANE_SCREENSHOTS"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        sheet.save(folder + "/symbols.png");
    }
}

TEST_F(Catalogue, AMovedPropKeepsItsLookAndTheChainIsRetypedTogether) {
    Arrange({Piece("GenericProp", "chair", "CHAIR", {-300, 0},
                   Field("mirror", "true") + Field("animatable", "true"))});
    OpenMenuOf("chair");
    Choose("Move From...");
    TapCanvas({300, 0});
    // The copy stands at the tapped point and is where the move starts, so the arrow runs left
    // from it to the chair. That gives the angle of -pi and puts the copy first among the
    // constraints.
    const QString copy = Selection().at(0);
    EXPECT_TRUE(Generic(copy).mirror);
    EXPECT_TRUE(Object(copy).animatable);
    EXPECT_NEAR(AngleOf(copy), -pi, 1e-6);
    const auto& arrow = dynamic_cast<LineBasedObject&>(*ObjectsOfKind("WalkArrow").at(0));
    EXPECT_THAT(arrow.GetConstraints(), ElementsAre(copy, "chair"));
    EXPECT_EQ(arrow.ColorIndex(), 7);

    OpenMenuOf("chair");
    Choose("Change Type...");
    Choose("Car");
    EXPECT_EQ(Generic(copy).ObjectKey(), "CAR");
    // The arrow comes from the right and stops short of the chair by its clearance plus 20; a
    // clearance of 60 would end it at -220. The clearance is read after the retyping, so the arrow
    // must have adjusted to the new type.
    EXPECT_NEAR(arrow.GetLineEnd().x(), -300 + Object("chair").ArrowClearance() + 20, 0.02);
}

TEST_F(Catalogue, AnUnknownKeyShowsNothingButIsKeptAndCopied) {
    // Keys are case-sensitive: the known one is CHAIR, so this piece draws nothing and has no
    // pixels to hit.
    Arrange({Piece("GenericProp", "odd", "chair", {})});
    TapCanvas({});
    EXPECT_THAT(Selection(), IsEmpty());

    // A tap cannot reach the piece, so it is selected directly. The shortcut and Clone add one
    // copy each, which with the original makes three keys, all spelled as they were loaded.
    Do([&] { TheCanvas().SelectObject(&Object("odd")); });
    PressKey(Qt::Key_D, Qt::ControlModifier);
    Do([&] { Object("odd").Clone(); });
    EXPECT_EQ(SceneXml().count("<objectKey>chair</objectKey>"), 3);
}

TEST_F(Catalogue, OnAWallADoorFlipsToTheNearerDirectionAndARetiredOpeningStaysFree) {
    Arrange({Path("Wall", "wall", {0, -200, 0, 200}), Piece("GenericSet", "door", "DOORCLOSED", {-200, -80}),
             Piece("GenericSet", "retired", "SMALLOPENING", {200, 120})});
    // This ends exactly on the wall at (0, 120) and still does not attach, whereas the door let go
    // 5 units past the wall is pulled back onto it.
    DragBy("retired", {-200, 0});
    EXPECT_EQ(Object("retired").SnapPath(), "");
    DragBy("door", {205, 0});
    EXPECT_THAT(Object("door").Position(), IsNear(QPointF(0, -80)));

    // Seen from the door at (0, -80), the pointer is about 6 degrees below the horizontal, nearer
    // to pi / 2 than to 1.5 pi. The next drag ends as far above it, which tips the choice the
    // other way.
    Drag(TurnHandleOf("door"), OnStage({100, -70}));
    EXPECT_NEAR(AngleOf("door"), pi / 2, 1e-6);
    Drag(TurnHandleOf("door"), OnStage({100, -90}));
    EXPECT_NEAR(AngleOf("door"), 1.5 * pi, 1e-6);
}

TEST_F(Catalogue, ALightIsHeldToARailWhereItStoodUntilItIsDraggedFar) {
    Arrange({Path("SpeedRail", "rail", {-200, -150, 200, -150}),
             Piece("GenericLight", "light", "FRESNELLARGE", {})});
    Select("light");
    // Dropping the light on the rail attaches it but leaves it at the origin, exactly, not just
    // nearly.
    Drag(PointOn("light"), OnStage({0, -150}));
    EXPECT_EQ(Object("light").SnapAxis(), "rail");
    EXPECT_EQ(Object("light").Position(), QPointF());

    // A drag of 119 units keeps the light attached, while the one of 121 further down releases it.
    DragBy("light", {0, 119});
    EXPECT_EQ(Object("light").SnapAxis(), "rail");
    // Selects the rail away from the light, so that the next drag moves the rail by 30 and the
    // light has to follow.
    TapCanvas({150, -150});
    DragCanvas({100, -150}, {130, -150});
    EXPECT_THAT(Object("light").Position(), IsNear(QPointF(30, 119)));

    DragBy("light", {121, 0});
    EXPECT_EQ(Object("light").SnapAxis(), "");
    EXPECT_TRUE(Shows("Unsnapped"));
}

TEST_F(Catalogue, ImagePropsShareTheirPictureAndMoveOnlyOntoTheirOwnKind) {
    Arrange({Thing("ImageProp", "photo", {-300, 0}, Field("SubObjects", Turn("RotatorObject", 0))),
             Thing("ImageProp", "empty", {300, 0})});
    QImage clear(320, 240, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it must be filled before use. Being fully
    // transparent, it can only be hit by its bounds.
    clear.fill(Qt::transparent);
    Do([&] { Object("photo").SetBitmapData(Doc().pictureManager->CheckInNewPicture(clear), "photo.png"); });
    EXPECT_EQ(Object("photo").mainObjects.ContentBounds(), QRectF(-96, -72, 192, 144));

    // Relative to the photo's centre this is (-90, -68), just inside the corner at (-96, -72).
    TapCanvas({-390, -68});
    EXPECT_THAT(Selection(), ElementsAre("photo")) << "transparent corners count";
    OpenMenuOf("photo");
    Choose("Move To...");
    TapCanvas({300, 0});
    const QString copy = Selection().at(0);
    // The prop already at that spot has no picture, so it is not taken as the target and a new
    // copy is made.
    EXPECT_NE(copy, "empty");
    EXPECT_EQ(Object(copy).PictureUniqueID(), Object("photo").PictureUniqueID());

    OpenMenuOf("photo");
    Choose("Move From...");
    TapCanvas({300, 0});
    // This time the copy with the same picture stands there and is reused, so the count stays at
    // three.
    EXPECT_THAT(Selection(), ElementsAre(copy));
    EXPECT_THAT(ObjectsOfKind("ImageProp"), SizeIs(3));
}

TEST_F(Catalogue, AFurnishedRoomStaysSharpAtEveryZoom) {
    const auto light = [](const QString& key, QPointF at) {
        return Piece("GenericLight", key, key, at,
                     Field("objectScaleX", "0.6") + Field("objectScaleY", "0.6"));
    };
    const QString turns =
        Turn("RotatorCharacter", 0) + Turn("RotatorCharacter", 2) + Turn("RotatorCharacter", 1);
    Arrange({Path("Wall", "north", {-320, -200, 320, -200}),
             Piece("GenericSet", "door", "DOOROPEN", {-160, -200}),
             Piece("GenericSet", "window", "SMALLWINDOW", {120, -200}),
             Piece("GenericProp", "table", "OVALTABLE", {}), Piece("GenericProp", "sofa", "SOFA", {-260, 0}),
             Piece("GenericProp", "chair", "CHAIR", {0, 110}), light("FRESNELLARGE", {-160, 130}),
             light("SOFTBOX", {220, 120}), Cam("camera", {-120, -110}),
             Thing("Character", "actor", {180, -60}, Field("SubObjects", turns)),
             Note("note", {180, -130}, "actor"),
             Thing("Storyboard", "frame", {420, 0}, Field("captionText", "Wide shot"))});

    for (const char* id : {"table", "note", "actor"}) {
        for (const double zoom : {0.05, 1.0, 2.5}) {
            // Selected directly because a tap could not tell the pieces apart when zoomed out: at
            // 0.05 the actor is only 9 pixels to the right of the table.
            Do([&] { TheCanvas().SelectObject(&Object(id)); });
            ResetView(zoom);
            KeepScreenshot(QString("room-%1-%2").arg(id).arg(zoom));
            EXPECT_TRUE(Object(id).IsGlowing());
        }
    }

    // An edge that was scaled up from a smaller picture would take several pixels.
    const QImage screen = Screenshot();
    const QPoint center = OnStage({}).toPoint();
    int steepest = 0;
    // Walks down from the table's centre to 4 units past its lower edge and keeps the largest
    // brightening across two rows. A rise of 140 spread over 8 rows gives about 35 per step and
    // fails, while one completed within two rows gives 140.
    for (int y = center.y(); y < OnStage({0, Object("table").nativeHeight + 4}).y(); ++y)
        steepest =
            std::max(steepest, qGray(screen.pixel(center.x(), y + 2)) - qGray(screen.pixel(center.x(), y)));
    EXPECT_GT(steepest, 70);
}
