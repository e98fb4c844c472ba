/*
 * Tests text labels on the canvas: typing and cancelling in their prompt, attaching to an owner,
 * style, and surviving a file or an undo unchanged. Adding a label puts it on the canvas before
 * its prompt is finished, so each way of closing the prompt must decide whether the label stays.
 * An attached label follows its owner only while it is near; farther off it stands still and shows
 * a leader line. Several tests write the scene out and load it again, comparing the label before
 * and after.
 */
#include "Objects/Caption.h"
#include "BottomBar/BottomBar.h"
#include "BottomBar/TimelinePauseButton.h"
#include "Core/FileEssentials.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogBox.h"
#include "Objects/CatalogueEntry.h"
#include "Platform/TextField.h"
#include "Time/TimeSlices.h"
#include "objects/Staging.h"

#include <QApplication>
#include <QClipboard>

using namespace testing;

namespace {

const QString red = "firstcharacter";
const QString blue = "secondcharacter";

class Captions : public Staging {
protected:
    QString PutLabel(QPointF point, const QString& text = "Enters left") {
        return Put<Caption>([&](Caption& label) {
            label.SetPosition(point);
            label.SetUserText(text);
        });
    }

    /// Taps the open menu's row at a place relative to a titled one; icons and swatches have no title.
    void ChooseBeside(const QString& title, int offset) {
        // Finds the titled row and counts from there, so -1 is the row just before it. Rows
        // without a title have to be counted in Rows() too for this to work.
        Tap(*Dialog().Items<MenuItem>().at(Rows().indexOf(title) + offset));
    }
};

} // namespace

TEST_F(Captions, ANewLabelIsTakenBackByCancelAndAnOldOneDeletedByAnEmptyText) {
    const int states = UndoStates();
    OpenMenuOf(red);
    Choose("Add Label...");
    Choose("Cancel");
    EXPECT_THAT(ObjectsOfKind("Caption"), IsEmpty());
    EXPECT_EQ(UndoStates(), states);

    OpenMenuOf(red);
    Choose("Add Label...");
    Type("Anna\nsits <down>");
    Choose("OK");
    const QString label = NewestID("Caption");
    Reload();
    // Line breaks are kept as carriage returns, and the angle brackets come back from the XML as
    // plain text.
    EXPECT_EQ(The<Caption>(label).UserText(), "Anna\rsits <down>");

    OpenMenuOf(label);
    Choose("Edit Label...");
    // Cancel takes back only a label that is new. This one must still be there for its menu to
    // open again.
    Choose("Cancel");
    OpenMenuOf(label);
    Choose("Edit Label...");
    // A single space counts as empty, so confirming it deletes the label.
    Retype(" ");
    Choose("OK");
    EXPECT_THAT(ObjectsOfKind("Caption"), IsEmpty());
}

TEST_F(Captions, ALabelPastedFullOfBreaksAndWideCharactersOpensAgain) {
    // Two halves with a break between them make one character more than the field's limit. The
    // short lines come to about two over it, with a break at every second place.
    const QString euros(TextField::mostCharacters / 2, QChar(0x20ac));
    const struct {
        const char* what;
        QString pasted;
    } cases[] = {
        {"wide characters around a break", euros + '\n' + euros},
        {"short lines", QString("7\n").repeated(TextField::mostCharacters / 2 + 1)},
    };
    for (const auto& [what, pasted] : cases) {
        SCOPED_TRACE(what);
        OpenMenuOf(red);
        Choose("Add Label...");
        QApplication::clipboard()->setText(pasted);
        PressKey(Qt::Key_V, Qt::ControlModifier);
        Type("\u20ac\u20ac");
        Choose("OK");
        const QString label = NewestID("Caption");
        const QString kept = The<Caption>(label).UserText();
        // The prompt may cut the text, but not down to a small part of it. Whatever it accepts
        // must then load unchanged, or the label would differ after reopening.
        EXPECT_GT(kept.size(), TextField::mostCharacters / 4);
        EXPECT_TRUE(kept.startsWith(pasted.left(1000).replace('\n', '\r')));

        Reload();
        EXPECT_EQ(The<Caption>(label).UserText(), kept);
        Do([&] { Object(label).MenuObjectDelete(); });
    }
}

TEST_F(Captions, ALabelPromptClosedBesideItKeepsWhatWasTyped) {
    constexpr QPointF besideThePrompt{5, 300};
    OpenMenuOf(red);
    Choose("Add Label...");
    Type("Anna");
    Tap(besideThePrompt);
    const QString label = NewestID("Caption");
    EXPECT_EQ(The<Caption>(label).UserText(), "Anna");
    const int states = UndoStates();

    // Untouched, the new label goes as it would with Cancel.
    OpenMenuOf(red);
    Choose("Add Label...");
    // Nothing was typed this time, so the count of labels stays at the one from before and no undo
    // state is added.
    Tap(besideThePrompt);
    EXPECT_THAT(ObjectsOfKind("Caption"), SizeIs(1));
    EXPECT_EQ(UndoStates(), states);

    OpenMenuOf(label);
    Choose("Edit Label...");
    Retype("Bo");
    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(Doc().currentDialog);
    EXPECT_EQ(The<Caption>(label).UserText(), "Bo");
}

TEST_F(Captions, AnAlertOverANewLabelsPromptLeavesThePromptAsItWasForAfterwards) {
    // Opened over the prompt, or by a notice that first clears the way for itself.
    const std::function<void()> alerts[] = {
        [&] { DialogAlert::Inform(Doc(), "Sync", "The service did not answer."); },
        [&] { Doc().QuickAlert("Sync Error", "The service did not answer."); },
        [&] { Doc().files->FileWriteError(); },
    };
    for (const auto& alert : alerts) {
        for (const QString typed : {"", "An"}) {
            SCOPED_TRACE(&alert - alerts);
            OpenMenuOf(red);
            Choose("Add Label...");
            Type(typed);
            Do(alert);
            EXPECT_THAT(ObjectsOfKind("Caption"), SizeIs(1)) << typed.toStdString();

            Choose("OK");
            ASSERT_EQ(DialogTitle(), "Edit Label");
            // Typing goes on where it stopped: "An" becomes "Anna" and the empty prompt gives
            // "na", so neither the text nor the place of the cursor was lost.
            Type("na");
            Choose("OK");
            EXPECT_EQ(The<Caption>(NewestID("Caption")).UserText(), typed + "na");
            Do([&] { Object(NewestID("Caption")).MenuObjectDelete(); });
        }
    }
}

// With a prompt open, the button does no more than close it, keeping typed text and dropping an
// untouched label. The earlier drag of the character shows whether a press went one step too far.
TEST_F(Captions, TheUndoButtonOnlyClosesALabelPromptAndTakesNoEarlierEditBack) {
    DragTo(red, {-100, 0});
    OpenMenuOf(red);
    Choose("Add Label...");
    PressUndo();
    EXPECT_THAT(ObjectsOfKind("Caption"), IsEmpty());
    EXPECT_THAT(PositionOf(red), IsAt(-100, 0));

    OpenMenuOf(red);
    Choose("Add Label...");
    Type("Anna");
    PressUndo();
    EXPECT_EQ(The<Caption>(NewestID("Caption")).UserText(), "Anna");
    // Two more presses take the typed label away, and the drag before it must still stand.
    PressUndo();
    PressUndo();
    EXPECT_THAT(ObjectsOfKind("Caption"), IsEmpty());
    EXPECT_THAT(PositionOf(red), IsAt(-100, 0));
}

TEST_F(Captions, ALabelAttachesFollowsWhenNearAndDetaches) {
    // The label is gripped 105 to the left of its centre, so moving the pointer up by 200 brings
    // the centre to (-75, 0) while the pointer itself ends at x = -180. After attaching, the label
    // goes back to where it stood.
    const QString label = PutLabel({-75, 200}, "A rather long label, gripped by its end");
    Select(label);
    // The pointer is released beside the character; it is the label's centre that lies over it.
    DragCanvas({-180, 200}, {-180, 0});
    EXPECT_EQ(The<Caption>(label).AttachObjectID(), red);
    EXPECT_THAT(PositionOf(label), IsAt(-75, 200));
    EXPECT_TRUE(The<Caption>(label).ShowsLeaderLine());

    DragTo(red, {-100, 0});
    EXPECT_THAT(PositionOf(label), IsAt(-75, 200));

    // From 60 beneath its owner the label follows: the owner goes to (-200, -150), so the label
    // ends at (-200, -90). The distance of 200 put into the file beforehand must not prevent that.
    DragTo(label, {-100, 60});
    EXPECT_FALSE(The<Caption>(label).ShowsLeaderLine());
    Reload([](XmlNode canvas) { canvas.Child("Caption").Set("attachDistance", 200); });
    DragTo(red, {-200, -150});
    EXPECT_THAT(PositionOf(label), IsAt(-200, -90));

    DragTo(label, PositionOf(blue));
    EXPECT_EQ(The<Caption>(label).AttachObjectID(), red) << "an attached label looks for no other owner";

    DragTo(label, {-200, -90});
    OpenMenuOf(label);
    EXPECT_THAT(Rows(), Not(Contains("Pages")));
    Choose("Detach");
    DragTo(red, {-200, 100});
    EXPECT_THAT(PositionOf(label), IsAt(-200, -90));
}

TEST_F(Captions, InTheTimelineALabelShowsAsItsOwnerDoes) {
    const auto entry =
        std::ranges::find(Doc().genericObjects, ObjectKind::GenericLight, &CatalogueEntry::type);
    HoldCanvas({-200, -200});
    Choose("Add Lighting...");
    Choose(entry->name);
    const QString light = NewestID("GenericLight");
    const auto addLabel = [this](const QString& owner) {
        OpenMenuOf(owner);
        Choose("Add Label...");
        Type("Cool spill");
        Choose("OK");
        EXPECT_EQ(The<Caption>(NewestID("Caption")).AttachObjectID(), owner);
        return NewestID("Caption");
    };
    const QString onLight = addLabel(light);
    const QString onActor = addLabel(red);

    // The first press brings up an offer that has to be declined, and only the second one starts
    // the timeline.
    Tap(*Doc().bottomBar->timelinePauseButton);
    Choose("I'm Fine");
    Tap(*Doc().bottomBar->timelinePauseButton);
    ASSERT_TRUE(Doc().timeSlices->TimelineIsActive());
    // The light stays fully visible in the timeline and so does its label. The character's label
    // is dimmed whenever the character is not active at that time.
    EXPECT_EQ(Object(light).Alpha(), 1);
    EXPECT_EQ(Object(onLight).Alpha(), 1);
    EXPECT_EQ(Object(onActor).Alpha(), Object(red).timeActive ? 1 : Object(onActor).timeInactiveAlpha);
}

TEST_F(Captions, StyleRowsActInPlaceAndADuplicateKeepsTheStyle) {
    const QString label = PutLabel({0, 150});
    const double plainWidth = Object(label).GetBoundingBox().width();
    OpenMenuOf(label);
    // The menu is opened once for all these rows, so each press must leave it open and the rows in
    // their places.
    for (int press = 0; press < 7; ++press)
        ChooseBeside("BOLD", -1);
    ChooseBeside("BOLD", -2);
    Choose("BOLD");
    ChooseBeside("BOLD", 5);
    ChooseBeside("BOLD", 7);
    KeepScreenshot("LabelMenu");
    EXPECT_GT(Object(label).GetBoundingBox().width(), 1.7 * plainWidth);

    Choose("Duplicate");
    // The copy is set off by 50 to the right and 30 down from (0, 150).
    EXPECT_THAT(PositionOf(NewestID("Caption")), IsAt(50, 180));
    const XmlDocument scene = SceneTree();
    // The copy comes second among the labels in the written scene, as it was added last.
    const XmlNode copy = scene.Root().Child("Canvas").Children("Caption").at(1);
    EXPECT_EQ(copy.Text("userText"), "Enters left");
    EXPECT_EQ(copy.Text("fontSize"), "4");
    EXPECT_EQ(copy.Text("fontBold"), "true");
    EXPECT_EQ(copy.Text("textColor"), "4");
    EXPECT_EQ(copy.Text("backgroundColor"), "1");
}

TEST_F(Captions, AbsurdStylesInAFileFallBack) {
    const QString label = PutLabel({0, 150});
    const QSizeF size = Object(label).GetBoundingBox().size();
    // Each value is out of range or points nowhere. The label must come out at the size it had
    // before, and an owner that cannot be found gives no leader line.
    Reload([](XmlNode canvas) {
        XmlNode element = canvas.Child("Caption");
        element.Set("fontSize", "1e9");
        element.Set("textColor", -1);
        element.Set("backgroundColor", 5);
        element.Set("attachObjectID", "nobody");
    });
    EXPECT_EQ(Object(label).GetBoundingBox().size(), size);
    EXPECT_FALSE(The<Caption>(label).ShowsLeaderLine());
}

TEST_F(Captions, ALabelOpensAgainAndComesBackByUndoAsItWasWrittenThoughItsTextChanged) {
    OpenMenuOf(red);
    Choose("Add Label...");
    // Eight lines make the label tall, so its edge is close to the owner when the gap is recorded.
    // Cut to one line later, it leaves a wider gap at the same position.
    Type("1\n2\n3\n4\n5\n6\n7\n8");
    Choose("OK");
    const QString label = NewestID("Caption");
    DragTo(label, {-75, 100});
    // Shorter, it stands farther from its owner than it did when its gap was recorded, and still follows.
    OpenMenuOf(label);
    Choose("Edit Label...");
    Retype("Anna");
    Choose("OK");
    // These values are the measure for the rest of the test: neither loading nor undoing may work
    // them out anew from the shorter label.
    const QStringList written = AttachmentOf("Caption");
    ASSERT_FALSE(The<Caption>(label).ShowsLeaderLine());

    Reload();
    EXPECT_EQ(AttachmentOf("Caption"), written);
    EXPECT_FALSE(The<Caption>(label).ShowsLeaderLine());

    // Moving the owner changes the attached label too, so the undo has to bring the label back
    // from its written form.
    DragTo(red, PositionOf(red) + QPointF(5, 0));
    PressUndo();
    EXPECT_EQ(AttachmentOf("Caption"), written);
    EXPECT_FALSE(The<Caption>(label).ShowsLeaderLine());
}
