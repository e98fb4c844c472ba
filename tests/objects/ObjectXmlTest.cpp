/*
 * Writes scene objects to XML and reads them back through a running document, to pin down what a
 * scene file holds and how forgiving a load is. Scenes are built from XML fragments given to
 * Arrange, printed with SceneFile and compared as text. The file that a save leaves on disk must
 * equal the printed tree, so a change in the order or format of fields shows up here.
 */
#include "canvas/Diagram.h"

#include "Objects/GenericObject.h"
#include "Pictures/PictureManager.h"

using namespace testing;
using namespace Xml;

namespace {

class ObjectXml : public Diagram {
protected:
    QByteArray SceneFile() {
        const XmlDocument file("PlotvaneDocument");
        Do([&] { Doc().WrapDocumentAsXML(file.Root()); });
        return file.Root().Print();
    }

    // Joins the names in document order, so a comparison fails on a moved field as well as on a
    // missing or added one.
    QString ChildNamesOf(const QString& id) const {
        const XmlDocument scratch("Canvas");
        QStringList names;
        for (const XmlNode child : Object(id).WrapAsXML(scratch.Root()).Children())
            names << QString::fromUtf8(child.Name().data());
        return names.join(' ');
    }

    void Read(const QString& id, const QString& children) {
        Do([&] { Object(id).UnwrapXML(XmlDocument::Parse(Field("Any", children).toUtf8())->Root()); });
    }
};

} // namespace

TEST_F(ObjectXml, ASceneWithEveryKindOfObjectSavesTheSameAfterALoad) {
    QImage photo(32, 24, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    const QString picture = Field("pictureUniqueID", Doc().pictureManager->CheckInNewPicture(photo));
    const QString turned = Field("SubObjects", Turn("RotatorObject", pi / 2));
    // The fragments refer to each other by id, also forwards: the camera names an axis line that
    // comes two entries later. The y of 0.1 has no exact binary form and the caption holds escaped
    // markup, so number printing and escaping are exercised too.
    Arrange(
        {Actor("a", {-100, 0.1}, Field("colorIndex", "3") + Field("colorName", "Teal") + OnPages("3,1")),
         Actor("b", {100, 0}, Field("female", "true")), Cam("camera", {0, 150}, Field("snapAxis", "axis")),
         Path("WalkArrow", "walk", {-68, 0, 60, 0}, "a", "b"),
         Path("AxisLine", "axis", {-100, 0, 100, 0}, "a", "b"),
         Path("Track", "track", {0, 150, 200, 150}, "camera"), Path("Wall", "wall", {-200, -200, 200, -200}),
         Path("SpeedRail", "rail", {0, 250, 90, 250}), Note("note", {-100, 60}, "a"),
         Thing("ShotVersion", "version", {0, 200}, Field("attachObjectID", "camera")),
         Piece("GenericProp", "prop", "CAR", {300, 0}, Field("redOffset", "12.5") + Field("mirror", "true")),
         Piece("GenericSet", "door", "DOOROPEN", {0, -200},
               Field("snapPath", "wall") + Field("snapReverse", "true")),
         Piece("GenericLight", "light", "SUN", {-300, 0}),
         Thing("ImageProp", "image", {300, 200}, picture + turned),
         Thing("Storyboard", "frame", {-300, 200}, picture + Field("captionText", "1&lt;br /&gt;2")),
         Thing("Background", "ground", {}, picture + turned + Field("objectScaleX", "2"))});

    // Takes a scaler's id out of both texts, as it is made anew after a load and would differ.
    const QRegularExpression scalerID("<Scaler>\\s*<uniqueID>[^<]*");
    const QByteArray saved = SceneFile();
    // Going back to the default document first makes sure that the second print comes from the
    // loaded bytes and not from objects still standing.
    Do([&] { Doc().DefaultDocument(); });
    ASSERT_EQ(OpenScene(saved), LoadResult::Loaded);
    EXPECT_EQ(QString(SceneFile()).remove(scalerID).toStdString(),
              QString(saved).remove(scalerID).toStdString());
    // A save prints the objects on all cores, in parts that must read as the tree reads.
    Do([&] { Doc().SetEdited(); });
    ASSERT_TRUE(Doc().SaveDocument());
    QFile written(HomePath("Documents/Plotvane Scenes/My Scenes/Fixture.qmr"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), SceneFile().toStdString());
    EXPECT_EQ(Object("a").GetName(), "Teal Male");
    // The quarter turn lays the picture's 24 pixel side across and its 32 pixel side upright, and
    // the stretch shows in the upright side alone.
    EXPECT_EQ(Object("ground").mainObjects.ContentBounds().size(), QSizeF(24, 128));

    // %1 stands for the fields of the kind itself, which come between the shared ones and
    // SubObjects.
    const QString shared =
        "uniqueID x y colorIndex objectScaleX objectScaleY snapPath snapAxis snapAxisPointIndex "
        "snapAxisConstrainDistance snapAxisConstrainAngle snapAxisLineAngle snapPercent "
        "snapSection snapAbsolutePercent snapReverse onPagesComma scalable %1 SubObjects ObjectEvents";
    const QString catalogue =
        "objectKey redMultiplier greenMultiplier blueMultiplier redOffset greenOffset blueOffset mirror";
    EXPECT_EQ(ChildNamesOf("a"), shared.arg("color colorName female"));
    EXPECT_EQ(ChildNamesOf("light"), shared.arg(catalogue));
    EXPECT_EQ(ChildNamesOf("prop"), shared.arg(catalogue + " animatable"));
    EXPECT_EQ(ChildNamesOf("image"), shared.arg("pictureUniqueID animatable"));
    EXPECT_EQ(ChildNamesOf("ground"), shared.arg("pictureUniqueID"));
}

TEST_F(ObjectXml, ASaveOnAllCoresMakesTheIdsThatTheHandlesLackAndWritesThemAsTheTreeDoes) {
    // Enough objects for several parts; a file names no scaler, whose id is made when first asked for.
    ASSERT_EQ(OpenScene(SceneFile()), LoadResult::Loaded);
    QString pieces;
    for (int index = 0; index < 60; ++index)
        pieces += Piece("GenericProp", QString("prop%1").arg(index), "CAR", {index * 10.0, 0});
    Do([&] { TheCanvas().UnwrapXML(XmlDocument::Parse(Field("Canvas", pieces).toUtf8())->Root()); });
    // Were the ids there already, the save would have nothing to make and the check after it would
    // prove nothing.
    ASSERT_FALSE(Object("prop59").HasWrittenIDs());

    Do([&] { Doc().SetEdited(); });
    ASSERT_TRUE(Doc().SaveDocument());
    QFile written(HomePath("Documents/Plotvane Scenes/My Scenes/Fixture.qmr"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Asked before SceneFile runs, since printing the tree may make the ids too.
    EXPECT_TRUE(Object("prop59").HasWrittenIDs());
    EXPECT_EQ(written.readAll().toStdString(), SceneFile().toStdString());
}

TEST_F(ObjectXml, AbsentAndAbsurdChildrenLeaveTheDefaults) {
    Arrange({Field("Character", Field("uniqueID", "odd") + Field("x", "1e300") + Field("y", "NaN") +
                                    Field("colorIndex", "99") + Field("objectScaleX", "-1") +
                                    Field("onPages", "2,45")),
             Field("GenericLight",
                   Field("uniqueID", "light") + Field("objectKey", "SUN") + Field("redOffset", "inf"))});
    EXPECT_EQ(Object("odd").Position(), QPointF());
    EXPECT_EQ(Object("odd").GetName(), "Red Male");
    EXPECT_EQ(Object("odd").objectScaleX, 1);
    // Pages are single digits: 45 is read as pages 4 and 5.
    EXPECT_EQ(Object("odd").onPages, "2,4,5");

    const auto& light = dynamic_cast<GenericObject&>(Object("light"));
    // With inf refused the offset is 60, so the default of a catalogue object need not be 0.
    EXPECT_EQ(light.Tint().redOffset, 60);
    EXPECT_FALSE(light.scalable) << "as the catalogue says";
    EXPECT_EQ(light.originalScale, 0.6);
}

TEST_F(ObjectXml, MatchingHandlesAreReusedAndOthersRebuilt) {
    Arrange({Piece("GenericProp", "prop", "CHAIR", {})});
    // These handles turn false once their object is gone, which tells a reused sub-object from a
    // rebuilt one. The leading :: keeps Ref apart from the gmock function of that name.
    const ::Ref<Rotator> turn = Object("prop").FirstRotator();
    const ::Ref<Element> scaler = Object("prop").subObjects.ChildAt(0);

    // The kinds match those that the prop has, so the new angle arrives in the rotator held since
    // before the read.
    Read("prop", Field("SubObjects", "<Scaler/>" + Turn("RotatorObject", 1)));
    EXPECT_EQ(turn->angle, 1);
    Read("prop", {});
    EXPECT_TRUE(turn);

    // Rotator is another kind than RotatorObject, so the old one goes. The unknown Teapot is
    // passed over, and the scaler is kept although it now comes later.
    Read("prop", Field("SubObjects", Turn("Rotator", 2) + "<Teapot/><Scaler/>" + Turn("RotatorNoMenu", 3)));
    EXPECT_FALSE(turn);
    EXPECT_TRUE(scaler);
    EXPECT_THAT(Object("prop").GetRotators(),
                ElementsAre(testing::Field(&Rotator::angle, 2), testing::Field(&Rotator::angle, 3)));
}
