/*
 * Turns the random choices of the stress test into input: aiming helpers pick a stage point from
 * what is drawn at that moment, and gesture helpers send pointer events there, with frames and
 * possible interruptions in between. The actions combine the two, or reach the host, window or
 * document through the driver where no pointer is involved. Points are plain stage coordinates and
 * do not follow an element that moves, so they are worked out shortly before the gesture. Choices
 * come from the shared dice, and PickFresh steers towards object kinds and dialog entries that
 * were seldom chosen.
 */
#include "stress/RandomUser.h"

#include "BottomBar/BottomAddButton.h"
#include "BottomBar/BottomBar.h"
#include "BottomBar/BottomRedoButton.h"
#include "BottomBar/BottomSnapshotsButton.h"
#include "BottomBar/BottomUndoButton.h"
#include "BottomBar/TimelineEditButton.h"
#include "BottomBar/TimelinePauseButton.h"
#include "BottomBar/TimelinePlayButton.h"
#include "Canvas/Canvas.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogBox.h"
#include "Dialog/PanelTrigger.h"
#include "Dialog/QuickScroller.h"
#include "Launch/LaunchIcon.h"
#include "Objects/LineBasedObject.h"
#include "Platform/Display/PushButton.h"
#include "Platform/Display/Stage.h"
#include "Platform/SafeFile.h"
#include "Platform/Window.h"
#include "SidePanels/ShotList.h"
#include "SubObjects/SubObject.h"
#include "Time/TimeSlices.h"
#include "stress/Scenes.h"

#include <QWidget>

namespace {

// Also the patience of a drag in the shot list that is meant to begin as a hold.
constexpr int framesOfAHold = 50;
constexpr int triesToHit = 12;

/// The visible elements of a class in a group, at any depth, leaving out the diagram.
template <class T>
void Collect(const Group& group, std::vector<T*>& found) {
    for (Element* child : group.Children()) {
        // The check comes before the descent, so a hidden or fully transparent group takes its
        // whole subtree out of the search.
        if (!child->IsVisible() || child->Alpha() == 0 || dynamic_cast<Canvas*>(child))
            continue;
        // A match is still searched for further matches inside it, so the result can hold both a
        // group and its children.
        if (auto* match = dynamic_cast<T*>(child))
            found.push_back(match);
        if (const auto* inner = dynamic_cast<Group*>(child))
            Collect(*inner, found);
    }
}

template <class T>
std::vector<T*> Visible(const Group& group) {
    std::vector<T*> found;
    Collect(group, found);
    return found;
}

// Works from the local size: for a group of 40 x 20 the local point (20, 10) is carried to the
// stage. Visibility is not checked here.
QPointF Middle(const Group& group) {
    return group.LocalToGlobal(QRectF({}, group.Size()).center());
}

} // namespace

void RandomUser::Tap(QPointF point) {
    Stage& stage = driver.Doc().app;
    stage.PointerDown(point);
    // With 0 frames, down and up can fall into the same frame, which a quick tap may do as well.
    driver.StepFrames(dice.Between(0, 3));
    MaybeInterrupt();
    stage.PointerUp(point);
}

void RandomUser::Hold(QPointF point) {
    driver.Press(point);
    MaybeInterrupt();
    driver.StepFrames(framesOfAHold);
    MaybeInterrupt();
    driver.Release(point);
}

// Moves in one to six equal steps, each of which may be interrupted: from x = 0 to 300 in three
// steps gives 100, 200, 300.
void RandomUser::Drag(QPointF from, QPointF to, int patience) {
    driver.Press(from);
    driver.StepFrames(patience);
    const int steps = dice.Between(1, 6);
    for (int step = 1; step <= steps; ++step) {
        driver.MoveTo(from + (to - from) * step / steps);
        MaybeInterrupt();
    }
    // An interruption can follow the last step, so the pointer is put on its goal once more before
    // it is released.
    driver.MoveTo(to);
    driver.Release(to);
}

QPointF RandomUser::Anywhere() {
    return dice.In(driver.Doc().app.Rect());
}

QPointF RandomUser::OnSomethingIn(const Group& group) {
    const QRectF stage = driver.Doc().app.Rect();
    auto drawn = Visible<Element>(group);
    // Groups go because their bounds may be mostly empty; their drawn children are in the list
    // themselves. What lies off the stage cannot be hit.
    std::erase_if(drawn, [&](const Element* element) {
        return dynamic_cast<const Group*>(element) || !element->StageBounds().intersects(stage);
    });
    // The bounds are cut to the stage, so an element that is half outside is still hit on its
    // visible part.
    return drawn.empty() ? Anywhere() : dice.In(dice.OneOf(drawn)->StageBounds() & stage);
}

QPointF RandomUser::OnObject(CanvasObject& object) {
    // The bounds of a slanted line are mostly empty space, so the middle of a random segment is
    // taken instead. Points (0, 0), (10, 0), (10, 20) make two segments, and start = 1 gives (10,
    // 10).
    if (const auto* path = dynamic_cast<LineBasedObject*>(&object); path && path->LinePoints().size() > 1) {
        const auto& line = path->LinePoints();
        const int start = dice.Below(std::ssize(line) - 1);
        return path->LocalToGlobal((line[start] + line[start + 1]) / 2);
    }
    QPointF point;
    driver.Do([&] {
        const QRectF bounds = object.mainObjects.StageBounds();
        // Looks for a point that the object itself accepts, since its bounds can hold gaps. If all
        // tries miss, the last point is used anyway and the gesture lands beside the object.
        for (int attempt = 0; attempt < triesToHit; ++attempt) {
            point = dice.In(bounds);
            if (object.HitTest(point, false))
                return;
        }
    });
    return point;
}

QPointF RandomUser::OnSomeObject() {
    Document& doc = driver.Doc();
    auto objects = doc.canvas->AllObjects();
    const QRectF view = doc.screen->GetUsableStageRect();
    std::erase_if(objects, [&](const CanvasObject* object) {
        return !object->IsShowing() || object->proxyObject || !object->StageBounds().intersects(view);
    });
    if (objects.empty()) {
        // With no object in view, further aiming would keep missing, so the diagram is fitted for
        // the actions to come. This one still goes to a random place.
        if (!doc.screen->IsLockedOut()) {
            doc.mustAutoFit = true;
            driver.Do([&] { doc.AutoFit(); });
        }
        return Anywhere();
    }
    // Kept parallel to `objects`, so that an index into the kinds is also one into the objects.
    // Choosing by kind keeps a crowd of one kind from hiding a rare one.
    QStringList kinds;
    for (const CanvasObject* object : objects)
        kinds << ObjectKindName(object->Kind());
    return OnObject(*objects[PickFresh(kinds)]);
}

QPointF RandomUser::OnSelection() {
    CanvasObject* selected = driver.Doc().canvas->SelectedObject();
    if (!selected || !selected->IsOnCanvas())
        return OnSomeObject();
    const auto handles = selected->subObjects.Children<SubObject>();
    // Of the cases with handles, 60 percent still go to the body and 40 percent to a handle.
    if (handles.empty() || dice.Percent(60))
        return OnObject(*selected);
    const SubObject& handle = *dice.OneOf(handles);
    Note(QString("  ") + handle.ClassName());
    // The empty point is the handle's local origin, carried to the stage.
    return handle.LocalToGlobal({});
}

void RandomUser::TapAnywhere() {
    Tap(Anywhere());
}

void RandomUser::HoldAnywhere() {
    Hold(Anywhere());
}

void RandomUser::DragAnywhere() {
    const QPointF from = Anywhere();
    Drag(from, dice.Near(from, 300));
}

void RandomUser::TapObject() {
    Tap(OnSomeObject());
}

// The point is picked once and used for both taps, as a new pick could hit another object. The
// second tap is left out if the first has already opened a dialog, which it would otherwise hit.
void RandomUser::OpenObjectMenu() {
    const QPointF point = OnSomeObject();
    Tap(point);
    driver.StepFrames();
    if (!driver.Doc().currentDialog)
        Tap(point);
}

void RandomUser::TapSelection() {
    Tap(OnSelection());
}

void RandomUser::HoldSelection() {
    Hold(OnSelection());
}

void RandomUser::DragSelection() {
    const QPointF from = OnSelection();
    // Half of the drags use the middle distance; the others are a nudge or a throw that may leave
    // the screen.
    Drag(from, dice.Near(from, dice.OneOf({20, 150, 150, 900})));
}

void RandomUser::DragSelectionOntoObject() {
    // The target may turn out to be the selected object itself.
    const QPointF to = OnSomeObject();
    Drag(OnSelection(), to);
}

void RandomUser::AddSomething() {
    if (dice.Percent(50))
        Hold(Anywhere());
    else
        Tap(Middle(*driver.Doc().bottomBar->addButton));
}

void RandomUser::TapToolbar() {
    Tap(OnSomethingIn(*driver.Doc().bottomBar));
}

void RandomUser::TapSnapshots() {
    Tap(Middle(*driver.Doc().bottomBar->snapshotsButton));
}

void RandomUser::TapTimeline() {
    const BottomBar& bar = *driver.Doc().bottomBar;
    if (dice.Percent(60))
        Tap(OnSomethingIn(*driver.Doc().timeSlices));
    else
        Tap(Middle(*dice.OneOf<Group*>(
            {bar.timelineEditButton.Get(), bar.timelinePauseButton.Get(), bar.timelinePlayButton.Get()})));
}

void RandomUser::DragToolbar() {
    const QPointF from = OnSomethingIn(*driver.Doc().bottomBar);
    Drag(from, dice.Near(from, 200));
}

void RandomUser::UndoOrRedo() {
    const BottomBar& bar = *driver.Doc().bottomBar;
    // Undo is favoured, so that the history is walked back further than redo restores at once.
    Tap(dice.Percent(65) ? Middle(*bar.undoButton) : Middle(*bar.redoButton));
}

void RandomUser::TapShotList() {
    const ShotList& list = *driver.Doc().shotList;
    // While the list is collapsed, the tap goes to the trigger that belongs to it.
    Tap(list.IsExpandedBoolean() ? OnSomethingIn(list) : OnSomethingIn(*list.panelTrigger));
}

void RandomUser::DragInShotList() {
    const QPointF from = OnSomethingIn(*driver.Doc().shotList);
    const QPointF to = dice.Near(from, 300);
    // Two drags in three rest for the length of a hold before they move, the third moves at once.
    Drag(from, to, dice.OneOf({0, framesOfAHold, framesOfAHold}));
}

void RandomUser::TapControl() {
    Tap(OnSomethingIn(driver.Doc().app));
}

void RandomUser::TapLaunchIcon() {
    const Stage& stage = driver.Doc().app;
    const auto icons = Visible<LaunchIcon>(stage);
    if (icons.empty())
        return;
    const QPointF point = dice.OneOf(icons)->StageBounds().center();
    // An icon outside the stage is not tapped but dragged into view. On a stage 400 wide with the
    // icon at x = 600, the pointer goes from 200 to -200; content that follows it by -400 brings
    // the icon to 200, the middle. A later action can then tap it.
    if (stage.Rect().contains(point))
        Tap(point);
    else
        Drag({stage.Width() / 2, point.y()}, {stage.Width() - point.x(), point.y()});
}

// A way back to the editor without aiming at anything. It does nothing before the launch is over
// or while the screen is locked out, and without a current file it sets up the default document
// first.
void RandomUser::ResumeEditing() {
    Document& doc = driver.Doc();
    if (doc.screen->IsLockedOut() || !doc.launched)
        return;
    driver.Do([&] {
        if (doc.preferences->IsNoFile())
            doc.DefaultDocument();
        doc.SetMajorMode(MajorMode::Editor);
    });
}

void RandomUser::ChooseInDialog() {
    DialogBox& dialog = driver.Dialog();
    const auto rows = dialog.Items<MenuItem>();
    const auto buttons = Visible<PushButton>(dialog);
    if (!dialog.Items<MenuTextBox>().empty() && dice.Percent(50))
        return EnterText();

    // Rows come first and buttons after them, and the index below relies on that order. The title
    // in front keeps equal captions of different dialogs apart when choices are counted.
    QStringList names;
    for (const MenuItem* row : rows)
        names << dialog.Title() + " > " + row->Title();
    for (const PushButton* button : buttons)
        names << dialog.Title() + " > " + button->Caption();
    if (names.isEmpty())
        return dice.Percent(50) ? TapInDialog() : TapAnywhere();

    // With 3 rows and 2 buttons, index 2 is the last row and index 4 is buttons[1].
    const int index = PickFresh(names);
    const Group& target =
        index < std::ssize(rows) ? static_cast<Group&>(*rows[index]) : *buttons[index - rows.size()];
    // Taken before scrolling: a target 120 below the centre of the content moves the scroll
    // position on by 120.
    const QPointF offCenter = Middle(target) - dialog.GetContentRect().center();
    if (!dialog.GetContentRect().contains(Middle(target))) {
        driver.Do([&] {
            dialog.Scroller().SetVerticalScrollPosition(dialog.Scroller().VerticalScrollPosition() +
                                                        offCenter.y());
            dialog.Scroller().AutoContainAll();
        });
    }
    // The middle is worked out anew, because scrolling has moved the target.
    Tap(Middle(target));
}

void RandomUser::TapInDialog() {
    Tap(OnSomethingIn(driver.Dialog()));
}

void RandomUser::DragInDialog() {
    const QPointF from = dice.In(driver.Dialog().FrameBounds());
    Drag(from, dice.Near(from, 250));
}

void RandomUser::EnterText() {
    // Plain names and numbers stand beside input that tends to break parsing, file names, markup,
    // placeholders or layout: overflow, not a number, empty, line breaks, a path, quotes, other
    // scripts and great length.
    static const QStringList texts{"Wide",
                                   "Two shot",
                                   "Anna",
                                   "7",
                                   "12B",
                                   "C",
                                   "0",
                                   "-1",
                                   "35",
                                   "1e300",
                                   "nan",
                                   "",
                                   "  ",
                                   "a\nb",
                                   "../Up",
                                   "a, \"b\"; %1",
                                   "<b> & </i>",
                                   "Große 場面",
                                   "99999999999",
                                   " padded ",
                                   QString(150, u'W')};
    QWidget& window = driver.TheHost().GetWindow().NativeWidget();
    auto fields = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Leaves the fields that a user could really type into at this moment.
    fields.removeIf([](const QWidget* field) {
        return field->isHidden() || !field->isEnabled() || field->focusPolicy() == Qt::NoFocus;
    });
    if (fields.isEmpty())
        return;
    // The text is typed without naming a field, so the focus has to be moved first.
    dice.OneOf(fields)->setFocus();
    const QString text = dice.OneOf(texts);
    Note("  " + text);
    driver.Retype(dice.Percent(15) ? text + u'\n' : text);
}

void RandomUser::PressShortcut() {
    const auto key = dice.OneOf<KeyEvent>({{Qt::Key_Delete},
                                           {Qt::Key_D, Qt::ControlModifier},
                                           {Qt::Key_Z, Qt::ControlModifier},
                                           {Qt::Key_Space}});
    Note("  " + QKeySequence(key.key).toString());
    driver.Doc().app.KeyDown(key);
}

void RandomUser::PressDeviceKey() {
    const int key = dice.OneOf({Qt::Key_Back, Qt::Key_Menu});
    Note("  " + QKeySequence(key).toString());
    driver.Doc().app.KeyDown({key});
}

void RandomUser::TurnWheel() {
    const QPointF point = Anywhere();
    driver.Wheel(point, dice.Between(-4, 4));
}

void RandomUser::Pinch() {
    const double factor = dice.OneOf({0.3, 0.8, 1.2, 3.0});
    driver.Doc().app.Pinch({Anywhere(), factor, factor});
}

// A desktop window takes one of the listed sizes, the usual one twice as often. Elsewhere the
// sides are swapped as when a device is turned: 800 x 1280 becomes 1280 x 800.
void RandomUser::Resize() {
    Window& window = driver.TheHost().GetWindow();
    if (driver.Doc().reallyDesktopVersion)
        window.Resize(dice.OneOf<QSize>({{1280, 800}, {1280, 800}, {1600, 900}, {700, 900}, {480, 320}}));
    else
        window.Resize(window.GetStage().Size().toSize().transposed());
}

// Plays the system's part by emitting the window's signals. They stay paired, so the program is
// not left inactive, and up to a few frames run between them.
void RandomUser::SwitchAway() {
    Window& window = driver.TheHost().GetWindow();
    driver.Do([&] { window.deactivated.Emit(); });
    driver.StepFrames(dice.Between(0, 5));
    driver.Do([&] { window.activated.Emit(); });
}

void RandomUser::OpenFromOutside() {
    // The path is the same each time, so a later call replaces the file, possibly while the scene
    // from it is open.
    const QString path = driver.HomePath("Mailed.qmr");
    EXPECT_EQ(SafeFile::Write(path, dice.OneOf(ShippedScenes())), std::nullopt);
    driver.Do([&] { driver.TheHost().RequestOpen({path}); });
}

// The program may quit on this; the test then starts it again after the action.
void RandomUser::CloseWindow() {
    driver.Do([&] { driver.TheHost().GetWindow().closing.Emit(); });
}
