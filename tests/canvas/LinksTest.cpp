/*
 * Checks how the canvas finds objects by ID, by what depends on them and by the group they are
 * linked into, and which of them a page shows. Links are kept as IDs in the objects' constraints,
 * so the tests build scenes whose fields name each other and compare the IDs that come back, in
 * order where order matters. One test sets the canvas lookups against a plain walk over AllObjects
 * while random changes add, rename, move and remove objects.
 */
#include "canvas/Diagram.h"

#include "Core/Pages.h"
#include "Objects/AttachedBox.h"
#include "Objects/Camera.h"

#include <QRandomGenerator>

using namespace testing;
using namespace Xml;

TEST_F(Diagram, QueriesAnswerInWalkOrder) {
    Arrange({Path("WalkArrow", "loop", {0, 0, 9, 9}, "a", "a"),
             Path("WalkArrow", "walk", {0, 0, 200, 0}, "a", "b"), Actor("a", {0, 0}), Actor("b", {200, 0}),
             Note("note", {0, 50}, "a"), Note("far", {200, 50}, "b")});
    Canvas& canvas = TheCanvas();
    CanvasObject& a = Object("a");

    // The answer follows the canvas and not the request: the repeated b comes once, and the
    // unknown ID is passed over.
    EXPECT_THAT(IDs(canvas.FindObjectsByUniqueIDs({"walk", "b", "nobody", "note", "b"})),
                ElementsAre("note", "b", "walk"));
    // The arrow loop names a at both ends and so is listed twice, unless the limit of 1 ends the
    // list at its first entry.
    EXPECT_THAT(IDs(canvas.FindDependentsByObject(a)), ElementsAre("note", "loop", "loop", "walk"));
    EXPECT_THAT(IDs(canvas.FindDependentsByObject(a, 1, {ObjectKind::WalkArrow})), ElementsAre("loop"));

    // The search goes deep before wide: from a over walk to b and on to far, then back to loop and
    // note.
    EXPECT_THAT(IDs(canvas.GetObjectGroup(a)), ElementsAre("a", "walk", "b", "far", "loop", "note"));
    // The depth of 2 takes a and its direct links, and so leaves out b, one link further.
    EXPECT_THAT(IDs(canvas.GetObjectGroup(a, {}, {}, 2)), ElementsAre("a", "walk", "loop", "note"));
    // Kinds in the third argument end the search where they are met, here at a itself.
    EXPECT_THAT(IDs(canvas.GetObjectGroup(a, {}, {ObjectKind::Character})), ElementsAre("a"));
    // The second argument limits the kinds passed through too: b is a Character, but lies behind a
    // WalkArrow and is not reached.
    EXPECT_THAT(IDs(canvas.GetObjectGroup(a, {ObjectKind::Character, ObjectKind::Caption})),
                ElementsAre("a", "note"));
    EXPECT_THAT(canvas.GetObjectGroup(a, {ObjectKind::Camera}), IsEmpty());
}

TEST_F(Diagram, AGroupOfManyListsEachOfThemOnce) {
    // A ring of walkers, so that the search comes back to where it began long after its first few.
    constexpr int walkers = 30;
    QStringList ring;
    for (int index = 0; index < walkers; ++index) {
        // The modulo closes the ring: the arrow of a29 leads to a0. Thirty actors and thirty
        // arrows make the 60 expected.
        const QString next = QString("a%1").arg((index + 1) % walkers);
        ring << Actor(QString("a%1").arg(index), {index * 20.0, 0})
             << Path("WalkArrow", QString("w%1").arg(index), {index * 20.0, 0, index * 20.0 + 20, 0},
                     QString("a%1").arg(index), next);
    }
    Arrange(ring);

    const QStringList group = IDs(TheCanvas().GetObjectGroup(Object("a0")));
    EXPECT_EQ(group.size(), 2 * walkers);
    EXPECT_EQ(QSet<QString>(group.begin(), group.end()).size(), 2 * walkers);
}

TEST_F(Diagram, TheIndexAgreesWithAPlainWalkThroughEveryKindOfChange) {
    constexpr int idCount = 12;
    // The fixed seed makes each run repeat the same changes. With just twelve IDs to draw from,
    // shared IDs and links that name nobody are to be expected.
    QRandomGenerator random(7);
    const auto anyID = [&] { return QString::number(random.bounded(idCount)); };
    Canvas& canvas = TheCanvas();

    const auto changeSomething = [&] {
        const Canvas::Objects all = canvas.AllObjects();
        if (all.size() < 10 || random.bounded(6) == 0) {
            auto& camera = Create<Camera>(Doc());
            camera.SetSnapAxis(anyID());
            canvas.cameraLayer.AddChildAt(camera, random.bounded(canvas.cameraLayer.ChildCount() + 1));
            return;
        }
        if (random.bounded(40) == 0) {
            // Emptied at once, then some of the same objects come back, and must be filed anew.
            canvas.DeleteAllContent();
            for (CanvasObject* object : all) {
                if (random.bounded(2) == 0)
                    canvas.GetCorrectLayer(*object).AddChild(*object);
            }
            return;
        }
        CanvasObject& object = *all[random.bounded(int(all.size()))];
        Layer& layer = canvas.GetCorrectLayer(object);
        switch (random.bounded(5)) {
        case 0: object.SetUniqueID(anyID()); break;
        case 1: object.SetSnapPath(anyID()); break;
        case 2: layer.AddChildAt(object, random.bounded(layer.ChildCount())); break;
        case 3: layer.Restack({&object}); break;
        default: object.RemoveFromParent();
        }
    };

    for (int round = 0; round < 300; ++round) {
        for (int change = random.bounded(4); change >= 0; --change)
            Do(changeSomething);
        for (const CanvasObject* target : canvas.AllObjects()) {
            Canvas::Objects named;
            Canvas::Objects dependents;
            for (CanvasObject* object : canvas.AllObjects()) {
                if (object->UniqueID() == target->UniqueID())
                    named.push_back(object);
                // An object that names the target twice goes in twice, as the lookup reports it
                // too.
                dependents.insert(dependents.end(), object->GetConstraints().count(target->UniqueID()),
                                  object);
            }
            ASSERT_EQ(canvas.FindObjectsByUniqueIDs({target->UniqueID()}), named) << round;
            ASSERT_EQ(canvas.FindDependentsByObject(*target), dependents) << round;
        }
    }
}

TEST_F(Diagram, AnObjectIsFoundByAnIdThatIsMadeAfterItJoined) {
    Canvas& canvas = TheCanvas();
    CanvasObject* joined = nullptr;
    Do([&] {
        joined = &Create<Camera>(Doc());
        joined->AddSelfToCorrectLayer();
    });
    // UniqueID() makes the ID when first asked, here in the argument of the second search, after a
    // first search has already run with the object still without one.
    ASSERT_FALSE(joined->HasUniqueID());
    EXPECT_THAT(canvas.FindObjectsByUniqueIDs({"nobody"}), IsEmpty());
    EXPECT_EQ(canvas.FindObjectByUniqueID(joined->UniqueID()), joined);
}

TEST_F(Diagram, APageShowsItsObjectsWithWhatHangsOnThem) {
    Arrange({Actor("a", {0, 0}, OnPages("1,3")), Actor("b", {200, 0}, OnPages("3")),
             Actor("always", {0, 200}), Note("note", {0, 50}, "a"),
             Path("WalkArrow", "walk", {0, 0, 200, 0}, "a", "b"),
             Path("Track", "loose", {0, -100, 200, -100}), Path("Wall", "wall", {-200, -200, 200, -200}),
             Piece("GenericSet", "door", "DOOROPEN", {0, -200}, OnPages("1") + Field("snapPath", "wall"))});
    const auto shownOn = [&](int page) {
        Do([&] { Doc().pages->SetCurrentPage(page); });
        Canvas::Objects shown = TheCanvas().AllObjects();
        std::erase_if(shown, [](const CanvasObject* object) { return !object->IsVisible(); });
        return IDs(shown);
    };

    EXPECT_THAT(shownOn(2), UnorderedElementsAre("always", "wall"));
    TapCanvas({0, 0});
    EXPECT_THAT(Selection(), IsEmpty());
    EXPECT_THAT(shownOn(1), UnorderedElementsAre("a", "note", "walk", "always", "wall", "door"));
    EXPECT_THAT(shownOn(0), SizeIs(8));

    // A note that moves to another owner between two switches goes with it.
    Do([&] { dynamic_cast<AttachedBox&>(Object("note")).SetAttachObjectID("b"); });
    EXPECT_THAT(shownOn(1), UnorderedElementsAre("a", "walk", "always", "wall", "door"));
    EXPECT_THAT(shownOn(3), UnorderedElementsAre("a", "b", "note", "walk", "always", "wall"));
}

TEST_F(Diagram, ActivePagesIgnoreNumbersThatAreNoPage) {
    Arrange({Actor("a", {}, OnPages("1,3")), Actor("b", {}), Actor("c", {})});
    // Of these entries 3 alone is a page. With the 1 and 3 of the first actor that makes two
    // active pages, and topPageNumber is the zero-based index of page 3.
    Object("b").onPages = "3,0,-4,21,2000000000,x";

    const ActivePages pages = TheCanvas().FindActivePages();
    EXPECT_THAT(pages.activePages, ElementsAre(true, false, true));
    EXPECT_EQ(pages.totalPages, 2);
    EXPECT_EQ(pages.topPageNumber, 2);
}

TEST_F(Diagram, ANewObjectStepsClearOfItsLookAlikesOnly) {
    Arrange(
        {Cam("a", {-170, 260}), Cam("b", {-250, 250}), Cam("new", {-250, 250}), Actor("actor", {-100, 250})});
    // The new camera starts on top of b and ends exactly on the actor, which is of another kind
    // and does not count.
    Do([&] { TheCanvas().MoveToCleanPosition(Object("new")); });
    EXPECT_EQ(Object("new").Position(), QPointF(-100, 250));
}
