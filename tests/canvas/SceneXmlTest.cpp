/*
 * Feeds scenes to the canvas as XML and checks what comes back as XML, as object positions or as
 * pixels. Most tests arrange a scene from small elements, change it by a drag, a key press or
 * direct calls inside Do, and then walk the history with PressUndo and PressRedo. Drags and key
 * presses get their undo state without further help, while a direct change is followed by
 * SaveState so that the history knows of it. The tests of reading and writing parse an element of
 * their own and hand its root to the canvas.
 */
#include "canvas/Diagram.h"

#include "Core/Logging.h"

using namespace testing;
using namespace Xml;

TEST_F(Diagram, ObjectsAreWrittenInHitOrderAndUnknownElementsAreSkippedButCounted) {
    int newcomers = 0;
    Do([&] {
        const QString elements = Thing("Background", "ground", {}) + Thing("Teapot", "pot", {}) +
                                 Thing("VirtualLine", "ghost", {}) + Actor("firstcharacter", {5, 6}) +
                                 Note("note", {});
        newcomers = TheCanvas().UnwrapXML(XmlDocument::Parse(Field("Canvas", elements).toUtf8())->Root());
    });
    // Five elements are read. The background, the Teapot, the VirtualLine and the note make 4, and
    // the Actor only moves the existing firstcharacter to (5, 6).
    EXPECT_EQ(newcomers, 4) << "all but the character that was there already";
    EXPECT_TRUE(Doc().logging->History().contains("Error: \"Teapot\" Not Configured!"));
    EXPECT_EQ(Object("firstcharacter").Position(), QPointF(5, 6));

    XmlDocument state("State");
    // The pot and the ghost counted as newcomers but are not written. The 4 are the note, both
    // characters and the ground, and secondcharacter comes from the scene as it was before this
    // test.
    EXPECT_EQ(TheCanvas().WrapAsXML(state.Root()), 4);
    QStringList written;
    for (const XmlNode element : state.Root().Child("Canvas").Children())
        written << *element.Text("uniqueID");
    EXPECT_THAT(written, ElementsAre("note", "secondcharacter", "firstcharacter", "ground"));
}

TEST_F(Diagram, UndoPutsADeletedWallBackUnderItsDoor) {
    // The door names the wall in its snapPath, so it depends on an object that is about to go and
    // come back.
    Arrange({Path("Wall", "wall", {-200, 0, 200, 0}),
             Piece("GenericSet", "door", "DOOROPEN", {100, 0}, Field("snapPath", "wall"))});
    // This end of the wall is far from the door at x = 100, so the tap selects the wall and the
    // Delete key removes that alone.
    TapCanvas({-150, 0});
    PressKey(Qt::Key_Delete);
    ASSERT_THAT(ObjectsOfKind("Wall"), IsEmpty());

    PressUndo();
    // The order matters here: a wall that was merely appended on undo would give door, wall and
    // lie over its door.
    EXPECT_THAT(IDs(TheCanvas().setLayer.Objects()), ElementsAre("wall", "door"));
}

TEST_F(Diagram, UndoAndRedoOfADragBringBackWhatFollowedTheCharacter) {
    Arrange({Actor("walker", {-200, 0}), Actor("goal", {200, 0}),
             Path("WalkArrow", "walk", {-160, 0, 160, 0}, "walker", "goal"),
             Note("note", {-200, 80}, "walker")});
    // The whole scene is compared as text, so that an arrow or a note that fails to follow the
    // walker back shows up as well.
    const QString before = SceneXml();
    Select("walker");
    const QPointF grip = PointOn("walker");
    Drag(grip, grip + QPointF(-40, 30));
    const QString after = SceneXml();
    // If the drag moved nothing, every comparison below would hold without proving anything.
    ASSERT_NE(after, before);

    // The second round starts from what undo and redo themselves produced, and so reveals anything
    // they lose on the way.
    for (int round = 0; round < 2; ++round) {
        PressUndo();
        EXPECT_EQ(SceneXml(), before);
        PressRedo();
        EXPECT_EQ(SceneXml(), after);
    }
}

TEST_F(Diagram, UndoInASceneWithTwoObjectsOfOneIdRestoresTheWholeStateAsALoadWould) {
    Arrange({Actor("twin", {-200, 0}), Actor("other", {200, 0}), Actor("third", {0, 100})});
    Select("other");
    // One grip serves both moves, because the undo in between puts the object back at (200, 0).
    const QPointF grip = PointOn("other");
    const auto moveOther = [&] {
        Drag(grip, grip + QPointF(-40, 30));
        ASSERT_NE(Object("other").Position(), QPointF(200, 0));
    };
    // First with every id its own, as the scene came.
    moveOther();
    PressUndo();
    ASSERT_EQ(Object("other").Position(), QPointF(200, 0));

    // Then as a damaged file may have it, in the state that the undo goes back to too.
    Do([&] {
        Object("third").SetUniqueID("twin");
        // The id is changed by a direct call, so the state is saved by hand. It then lies right
        // below the move that follows, and the undo has to go back to a state with two twins.
        Doc().undo->SaveState();
    });
    moveOther();
    PressUndo();
    EXPECT_EQ(Object("other").Position(), QPointF(200, 0));
    // A load reads both into the first object of that id, and the second is left out.
    EXPECT_THAT(ObjectsOfKind("Character"), SizeIs(2));
    // Both entries end up in one object, which keeps the place of the former third, (0, 100), and
    // not (-200, 0). With "other" that leaves 2 characters of the 3.
    EXPECT_EQ(Object("twin").Position(), QPointF(0, 100));
}

TEST_F(Diagram, UndoAndRedoOfDragsDrawTheSceneAsDrawingEverythingWould) {
    // What follows the two that move, and what they depend on, is drawn anew with them.
    Arrange({Actor("walker", {-200, 0}), Actor("goal", {200, 0}),
             Path("WalkArrow", "walk", {-160, 0, 160, 0}, "walker", "goal"),
             Path("AxisLine", "axis", {-200, 0, 200, 0}, "walker", "goal"),
             Note("note", {-200, 80}, "walker"), Cam("camera", {0, -150}, Field("snapAxis", "axis")),
             Thing("ShotVersion", "version", {0, -220}, Field("attachObjectID", "camera")),
             Path("Track", "track", {0, -150, 200, -150}, "camera")});
    TheHost().PaintFrames();
    Settle();
    for (const char* moved : {"walker", "camera"}) {
        Select(moved);
        const QPointF grip = PointOn(moved);
        Drag(grip, grip + QPointF(-40, 30));
    }
    // The buttons below show the edited mark, which comes and goes.
    const QRect diagram = QRectF(OnStage({-300, -300}), OnStage({300, 150})).toRect();
    // The camera was moved last, so the first undo takes back its move and the second the
    // walker's. Zero means that drawing everything anew changes nothing within the rectangle.
    PressUndo();
    EXPECT_EQ(ChangedByDrawingEverything(diagram), 0) << "the camera's move undone";
    PressUndo();
    EXPECT_EQ(ChangedByDrawingEverything(diagram), 0) << "the walker's move undone";
    PressRedo();
    EXPECT_EQ(ChangedByDrawingEverything(diagram), 0) << "the walker's move redone";
}

TEST_F(Diagram, UndoAndRedoRedrawTheGlowOfASelectedPieceWhoseShapeTheyChange) {
    // Another symbol leaves the piece's turn and scale as they were, and with them its drawn transform.
    Arrange({Piece("GenericSet", "door", "DOOROPEN", {0, 0})});
    // Selected before the change, so that a glow in the shape of the open door exists and has to
    // be replaced.
    Select("door");
    TheHost().PaintFrames();
    Do([&] {
        const auto closed = XmlDocument::Parse(Piece("GenericSet", "door", "DOORCLOSED", {0, 0}).toUtf8());
        Object("door").UnwrapXML(closed->Root());
        Object("door").DrawGraphics();
        Doc().undo->SaveState();
    });
    const QRect diagram = QRectF(OnStage({-150, -150}), OnStage({150, 150})).toRect();
    PressUndo();
    // Makes sure that the symbol did change back, since an undo without effect could pass the
    // comparison of pixels too.
    ASSERT_TRUE(SceneXml().contains("DOOROPEN"));
    EXPECT_EQ(ChangedByDrawingEverything(diagram), 0) << "open again";
    PressRedo();
    ASSERT_TRUE(SceneXml().contains("DOORCLOSED"));
    EXPECT_EQ(ChangedByDrawingEverything(diagram), 0) << "closed again";
}

TEST_F(Diagram, LayerStatesAreReadWithinRangeAndWrittenWithOneDecimal) {
    Canvas& canvas = TheCanvas();
    // The states below have no entry for this layer. That it is written as true further down shows
    // that a missing entry switches a layer on.
    canvas.setLayer.visibilitySetting = false;
    // Only the lowercase "false" switches a layer off: "FALSE" for the props is written back as
    // true.
    const QString states = Field("cameraLayer", "false") + Field("propLayer", "FALSE") +
                           Field("backgroundLayerTransparency", "0.6") +
                           Field("disabledLayerTransparency", "NaN") +
                           Field("shotDescriptionsTransparency", "-1e300");
    Do([&] { canvas.UnwrapLayerStates(XmlDocument::Parse(Field("LayerStates", states).toUtf8())->Root()); });
    // The background's value is a transparency, so 0.6 gives an alpha of 1 - 0.6 = 0.4. The other
    // two serve as the alpha itself: NaN ends as 0.2, with which the disabled camera layer is
    // drawn, and -1e300 is held at 0.
    EXPECT_DOUBLE_EQ(canvas.cameraLayer.Alpha(), 0.2);
    EXPECT_DOUBLE_EQ(canvas.backgroundLayer.Alpha(), 0.4);
    EXPECT_EQ(canvas.shotVersionLayer.Alpha(), 0);

    QString expected = Field("cameraLayer", "false");
    for (const char* name :
         {"track", "lighting", "character", "lines", "walk", "caption", "set", "prop", "storyboard"})
        expected += Field(name + QString("Layer"), "true");
    expected += Field("backgroundLayerTransparency", "0.6") + Field("disabledLayerTransparency", "0.2") +
                Field("shotDescriptionsTransparency", "0.0");
    XmlDocument written("LayerStates");
    canvas.WrapLayerStatesAsXML(written.Root());
    // Comparing the full text also fixes the order of the entries and the single decimal, as in
    // "0.0".
    EXPECT_EQ(QString(written.Root().Print(XmlNode::Layout::Compact)), Field("LayerStates", expected));

    // A default document has to bring back both the layer that was switched off and the changed
    // alphas.
    Do([&] { Doc().DefaultDocument(); });
    for (const Layer* layer : canvas.layers)
        EXPECT_EQ(layer->Alpha(), 1) << qPrintable(layer->title);
}

TEST_F(Diagram, PictureIDsListStoryboardsThenPropsThenTheBackground) {
    const auto showing = [](const QString& kind, const QString& picture) {
        return Thing(kind, "of " + picture, {}, Field("pictureUniqueID", picture));
    };
    // Arranged in another order than the one expected, so that the result can't just repeat the
    // order of insertion. The chair has no picture and must not leave an empty entry.
    Arrange({showing("Background", "ground"), showing("ImageProp", "prop"), showing("Storyboard", "frame"),
             Piece("GenericProp", "chair", "CHAIR", {})});
    EXPECT_THAT(TheCanvas().GetAllPictureUniqueIDs(), ElementsAre("frame", "prop", "ground"));
}
